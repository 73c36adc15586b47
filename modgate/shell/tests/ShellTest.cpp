#include "shell/ModListModel.h"
#include "shell/SkinLabel.h"
#include "shell/TForm1.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"
#include "shell/WindowLook.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"
#include "archive/tests/BigWriter.h"
#include "toolkit/tests/ListBoxClickRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace fs = std::filesystem;
using modgate::test::FakeInterpreter;

// A launcher folder with a game on drive C: at the default folder.
class Shell : public ::testing::Test {
protected:
    Shell() {
        folder.mapDrive('c', "drive_c");
        folder.write(game + "bin/release/Homeworld2.exe", "");
        folder.write(game + "bin/profiles/profile1/playercfg.lua",
                     "playercfg = {\n    weaponFX = 1,\n    shadows = 0,\n    enableVsync = 0,\n}\n");
    }

    TForm1& open() {
        form = std::make_unique<TForm1>(interpreter.runner(), &reporter);
        return *form;
    }

    template <class T>
    T* control(const char* name) {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void clickRow(QListView* list, int row, bool twice = false) {
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    static void enter(QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget* widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    platform::test::TempFolder folder;
    const std::string game = "drive_c/games/Homeworld2/";
    FakeInterpreter interpreter;
    platform::test::RecordingReporter reporter;
    std::unique_ptr<TForm1> form;
};

TEST_F(Shell, FirstStartShowsTheDefaultsAndSavesSevenLineBreaks) {
    TForm1& f = open();
    EXPECT_EQ(f.size(), QSize(500, 248));
    EXPECT_EQ(f.windowTitle(), "HW2 Morvane mod Manager   1.0");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(control<QLineEdit>("Edit_exe")->text(), "C:\\games\\Homeworld2\\");
    EXPECT_EQ(control<QLineEdit>("Edit_X")->text(), "");
    EXPECT_EQ(control<QLineEdit>("Edit_Y")->text(), "");
    EXPECT_EQ(control<QLabel>("Label_last")->text(), "");
    EXPECT_EQ(control<QLabel>("Label6")->text(), "");
    EXPECT_FALSE(control<QCheckBox>("Box_over")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Box_nomovies")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Box_hardwarecursor")->isChecked());
    EXPECT_EQ(control<QCheckBox>("Box_over")->toolTip(),
              "Enables the data folder on the disk to be loaded over any data in the .big files. ");
    EXPECT_EQ(control<QListView>("List_mod")->toolTip(), "Double Click to launch");
    EXPECT_EQ(control<QLabel>("Label4")->toolTip(), "Last used mod");
    EXPECT_EQ(control<QLabel>("Label5")->toolTip(), "Reload modlist");
    EXPECT_EQ(control<QLabel>("Label_info")->geometry(), QRect(376, 86, 121, 139));
    EXPECT_EQ(control<QLabel>("Label7")->geometry(), QRect(152, 24, 97, 17));
    EXPECT_EQ(control<QListWidget>("Box_param")->count(), 0);
    EXPECT_TRUE(f.Initializator->isActive());
    EXPECT_EQ(f.Initializator->interval(), 100);

    // Hit areas lie above their lit pictures; lists and edits above everything.
    const QObjectList& order = f.children();
    EXPECT_LT(order.indexOf(f.Img_X), order.indexOf(f.Label1));
    EXPECT_LT(order.indexOf(f.Img_red), order.indexOf(f.Label_red));
    EXPECT_LT(order.indexOf(f.Label_red), order.indexOf(f.List_mod));
    EXPECT_LT(order.indexOf(f.Image_bg), order.indexOf(f.Img_folder));

    // The profile reader runs on the timer's one tick.
    f.InitializatorTimer();
    EXPECT_FALSE(f.Initializator->isActive());
    auto* list = f.form2()->CheckListBox1;
    ASSERT_EQ(list->count(), 13);
    EXPECT_EQ(list->item(0)->text(), "weaponFX");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);

    f.show();
    f.Label1Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(folder.read("settings.ini"), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(Shell, SettingsWithTheDefaultFolderShowNoStatus) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\nmorvane.big\r\n1\r\n0\r\nx\r\n\r\n1024\r\n768");
    TForm1& f = open();
    EXPECT_EQ(control<QLabel>("Label6")->text(), "");
    EXPECT_EQ(f.Label_last->text(), "morvane.big");
    EXPECT_EQ(f.Edit_X->text(), "1024");
    EXPECT_EQ(f.Edit_Y->text(), "768");
    EXPECT_TRUE(f.Box_over->isChecked());
    EXPECT_FALSE(f.Box_nomovies->isChecked());
    EXPECT_TRUE(f.Box_hardwarecursor->isChecked()) << "a line other than 1 or 0 keeps the default";
}

TEST_F(Shell, SettingsWithAnotherFolderShowTheStatusAtOnce) {
    folder.write("drive_c/hw2/bin/release/Homeworld2.exe", "");
    folder.write("drive_c/hw2/data/modlist.txt", "hw2only.big\r\n");
    folder.write("drive_c/hw2/bin/profiles/profile1/playercfg.lua", "    weaponFX = 0,\n    shadows = 1,\n");
    folder.write("settings.ini", "C:\\hw2\\\r\nmorvane.big");
    TForm1& f = open();
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    // The mod list and the profile come from the folder of the settings:
    // they are loaded after the folder edit took it.
    EXPECT_EQ(f.List_mod->model()->rowCount(), 1);
    f.InitializatorTimer();
    EXPECT_EQ(f.form2()->CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.form2()->CheckListBox1->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(f.Label_last->text(), "morvane.big");
    EXPECT_EQ(f.Edit_X->text(), "");
    EXPECT_FALSE(f.Box_over->isChecked());
    EXPECT_TRUE(f.Box_nomovies->isChecked());

    // Typing a width and saving completes the file to eight lines.
    f.Edit_X->setText("800");
    f.Edit_exeExit();
    EXPECT_EQ(folder.read("settings.ini"), "C:\\hw2\\\r\nmorvane.big\r\n\r\n\r\n\r\n\r\n800\r\n");

    folder.write("settings.ini", "C:\\nothing\\");
    TForm1& g = open();
    EXPECT_EQ(g.Label6->text(), "Folder load failed..");
    EXPECT_TRUE(g.Label6->styleSheet().contains("red"));
}

TEST_F(Shell, TypingInTheFolderEditEmptiesTheModListAtOnce) {
    folder.write(game + "data/modlist.txt", "a.big\r\nb.big\r\n");
    TForm1& f = open();
    EXPECT_EQ(f.List_mod->model()->rowCount(), 2);
    f.Edit_exe->setFocus();
    f.Edit_exe->setCursorPosition(f.Edit_exe->text().size());
    QTest::keyClick(f.Edit_exe, Qt::Key_Backspace);
    EXPECT_EQ(f.List_mod->model()->rowCount(), 0);
    EXPECT_EQ(f.Label6->text(), "Folder load failed..");
    EXPECT_EQ(f.launcher().settings().line(0), "C:\\games\\Homeworld2");
    QTest::keyClick(f.Edit_exe, Qt::Key_Backslash);
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    EXPECT_EQ(f.List_mod->model()->rowCount(), 0) << "only a refresh fills the list again";
}

TEST_F(Shell, RefreshClickAndCloseStoresTheLastUsedMod) {
    interpreter.effect = [&](const FakeInterpreter::Run&) {
        folder.write(game + "data/modlist.txt", "a mod.big\r\nmorvane.big\r\n");
    };
    TForm1& f = open();
    QTest::mouseClick(f.Label5, Qt::LeftButton);
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].arguments[1], "\"modlist.bat\"");
    ASSERT_EQ(f.List_mod->model()->rowCount(), 2);
    f.show();
    clickRow(f.List_mod, 1);
    EXPECT_EQ(f.Label_last->text(), "") << "the label follows at the next restore";
    EXPECT_FALSE(fs::exists(folder.path() / "settings.ini"));
    QTest::mouseClick(f.Label1, Qt::LeftButton);
    EXPECT_EQ(folder.read("settings.ini"), "\r\nmorvane.big\r\n\r\n\r\n\r\n\r\n\r\n");
}

// Each entry's tooltip says, under the list's hint, what its archive holds;
// one that is no valid archive says why, and is listed all the same.
TEST_F(Shell, ModEntriesTellWhatTheirArchivesHold) {
    interpreter.effect = [&](const FakeInterpreter::Run&) {
        folder.write(game + "data/modlist.txt", "a mod.big\r\nmorvane.big\r\n");
    };
    archive::test::BigWriter morvane;
    morvane.add("LevelData\\Multiplayer\\Twin Ring.level", std::string(2000, 'x'), archive::Compression::ZlibSmall);
    morvane.add("Scripts\\rules.lua", "-- rules\n");
    folder.write(game + "data/a mod.big", "BIGF sample archive\n");
    morvane.save(folder.path() / game / "data/morvane.big");
    TForm1& f = open();
    QTest::mouseClick(f.Label5, Qt::LeftButton);
    QAbstractItemModel* model = f.List_mod->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), "a mod.big");
    EXPECT_EQ(model->data(model->index(0, 0), Qt::ToolTipRole).toString(),
              "Double Click to launch\nNot a valid .big archive: is not a .big archive: it has only 20 bytes");
    EXPECT_EQ(model->data(model->index(1, 0), Qt::ToolTipRole).toString(),
              "Double Click to launch\n2 files, 2.0 KB in all; level: Twin Ring");
}

