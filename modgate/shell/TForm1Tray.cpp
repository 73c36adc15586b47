// Minimising the launcher to the tray (or the task bar where there is no
// tray) and restoring it with the side panels it showed.
#include "shell/TForm1.h"

#include "shell/SkinPictures.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <utility>

using modgate::SettingsRecord;

void TForm1::setTrayAvailable(bool available) {
    trayAvailable_ = available;
    if (available && !TrayIcon1) {
        TrayIcon1 = new QSystemTrayIcon(QIcon(skin::applicationIcon()), this);
        TrayIcon1->setObjectName("TrayIcon1");
        // The icon's binding goes with the icon when the tray does.
        const auto restore = (new toolkit::EventBindings(TrayIcon1))->handlerFor("TrayIcon1Restore", TrayIcon1, [this] {
            TrayIcon1Restore();
        });
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [restore](QSystemTrayIcon::ActivationReason reason) {
            // Trays that speak the StatusNotifierItem protocol report one
            // activation only, never a double click.
            if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
                restore();
        });
        // The tray's own way back, and a way out that needs no window manager.
        auto* menu = new QMenu(this);
        menu->setObjectName("TrayMenu");
        for (auto [caption, handler] : {std::pair<const char*, void (TForm1::*)()>{"Restore", &TForm1::TrayIcon1Restore},
                                        {"Launch last mod", &TForm1::Label4Click},
                                        {"Quit", &TForm1::Label1Click}})
            connect(menu->addAction(caption), &QAction::triggered, this, handler);
        connect(TrayIcon1, &QObject::destroyed, menu, &QObject::deleteLater);
        TrayIcon1->setContextMenu(menu);
        TrayIcon1->show();
    } else if (!available && TrayIcon1) {
        delete TrayIcon1;
        TrayIcon1 = nullptr;
    }
}

void TForm1::Label2Click() { minimiseToTray(); }

void TForm1::minimiseToTray() {
    form2WasVisible_ = Form2 && Form2->isVisible();
    form3WasVisible_ = Form3 && Form3->isVisible();
    minimised_ = true;
    if (Form2)
        Form2->hide();
    if (Form3)
        Form3->hide();
    if (trayAvailable_) {
        hide();
    } else {
        // No tray to come back from: the task bar button brings the launcher back.
        showMinimized();
        // Without a window manager nothing takes the window away; it must
        // not be left waiting for a restore that never comes.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            MinimiseCheck->start();
    }
}

void TForm1::MinimiseCheckTimer() {
    MinimiseCheck->stop();
    if (minimised_ && !trayAvailable_ && onScreen_())
        TrayIcon1Restore();
}

void TForm1::TrayIcon1Restore() {
    const bool wasMinimised = minimised_;
    minimised_ = false;
    MinimiseCheck->stop();
    showNormal();
    raise();
    activateWindow();
    // The placement rule becomes the centre of the screen; only that change
    // re-centres the window, so a window dragged later keeps its place.
    if (!centredOnScreen_) {
        centredOnScreen_ = true;
        centre();
    }
    Label_last->setText(toolkit::toQt(launcher_.settings().line(SettingsRecord::LastUsedMod)));
    placeSidePanels();
    // Only a real restore brings back the panels of the last minimise; a
    // window that was visible keeps the panels it shows now.
    if (wasMinimised) {
        if (Form2)
            Form2->setVisible(form2WasVisible_);
        if (Form3)
            Form3->setVisible(form3WasVisible_);
    }
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && minimised_ && !trayAvailable_ && !isMinimized())
        TrayIcon1Restore();
}
