// Every handler of the launcher's windows is bound to its control's event:
// each is fired here through a real event on its control (the clock's tick for
// a timer, the tray's activation for the tray icon), and its binding must
// count the call.
#include "shell/TForm1.h"
#include "shell/TForm2.h"
#include "shell/TForm3.h"
#include "toolkit/EventBindings.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using toolkit::EventBindings;

// The handlers, each named after its control and its event, in the order they
// are fired: the folder's handlers empty the mod list, which the refresh
// fills again before the list is clicked.
constexpr const char* kHandlers[] = {
    // the game folder
    "Edit_exeChange",
    "Edit_exeExit",
    "ButtonBrowseClick",
    "Label7Click",
    "GameChooserClick",
    "ButtonNoneClick",
    // the mod list, the launch switches and the launch
    "Label5Click",
    "List_modClick",
    "List_modDblClick",
    "Box_paramClick",
    "Box_overClick",
    "Box_nomoviesClick",
    "Box_hardwarecursorClick",
    "Edit_XClick",
    "Edit_YClick",
    "Edit_XChange",
    "Edit_YChange",
    "Label4Click",
    "InitializatorTimer",
    // the skin's buttons under the pointer
    "Label1MouseEnter",
    "Label1MouseLeave",
    "Label2MouseEnter",
    "Label2MouseLeave",
    "Label4MouseEnter",
    "Label4MouseLeave",
    "Label5MouseEnter",
    "Label5MouseLeave",
    "Label7MouseEnter",
    "Label7MouseLeave",
    "Label_greenMouseEnter",
    "Label_greenMouseLeave",
    "Label_yellowMouseEnter",
    "Label_yellowMouseLeave",
    "Label_redMouseEnter",
    "Label_redMouseLeave",
    // dragging and the side panels
    "Image_bgMouseDown",
    "Image_bgMouseUp",
    "Label_infoMouseDown",
    "Label_infoMouseUp",
    "TimerPoziceTimer",
    "Label_greenClick",
    "Label_redClick",
    "CheckListBox1Click",
    "RadioButtonPerPixelMouseUp",
    "RadioButtonNormalMouseUp",
    "ButtonRestoreClick",
    // the tray, and closing last
    "Label2Click",
    "MinimiseCheckTimer",
    "TrayIcon1Restore",
    "Label1Click",
};

// The event a handler's name ends in, and the control's name before it.
struct Event {
    QString control;
    QString event;
};

Event split(const QString& handler) {
    for (const char* event :
         {"DblClick", "Click", "Change", "Exit", "Timer", "MouseDown", "MouseUp", "MouseEnter", "MouseLeave", "Restore"})
        if (handler.endsWith(event))
            return {handler.chopped(int(qstrlen(event))), event};
    return {};
}

class EventBindingsTest : public ::testing::Test {
protected:
    EventBindingsTest() {
        folder.mapDrive('c', "drive_c");
        const std::string game = "drive_c/games/Homeworld2/";
        folder.write(game + "bin/release/Homeworld2.exe", "");
        folder.write(game + "bin/profiles/profile1/playercfg.lua", "playercfg = {\n    weaponFX = 1,\n}\n");
        folder.write(game + "data/modlist.txt", "a.big\r\n");
        folder.write(game + "data/shaders-before-20260101-000000/fp_arb/badge.fp", "");
        folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "");
        folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "");
        folder.write("param.ini", "-windowed\r\n");
        folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");

        form = std::make_unique<TForm1>(interpreter.runner(), &reporter);
        form->setTrayAvailable(true);
        form->setPointerSource([] { return QPoint(); });
        form->setFolderDialog([](const QString&) { return QString(); });
        // The chooser offers the game while the folder names none.
        form->setGameSearch([] { return std::vector<modgate::FoundGame>{{"C:\\games\\Homeworld2\\", {}}}; });
        form->Edit_exe->setText("C:\\nowhere\\");
        form->offerFoundGames();
        form->Edit_exe->setText("C:\\games\\Homeworld2\\");

        for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->form2()),
                                static_cast<QWidget*>(form->form3())})
            for (const EventBindings* list : window->findChildren<EventBindings*>())
                for (const EventBindings::Binding& binding : list->bindings())
                    bound.emplace(binding.handler, &binding);
    }

    // Fires `event` on `control` as a user would, or as the clock or the tray does.
    void fire(QObject* control, const QString& event) {
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            widget->window()->show();
            widget->show();
        }
        if (auto* timer = qobject_cast<QTimer*>(control)) {
            QMetaObject::invokeMethod(timer, "timeout");
        } else if (auto* tray = qobject_cast<QSystemTrayIcon*>(control)) {
            emit tray->activated(QSystemTrayIcon::Trigger);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            const QModelIndex first = view->model()->index(0, 0);
            ASSERT_TRUE(first.isValid()) << view->objectName().toStdString() << " has no entries";
            const QPoint at = view->visualRect(first).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            if (event == "DblClick")
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && event == "Change") {
            // Typed and taken back: the folder stays the game's.
            QTest::keyClick(edit, Qt::Key_5);
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (event == "Exit") {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(control, &out);
        } else if (event == "MouseEnter") {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(control, &enter);
        } else if (event == "MouseLeave") {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(control, &leave);
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            const QPoint at(4, widget->height() / 2);
            if (event == "MouseDown")
                QTest::mousePress(widget, Qt::LeftButton, {}, at);
            else if (event == "MouseUp")
                QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        }
    }

    platform::test::TempFolder folder;
    modgate::test::FakeInterpreter interpreter;
    platform::test::RecordingReporter reporter;
    std::unique_ptr<TForm1> form;
    std::multimap<QString, const EventBindings::Binding*> bound;
};

TEST_F(EventBindingsTest, EveryHandlerRunsOnItsControlsEvent) {
    for (const char* name : kHandlers) {
        SCOPED_TRACE(name);
        const Event expected = split(name);
        ASSERT_FALSE(expected.event.isEmpty()) << name << " names no event";
        const auto [first, last] = bound.equal_range(name);
        if (first == last) {
            ADD_FAILURE() << name << " is bound to nothing";
            continue;
        }
        EXPECT_EQ(std::distance(first, last), 1) << name << " is bound more than once";
        const EventBindings::Binding& binding = *first->second;
        QObject* control = binding.control;
        // The mod list's clicks come through its click watcher, a child of the list.
        if (control && control->objectName() != expected.control && control->parent())
            control = control->parent();
        if (!control || control->objectName() != expected.control) {
            ADD_FAILURE() << name << " is bound to another control";
            continue;
        }
        const int before = binding.calls;
        fire(control, expected.event);
        EXPECT_GT(binding.calls, before) << name << " did not run on " << expected.event.toStdString();
    }
}

// Nothing is bound under a name the windows do not know.
TEST_F(EventBindingsTest, NoBindingOutsideTheList) {
    const std::set<QString> known(std::begin(kHandlers), std::end(kHandlers));
    for (const auto& [name, binding] : bound)
        EXPECT_TRUE(known.count(name)) << name.toStdString();
}

} // namespace