// A profile that is there but cannot be read fails the folder check after the
// status is shown; the mod list and its view must still agree, or the next
// Run reads a row that is gone.
TEST_F(Shell, UnreadableProfileLeavesStatusListAndViewAgreeing) {
    folder.write(game + "data/modlist.txt", "a.big\r\nb.big\r\n");
    TForm1& f = open();
    f.show();
    clickRow(f.List_mod, 1);
    const fs::path profile = folder.path() / game / "bin/profiles/profile1/playercfg.lua";
    fs::remove(profile);
    // Present and regular, but every read fails, whoever runs the test.
    fs::create_symlink("/proc/self/mem", profile);
    f.Label7Click();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "Cannot read file C:\\games\\Homeworld2\\bin/profiles/profile1/playercfg.lua");
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    EXPECT_EQ(f.List_mod->model()->rowCount(), 0);
    EXPECT_FALSE(f.List_mod->currentIndex().isValid());
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].batch, "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\nstart Homeworld2.exe -mod "
                                         " -nomovies -hardwarecursor");
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST_F(Shell, ResolutionEditsEmptyOnClickAndStoreEveryChange) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\n\r\n\r\n\r\n\r\n\r\n1024\r\n768");
    TForm1& f = open();
    QTest::mouseClick(f.Edit_X, Qt::LeftButton);
    EXPECT_EQ(f.Edit_X->text(), "");
    EXPECT_EQ(f.launcher().settings().line(6), "");
    QTest::keyClicks(f.Edit_X, "640");
    EXPECT_EQ(f.launcher().settings().line(6), "640");
    EXPECT_EQ(f.launcher().settings().line(7), "768");
}

