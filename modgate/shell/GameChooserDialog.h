#pragma once

#include "core/GameFinder.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

// The games found on this host, offered in a window of their own beside the
// launcher, so it lies over none of its controls; Escape closes it.
class GameChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameChooserDialog(QWidget* launcher);

    // One row a game: where it comes from and its folder, a long folder
    // elided in the middle; the whole folder and prefix in the row's tooltip.
    void setGames(const std::vector<modgate::FoundGame>& games);
    // Below the launcher when the screen has room, else above it.
    void placeBeside(const QWidget* launcher);

    QListWidget* GameChooser;
    QPushButton* ButtonNone;   // "None of these"
};
