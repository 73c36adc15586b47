#pragma once

#include "core/ShaderSwitch.h"

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace modgate {
class BatchRunner;
}
namespace platform {
class Reporter;
}
namespace toolkit {
class EventBindings;
}

// The shader side panel: switches the game between the two shader sets
// beside the launcher, keeping the game's own shaders to put back.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3(const modgate::BatchRunner& runner, std::function<std::string()> gameFolder, platform::Reporter& reporter);

    // The skin that replaces the built-in one when the working folder has it.
    static constexpr const char* themeFile = "theme\\root3.jpg";

    void FormCreate();
    void RadioButtonPerPixelMouseUp();
    void RadioButtonNormalMouseUp();
    void ButtonRestoreClick();
    // Which sets are offered, where they are looked for, and whether there
    // are shaders to put back; again each time the panel is shown.
    void refreshChoices();

    QLabel* Image1;
    QRadioButton* RadioButtonPerPixel;
    QRadioButton* RadioButtonNormal;
    QCheckBox* CheckBoxPause;
    QLabel* Label1;
    QPushButton* ButtonRestore;
    QLabel* LabelSets;   // where the sets are looked for, when none is there

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void switchTo(modgate::ShaderSet set);
    void showReport(const std::string& text, bool success, const QString& tooltip);

    const modgate::BatchRunner& runner_;
    std::function<std::string()> gameFolder_;
    platform::Reporter& reporter_;
    toolkit::EventBindings* bindings_;
    // The handlers of the releases the event filter sees.
    std::function<void()> perPixelMouseUp_;
    std::function<void()> normalMouseUp_;
};