TEST_F(Shell, FolderEditSavesOnlyWhenTheFocusMovesToAnotherControl) {
    TForm1& f = open();
    f.Edit_exe->setText("C:\\hw2\\");
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(f.Edit_exe, &away);
    }
    EXPECT_FALSE(fs::exists(folder.path() / "settings.ini")) << "the window losing activation is no save";
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.Edit_exe, &tab);
    EXPECT_EQ(folder.read("settings.ini"), "C:\\hw2\\\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(Shell, ClosedByTheSystemTheLauncherEndsWithoutSaving) {
    TForm1& f = open();
    f.show();
    QTest::mouseClick(f.Label_green, Qt::LeftButton);
    f.launcher().rememberMod("chosen.big");
    // As in the program: hidden windows must not end it, so the close must.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, &f, [&f] { f.close(); });
    // Only a failure to end waits for this.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    QGuiApplication::setQuitOnLastWindowClosed(true);
    EXPECT_FALSE(f.form2()->isVisible());
    EXPECT_FALSE(fs::exists(folder.path() / "settings.ini"));
}

TEST_F(Shell, ReadOnlySettingsAreReportedWithTheirReasonAndTheLauncherStillCloses) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\");
    fs::permissions(folder.path() / "settings.ini", fs::perms::owner_read);
    TForm1& f = open();
    f.show();
    f.Box_over->setChecked(true);
    f.Label1Click();
    EXPECT_EQ(reporter.messages, std::vector<std::string>{"Cannot create file settings.ini (" +
                                                          (folder.path() / "settings.ini").string() +
                                                          "): the file is read-only."});
    EXPECT_FALSE(f.isVisible()) << "a read-only file must not keep the launcher open";
    EXPECT_EQ(folder.read("settings.ini"), "C:\\games\\Homeworld2\\");
}

TEST_F(Shell, TheTrayIconMenuRestoresLaunchesTheLastModAndQuits) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\nmorvane.big\r\n");
    TForm1& f = open();
    f.setTrayAvailable(true);
    f.show();
    ASSERT_NE(f.TrayIcon1->contextMenu(), nullptr);
    QStringList captions;
    for (const QAction* action : f.TrayIcon1->contextMenu()->actions())
        captions << action->text();
    ASSERT_EQ(captions, (QStringList{"Restore", "Launch last mod", "Quit"}));
    const auto action = [&](int i) { return f.TrayIcon1->contextMenu()->actions()[i]; };

    f.minimiseToTray();
    action(0)->trigger();
    EXPECT_FALSE(f.minimisedToTray());
    EXPECT_TRUE(f.isVisible());
    action(1)->trigger();
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_NE(interpreter.runs[0].batch.find("-mod morvane.big"), std::string::npos) << interpreter.runs[0].batch;
    action(0)->trigger();
    action(2)->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(folder.read("settings.ini").substr(0, 35), "C:\\games\\Homeworld2\\\r\nmorvane.big\r\n");
}

