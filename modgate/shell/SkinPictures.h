#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;
namespace platform {
class Reporter;
}

// The built-in skins, drawn at start so the launcher needs no picture files.
namespace skin {

enum class Lit { MinimizeButton, CloseButton, RunButton, FolderButton, RefreshButton, GreenLamp, YellowLamp, RedLamp };

QPixmap mainPanel();      // 500 x 250: dark panels, drawn buttons, lamps and fields
QPixmap greenPanel();     // 250 x 250: the player configuration window
QPixmap redPanel();       // 250 x 250: the shader window, with its drawn words
// The hover picture, at its hit area's size, over the main panel as drawn
// (drawn once for all of them).
QPixmap litPicture(Lit which, const QPixmap& mainPanel);
QPixmap applicationIcon();

// A theme picture from the working folder, when the file exists and is a
// readable JPEG; an unreadable one is reported with the decoder's message.
QPixmap themePicture(const QString& path, platform::Reporter& reporter);

} // namespace skin
