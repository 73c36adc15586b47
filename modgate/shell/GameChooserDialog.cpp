#include "shell/GameChooserDialog.h"

#include "core/FoundGames.h"
#include "toolkit/QtText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

GameChooserDialog::GameChooserDialog(QWidget* launcher) : QDialog(launcher) {
    setObjectName("GameChooserDialog");
    setWindowTitle("Homeworld2 folders found");
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel("Homeworld2 was found here. One click takes the folder and its Wine prefix.", this);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    GameChooser = new QListWidget(this);
    GameChooser->setObjectName("GameChooser");
    GameChooser->setAccessibleName("Homeworld2 folders found");
    GameChooser->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(GameChooser);
    ButtonNone = new QPushButton("None of these", this);
    ButtonNone->setObjectName("ButtonNone");
    ButtonNone->setAutoDefault(false);
    layout->addWidget(ButtonNone, 0, Qt::AlignRight);
    resize(500, 220);
}

void GameChooserDialog::setGames(const std::vector<modgate::FoundGame>& games) {
    GameChooser->clear();
    const QFontMetrics metrics(GameChooser->font());
    // Laid out or not, the list has the dialog's width less its margins.
    const int room = std::max(120, width() - 48);
    for (const modgate::FoundGame& game : games) {
        const QString source = QString::fromStdString(modgate::FoundGames::sourceOf(game)) + QString::fromUtf8(" \u2014 ");
        const QString folder = toolkit::toQt(game.folder);
        const QString shown = metrics.elidedText(folder, Qt::ElideMiddle, std::max(40, room - metrics.horizontalAdvance(source)));
        auto* item = new QListWidgetItem(source + shown, GameChooser);
        item->setToolTip(folder + "\nWine prefix " + QString::fromStdString(game.prefix.string()));
    }
}

void GameChooserDialog::placeBeside(const QWidget* launcher) {
    const QRect frame = launcher->frameGeometry();
    QPoint at(frame.left(), frame.bottom() + 4);
    if (const QScreen* screen = launcher->screen() ? launcher->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + height() > area.bottom())
            at.setY(std::max(area.top(), frame.top() - height() - 4));
    }
    move(at);
}