TEST_F(Shell, LampsShowOneSidePanelAgainstTheMainWindow) {
    TForm1& f = open();
    f.show();
    f.move(600, 300);
    TForm2* green = f.form2();
    TForm3* red = f.form3();
    EXPECT_EQ(green->size(), QSize(242, 248));
    EXPECT_FALSE(green->isVisible());
    EXPECT_FALSE(red->isVisible());

    QTest::mouseClick(f.Label_green, Qt::LeftButton);
    EXPECT_TRUE(green->isVisible());
    EXPECT_EQ(green->pos(), QPoint(600 - 242, 300));
    QTest::mouseClick(f.Label_green, Qt::LeftButton);
    EXPECT_FALSE(green->isVisible());

    QTest::mouseClick(f.Label_green, Qt::LeftButton);
    QTest::mouseClick(f.Label_red, Qt::LeftButton);
    EXPECT_FALSE(green->isVisible());
    EXPECT_TRUE(red->isVisible());
    EXPECT_EQ(red->pos(), QPoint(600 - 242, 300));

    // The yellow lamp only lights up.
    QTest::mouseClick(f.Label_yellow, Qt::LeftButton);
    EXPECT_TRUE(red->isVisible());
    EXPECT_FALSE(green->isVisible());
    enter(f.Label_yellow);
    EXPECT_TRUE(f.Img_yellow->isVisible());
    leave(f.Label_yellow);
    EXPECT_FALSE(f.Img_yellow->isVisible());
}

TEST_F(Shell, HoverShowsAndHidesEachLitPicture) {
    TForm1& f = open();
    f.show();
    const std::pair<QWidget*, QWidget*> pairs[] = {
        {f.Label1, f.Img_X},       {f.Label2, f.Img_minimize}, {f.Label4, f.Img_run},
        {f.Label5, f.Img_refresh}, {f.Label7, f.Img_folder},   {f.Label_green, f.Img_green},
        {f.Label_yellow, f.Img_yellow}, {f.Label_red, f.Img_red},
    };
    for (auto [area, lit] : pairs) {
        SCOPED_TRACE(area->objectName().toStdString());
        EXPECT_FALSE(lit->isVisible());
        enter(area);
        EXPECT_TRUE(lit->isVisible());
        EXPECT_EQ(lit->size(), static_cast<QLabel*>(lit)->pixmap().size());
        leave(area);
        EXPECT_FALSE(lit->isVisible());
    }
}

TEST_F(Shell, DraggingCarriesTheVisibleSidePanel) {
    TForm1& f = open();
    f.show();
    f.move(500, 400);
    QPoint pointer(700, 450);
    f.setPointerSource([&] { return pointer; });
    QTest::mouseClick(f.Label_red, Qt::LeftButton);

    QTest::mousePress(f.Image_bg, Qt::RightButton, {}, QPoint(200, 50));
    EXPECT_TRUE(f.TimerPozice->isActive());
    EXPECT_EQ(f.TimerPozice->interval(), 10);
    pointer = QPoint(730, 420);
    f.TimerPoziceTimer();
    EXPECT_EQ(f.pos(), QPoint(530, 370));
    EXPECT_EQ(f.form3()->pos(), QPoint(530 - 242, 370));
    QTest::mouseRelease(f.Image_bg, Qt::RightButton, {}, QPoint(200, 50));
    EXPECT_FALSE(f.TimerPozice->isActive());

    // The info text is a handle too.
    QTest::mousePress(f.Label_info, Qt::LeftButton, {}, QPoint(5, 5));
    pointer = QPoint(700, 400);
    f.TimerPoziceTimer();
    EXPECT_EQ(f.pos(), QPoint(500, 350));
    EXPECT_EQ(f.form3()->pos(), QPoint(500 - 242, 350));
    QTest::mouseRelease(f.Label_info, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.TimerPozice->isActive());

    // Hit areas start no drag.
    QTest::mousePress(f.Label_yellow, Qt::LeftButton);
    EXPECT_FALSE(f.TimerPozice->isActive());
}

TEST_F(Shell, MinimiseAndRestoreWithAndWithoutATray) {
    for (bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "tray" : "task bar");
        TForm1& f = open();
        f.setTrayAvailable(tray);
        f.show();
        QTest::mouseClick(f.Label_green, Qt::LeftButton);
        f.launcher().rememberMod("chosen.big");
        QTest::mouseClick(f.Label2, Qt::LeftButton);
        EXPECT_TRUE(f.minimisedToTray());
        EXPECT_FALSE(f.form2()->isVisible());
        if (tray) {
            EXPECT_FALSE(f.isVisible());
            ASSERT_NE(f.TrayIcon1, nullptr);
        } else {
            // Without a tray the task bar button must bring the window back.
            EXPECT_TRUE(f.isMinimized());
            EXPECT_EQ(f.TrayIcon1, nullptr);
        }
        if (tray)
            f.TrayIcon1Restore();
        else
            f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
        EXPECT_FALSE(f.minimisedToTray());
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.isMinimized());
        EXPECT_TRUE(f.form2()->isVisible());
        EXPECT_EQ(f.form2()->pos(), f.pos() - QPoint(242, 0));
        EXPECT_EQ(f.Label_last->text(), "chosen.big");
    }
}

TEST_F(Shell, TraySingleActivationRestoresAndOnlyARealRestoreBringsBackPanels) {
    TForm1& f = open();
    f.setTrayAvailable(true);
    f.show();
    f.launcher().rememberMod("chosen.big");
    f.minimiseToTray();
    ASSERT_FALSE(f.isVisible());
    // The one activation a StatusNotifierItem tray reports.
    emit f.TrayIcon1->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.minimisedToTray());
    EXPECT_EQ(f.Label_last->text(), "chosen.big");

    // Activated again while the window is visible: a panel opened since the
    // minimise stays open.
    QTest::mouseClick(f.Label_red, Qt::LeftButton);
    ASSERT_TRUE(f.form3()->isVisible());
    emit f.TrayIcon1->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(f.form3()->isVisible());
    EXPECT_FALSE(f.form2()->isVisible());
}

TEST_F(Shell, OnlyTheLeftButtonEmptiesAResolutionEditAndPastesKeepTheFirstLine) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\n\r\n\r\n\r\n\r\n\r\n1024\r\n768");
    TForm1& f = open();
    f.show();
    QTest::mouseClick(f.Edit_X, Qt::RightButton);
    QTest::mouseClick(f.Edit_Y, Qt::MiddleButton);
    EXPECT_EQ(f.Edit_X->text(), "1024");
    EXPECT_EQ(f.Edit_Y->text(), "768");
    EXPECT_EQ(f.launcher().settings().line(6), "1024");

    f.Edit_X->setText("800\r\n600");
    f.Edit_Y->setText("600\nx");
    f.Edit_exe->setText("C:\\hw2\\\nrest");
    EXPECT_EQ(f.Edit_X->text(), "800");
    EXPECT_EQ(f.Edit_exe->text(), "C:\\hw2\\");
    f.Label1Click();
    EXPECT_EQ(folder.read("settings.ini"), "C:\\hw2\\\r\n\r\n\r\n\r\n\r\n\r\n800\r\n600");
}

TEST_F(Shell, OnlyTheFirstRestoreRecentresTheWindow) {
    TForm1& f = open();
    f.setTrayAvailable(true);
    f.show();
    const QPoint centred = f.pos();
    f.move(10, 10);
    f.minimiseToTray();
    f.TrayIcon1Restore();
    EXPECT_EQ(f.pos(), centred);
    f.move(20, 30);
    f.minimiseToTray();
    f.TrayIcon1Restore();
    EXPECT_EQ(f.pos(), QPoint(20, 30));
}

TEST_F(Shell, MinimiseThatDoesNotHideTheWindowRestoresAtOnce) {
    // No tray and no window manager: the window stays on the screen. The
    // launch still shows its mod once the check has seen that.
    TForm1& f = open();
    bool onScreen = true;
    f.setOnScreenSource([&] { return onScreen; });
    f.setTrayAvailable(false);
    f.show();
    QTest::mouseClick(f.Label_green, Qt::LeftButton);
    f.launcher().rememberMod("chosen.big");
    f.minimiseToTray();
    ASSERT_TRUE(f.minimisedToTray());
    f.MinimiseCheckTimer();
    EXPECT_FALSE(f.minimisedToTray());
    EXPECT_EQ(f.Label_last->text(), "chosen.big");
    EXPECT_TRUE(f.form2()->isVisible());

    // Once the window has really gone, the check leaves it so.
    f.minimiseToTray();
    onScreen = false;
    f.MinimiseCheckTimer();
    EXPECT_TRUE(f.minimisedToTray());
}

TEST_F(Shell, ParameterDescriptionsAndTickedParametersAtLaunch) {
    folder.write("param.ini", "-windowed\r\n-luatrace\r\n-quickLoad\r\n");
    folder.write("paraminfo.ini", "In a window\r\nLua trace\r\n");
    folder.write(game + "data/modlist.txt", "my mod.big\r\n");
    TForm1& f = open();
    f.show();
    QListWidget* params = f.Box_param;
    ASSERT_EQ(params->count(), 3);
    QTest::mouseClick(params->viewport(), Qt::LeftButton, {}, params->visualItemRect(params->item(1)).center());
    EXPECT_EQ(f.Label_info->text(), "Lua trace");
    params->item(0)->setCheckState(Qt::Checked);
    params->item(2)->setCheckState(Qt::Checked);
    QTest::mouseClick(params->viewport(), Qt::LeftButton, {}, params->visualItemRect(params->item(2)).center());
    EXPECT_EQ(f.Label_info->text(), "");

    f.Edit_X->setText("1024");
    clickRow(f.List_mod, 0, true);
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].arguments[1], "\"hw2.bat\"");
    EXPECT_EQ(interpreter.runs[0].batch, "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\n"
                                         "start Homeworld2.exe -mod \"my mod.big\" -nomovies -hardwarecursor"
                                         " -windowed -quickLoad");
    EXPECT_TRUE(f.minimisedToTray());
    EXPECT_EQ(f.launcher().settings().line(1), "my mod.big");
}

// The mod list and the parameter list click as the map generator's lists do.
TEST_F(Shell, BothListsClickAsListBoxes) {
    folder.write("param.ini", "-windowed\r\n-luatrace\r\n-quickLoad\r\n");
    folder.write("paraminfo.ini", "In a window\r\nLua trace\r\nQuick load\r\n");
    folder.write(game + "data/modlist.txt", "first.big\r\nsecond.big\r\nthird.big\r\n");
    TForm1& f = open();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    {
        SCOPED_TRACE("List_mod");
        const QStringList mods = {"first.big", "second.big", "third.big"};
        toolkit::test::expectListBoxClickRules(f.List_mod, [&] {
            return int(mods.indexOf(QString::fromStdString(f.launcher().settings().line(1))));
        });
    }
    {
        SCOPED_TRACE("Box_param");
        const QStringList descriptions = {"In a window", "Lua trace", "Quick load"};
        toolkit::test::expectListBoxClickRules(f.Box_param,
                                               [&] { return int(descriptions.indexOf(f.Label_info->text())); });
    }
    EXPECT_TRUE(interpreter.runs.empty()) << "no click launches";
}

TEST_F(Shell, RunButtonLaunchesTheLabelOrTheSelection) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\nlast.big\r\n0\r\n0\r\n0");
    folder.write(game + "data/modlist.txt", "picked.big\r\n");
    TForm1& f = open();
    f.show();
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].batch, "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\n"
                                         "start Homeworld2.exe -mod last.big");
    EXPECT_TRUE(f.minimisedToTray());
    f.TrayIcon1Restore();

    clickRow(f.List_mod, 0);
    f.Box_over->setChecked(true);
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    EXPECT_EQ(interpreter.runs.back().batch, "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\n"
                                             "start Homeworld2.exe -overridebigfile");
    f.TrayIcon1Restore();
    f.Box_over->setChecked(false);
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    EXPECT_EQ(interpreter.runs.back().batch, "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\n"
                                             "start Homeworld2.exe -mod picked.big");
    f.TrayIcon1Restore();

    fs::remove(folder.path() / game / "bin/release/Homeworld2.exe");
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    EXPECT_EQ(interpreter.runs.size(), 3u);
    EXPECT_FALSE(f.minimisedToTray());
}

TEST_F(Shell, PlayerPanelWritesTheClickedSetting) {
    TForm1& f = open();
    f.InitializatorTimer();
    TForm2* panel = f.form2();
    panel->show();
    QListWidget* list = panel->CheckListBox1;
    EXPECT_EQ(panel->Label1->text(), "..\\bin\\profiles\\profile1\\playercfg.lua");
    QListWidgetItem* vsync = list->item(10);
    ASSERT_EQ(vsync->text(), "enableVsync");
    // Tick the mark, then the click writes the new state.
    vsync->setCheckState(Qt::Checked);
    panel->CheckListBox1Click(vsync);
    EXPECT_EQ(folder.read(game + "bin/profiles/profile1/playercfg.lua"),
              "playercfg = {\r\n    weaponFX = 1,\r\n    shadows = 0,\r\n    enableVsync = 1,\r\n}\r\n");
    // A setting the profile does not hold leaves the file alone.
    panel->CheckListBox1Click(list->item(12));
    EXPECT_EQ(folder.read(game + "bin/profiles/profile1/playercfg.lua"),
              "playercfg = {\r\n    weaponFX = 1,\r\n    shadows = 0,\r\n    enableVsync = 1,\r\n}\r\n");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Shell, AProfileThatCannotBeWrittenKeepsItsMark) {
    TForm1& f = open();
    f.InitializatorTimer();
    TForm2* panel = f.form2();
    panel->show();
    const std::string profile = game + "bin/profiles/profile1/playercfg.lua";
    fs::permissions(folder.path() / profile, fs::perms::owner_read);
    QListWidgetItem* shadows = panel->CheckListBox1->item(3);
    ASSERT_EQ(shadows->text(), "shadows");
    ASSERT_EQ(shadows->checkState(), Qt::Unchecked);
    QTest::mouseClick(panel->CheckListBox1->viewport(), Qt::LeftButton, {},
                      panel->CheckListBox1->visualItemRect(shadows).topLeft() + QPoint(6, 6));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(shadows->checkState(), Qt::Unchecked) << "the mark says the file changed";
    EXPECT_EQ(folder.read(profile), "playercfg = {\n    weaponFX = 1,\n    shadows = 0,\n    enableVsync = 0,\n}\n");
}

TEST_F(Shell, ProfileMarksAreTheSameWhenThePanelIsOpenedBeforeOrAfterTheReads) {
    for (bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "opened before the reads" : "opened after the reads");
        folder.write(game + "bin/profiles/profile1/playercfg.lua", "    weaponFX = 1,\n    shadows = 0,\n");
        TForm1& f = open();
        if (openedFirst)
            f.form2();
        f.InitializatorTimer();
        // The check of the folder reads the profile again, which now knows
        // only shadows: weaponFX keeps its mark.
        folder.write(game + "bin/profiles/profile1/playercfg.lua", "    shadows = 1,\n");
        f.Label7Click();
        f.InitializatorTimer();
        QListWidget* list = f.form2()->CheckListBox1;
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(10)->checkState(), Qt::Unchecked);
    }
}

TEST_F(Shell, ShaderPanelSwitchesOnEveryButtonRelease) {
    folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "");
    folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "");
    folder.write(game + "data/Morvane.big", "");
    interpreter.effect = [&](const FakeInterpreter::Run& run) {
        if (run.batch == "chdir >folder.txt\r\n")
            folder.write("folder.txt", folder.path().string() + "\r\n");
        else
            folder.write(game + "data/shaders/fp_arb/badge.fp", "");
    };
    TForm1& f = open();
    TForm3* panel = f.form3();
    panel->show();
    EXPECT_EQ(panel->Label1->text(), "waiting for chosing a shader");
    QTest::mouseClick(panel->RadioButtonNormal, Qt::RightButton);
    ASSERT_EQ(interpreter.runs.size(), 2u);
    EXPECT_EQ(interpreter.runs[1].arguments[1], "shaders.bat");
    EXPECT_EQ(panel->Label1->text(), "hw2 normal shader load succes.");
    EXPECT_TRUE(panel->Label1->styleSheet().contains("lime"));
    QTest::mouseClick(panel->RadioButtonNormal, Qt::LeftButton);
    QTest::mouseClick(panel->RadioButtonNormal, Qt::LeftButton);
    EXPECT_EQ(interpreter.runs.size(), 6u);

    // The set is gone from beside the launcher: it is no longer offered.
    fs::remove_all(folder.path() / "shaders/perpixel");
    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(interpreter.runs.size(), 6u);
    EXPECT_FALSE(panel->RadioButtonPerPixel->isEnabled());
    EXPECT_EQ(panel->Label1->text(), "hw2 normal shader load succes.");
}

TEST_F(Shell, ShaderPanelOffersOnlySetsThatHoldFilesAndSaysWhereItLooks) {
    fs::create_directories(folder.path() / "shaders/perpixel/shaders/vp_arb");
    TForm1& f = open();
    TForm3* panel = f.form3();
    panel->show();
    EXPECT_FALSE(panel->RadioButtonPerPixel->isEnabled());
    EXPECT_FALSE(panel->RadioButtonNormal->isEnabled());
    ASSERT_TRUE(panel->LabelSets->isVisible());
    const QString here = QString::fromStdString(fs::current_path().string());
    EXPECT_EQ(panel->LabelSets->text(), "No shader sets to offer. They are looked for in " + here +
                                            "/shaders/perpixel/shaders and " + here + "/shaders/hw2normal/shaders.");
    EXPECT_EQ(panel->RadioButtonNormal->toolTip(), "No shader files in " + here + "/shaders/hw2normal/shaders");
    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_TRUE(reporter.questions.empty());

    // A set put there since is offered when the panel shows again.
    folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "n");
    panel->hide();
    panel->show();
    EXPECT_TRUE(panel->RadioButtonNormal->isEnabled());
    EXPECT_FALSE(panel->RadioButtonPerPixel->isEnabled());
    EXPECT_FALSE(panel->LabelSets->isVisible());
}

TEST_F(Shell, ShaderSwitchAsksOnceUnlessTheQuestionIsTurnedOff) {
    folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "pp");
    folder.write(game + "data/shaders/fp_arb/badge.fp", "own");
    interpreter.effect = [&](const FakeInterpreter::Run& run) {
        if (run.batch == "chdir >folder.txt\r\n") {
            folder.write("folder.txt", folder.path().string() + "\r\n");
        } else {
            fs::remove_all(folder.path() / game / "data/shaders");
            folder.write(game + "data/shaders/vp_arb/asteroid0.vp", "pp");
        }
    };
    TForm1& f = open();
    TForm3* panel = f.form3();
    panel->show();
    EXPECT_FALSE(panel->ButtonRestore->isEnabled());

    reporter.answer = false;
    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    ASSERT_EQ(reporter.questions.size(), 1u);
    EXPECT_EQ(reporter.questions[0],
              "The switch replaces C:\\games\\Homeworld2\\data\\shaders (1 file) by the set "
              "shaders\\perpixel\\shaders beside the launcher. The folder as it is now is kept beside it as "
              "shaders-before-<date>-<time>, and \"Restore the shaders from before\" puts it back. Switch now?");
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_EQ(panel->Label1->text(), "waiting for chosing a shader");

    reporter.answer = true;
    reporter.turnOffQuestion = true;
    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(interpreter.runs.size(), 2u);
    EXPECT_EQ(panel->Label1->text(), "PerPixel shader load succes.");
    EXPECT_TRUE(panel->Label1->toolTip().contains("kept in C:\\games\\Homeworld2\\data\\shaders-before-"));
    EXPECT_TRUE(panel->ButtonRestore->isEnabled());

    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(reporter.questions.size(), 2u);
    EXPECT_EQ(interpreter.runs.size(), 4u);

    QTest::mouseClick(panel->ButtonRestore, Qt::LeftButton);
    EXPECT_EQ(folder.read(game + "data/shaders/fp_arb/badge.fp"), "own");
    EXPECT_FALSE(panel->ButtonRestore->isEnabled());
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front();
}

TEST_F(Shell, FolderThatNoBatchCanNameIsReportedAndNothingRuns) {
    folder.write("q\"x/bin/release/Homeworld2.exe", "");
    folder.write("q\"x/data/modlist.txt", "m.big\r\n");
    folder.write("q\"x/data/shaders/fp_arb/badge.fp", "old");
    folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "");
    TForm1& f = open();
    f.show();
    f.Edit_exe->setText(QString::fromStdString(folder.path().string() + "/q\"x/"));
    f.Label7Click();
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    const std::string message = "Cannot use the game folder " + folder.path().string() +
                                "/q\"x/ in a batch file: it holds a double quote.";

    QTest::mouseClick(f.Label5, Qt::LeftButton);
    EXPECT_EQ(reporter.messages, std::vector<std::string>{message});
    ASSERT_TRUE(f.launcher().modList().loadIfExists(f.gameFolder()));
    static_cast<ModListModel*>(f.List_mod->model())->reload();
    clickRow(f.List_mod, 0, true);
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    EXPECT_EQ(reporter.messages.size(), 3u);
    EXPECT_FALSE(f.minimisedToTray());

    TForm3* panel = f.form3();
    panel->show();
    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(reporter.messages.size(), 4u);
    EXPECT_EQ(reporter.messages.back(), message);
    EXPECT_EQ(panel->Label1->text(), "something is wrong");
    EXPECT_TRUE(panel->Label1->styleSheet().contains("red"));
    EXPECT_TRUE(interpreter.runs.empty());
    for (const char* batch : {"modlist.bat", "hw2.bat", "shaders.bat"})
        EXPECT_FALSE(fs::exists(folder.path() / batch)) << batch;
    EXPECT_EQ(folder.read("q\"x/data/shaders/fp_arb/badge.fp"), "old");
}

// A character with no Windows-1252 form cannot reach a batch as a "?" that
// names another folder.
TEST_F(Shell, FolderCharacterWithoutWindows1252FormIsRefused) {
    TForm1& f = open();
    f.Edit_exe->setText(QString::fromUtf8("C:\\Игры\\"));
    folder.write("drive_c/games/Homeworld2/data/modlist.txt", "m.big\r\n");
    f.launcher().modList().loadIfExists("C:\\games\\Homeworld2\\");
    static_cast<ModListModel*>(f.List_mod->model())->reload();
    f.show();
    clickRow(f.List_mod, 0, true);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].find("it holds a character that has no Windows-1252 form"), std::string::npos);
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_FALSE(fs::exists(folder.path() / "hw2.bat"));
}

// Captions are drawn in Windows fonts that the host may lack; the stand-ins
// must not be so wide that a caption is cut off at the control's edge.
TEST_F(Shell, EveryCaptionFitsItsControl) {
    TForm1& f = open();
    for (QWidget* window : {static_cast<QWidget*>(&f), static_cast<QWidget*>(f.form2()),
                            static_cast<QWidget*>(f.form3())}) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && !label->wordWrap()) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << label->objectName().toStdString();
            }
        }
    }
    // All thirteen settings show at once, without scrolling.
    QListWidget* settings = f.form2()->CheckListBox1;
    EXPECT_LE(settings->visualItemRect(settings->item(settings->count() - 1)).bottom(),
              settings->viewport()->height());
    // The longest status the shader panel shows.
    QLabel* status = f.form3()->Label1;
    EXPECT_LE(status->fontMetrics().horizontalAdvance("hw2 normal shader load succes."), status->width());
}

// The face named for a missing Windows font is the one Qt's own search finds,
// so the windows look as they did when Qt searched.
TEST(WindowLook, AMissingWindowsFontGetsTheFaceQtsOwnSearchFinds) {
    struct Case {
        const char* family;
        bool bold;
        QFont::StyleHint hint;
    };
    for (const Case& c : {Case{"Lucida Console", false, QFont::AnyStyle}, Case{"Verdana", true, QFont::SansSerif}}) {
        SCOPED_TRACE(c.family);
        QFont named = pixelFont(c.family, 11);
        QFont searched(c.family);
        searched.setPixelSize(11);
        for (QFont* font : {&named, &searched}) {
            font->setBold(c.bold);
            font->setStyleHint(c.hint);
        }
        EXPECT_EQ(QFontInfo(named).family(), QFontInfo(searched).family());
        EXPECT_EQ(QFontInfo(named).styleName(), QFontInfo(searched).styleName());
    }
}

TEST_F(Shell, UnreadableThemePictureIsReportedOnceAndTheSkinStays) {
    folder.write("theme/root.jpg", "not a picture");
    TForm1& f = open();
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(f.Image_bg->pixmap().size(), QSize(500, 250));
    EXPECT_EQ(f.form2()->Image1->pixmap().size(), QSize(250, 250));
}

} // namespace
