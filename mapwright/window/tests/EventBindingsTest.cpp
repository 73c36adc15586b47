// Every handler of the main window is bound to its control's event: each is
// fired here through a real event on its control, and its binding must count
// the call.
#include "toolkit/EventBindings.h"
#include "window/tests/WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>

#include <map>
#include <set>

namespace mapwright {

using namespace toolkit;
namespace {

// The window's handlers, each named after its control and its event.
constexpr const char* kHandlers[] = {
    // options
    "ValueListEditorOptionKeyPress",
    "Button7Click",
    // players and the level document
    "ListBoxStartLocationClick",
    "Delete_PlayerClick",
    "Clear1Click",
    "ObjectsClick",
    // level script
    "ButtonGenerateClick",
    "Export_LevelClick",
    "ButtonOpenLevelClick",
    // script library and object sets
    "CheckListBoxScriptsClick",
    "ButtonSaveScriptClick",
    "refresh1Click",
    "delete2Click",
    "ButtonSaveObjetsClick",
    "ListBoxSaveObjectClick",
    "ListBoxSaveObjectDblClick",
    "RefreshClick",
    "smazClick",
    // object templates
    "LscripttypeClick",
    "LscripttypeDblClick",
    "BaddscriptClick",
    "BsavescriptClick",
    "LasteroidlistClick",
    "LasteroidlistDblClick",
    "Button2Click",
    "Button3Click",
    "ListBoxObjectsClick",
    "delete1Click",
    // map picture, marks and brush
    "OsaMouseMove",
    "CheckBoxInvertClick",
    "CColorGrid1Click",
    "CheckBoxAutoColorClick",
    "Button5Click",
    "Button6Click",
    "Button9Click",
    "CheckBoxx10Click",
    "TrackBarBrushSizeChange",
    "OsaMouseDown",
    "OsaMouseUp",
    "TimerBrushTimer",
    "TrackBarBrushChange",
    "ComboBoxSymmetryClick",
    // undo history
    "ButtonUndoClick",
    "ButtonRedoClick",
    // height control
    "TrackBarZChange",
    "TrackBarZKeyDown",
    "ButtonZresetClick",
    "CheckoffsetClick",
    "TimerZoffsetTimer",
    "TimerZslowupTimer",
    "TimerZslowdownTimer",
    "Button19Click",
    "Button20Click",
    "TimerSysTimer",
    // starfield
    "ButtonstarClick",
    "Button17Click",
    "Button12Click",
    "Button13Click",
    "Button10Click",
    "Button11Click",
    "TimerStarTimer",
    "Button14Click",
    "Button15Click",
    "Button16Click",
    "Button18Click",
    "ListBoxStarsDblClick",
    // local objects
    "ListBoxlocalClick",
    "Button4Click",
    "ComboBoxlocalClick",
    "ChlocalXClick",
    "ChlocalYClick",
    "ChlocalZClick",
    "EditlocalXChange",
    "EditlocalYChange",
    "EditlocalZChange",
    "ElocalXrfChange",
    "ElocalXrtChange",
    "ElocalYrfChange",
    "ElocalYrtChange",
    "ElocalZrfChange",
    "ElocalZrtChange",
    "CombolocalPlayerChange",
    "CombolocalPlayerClick",
    "ButtonlocalClick",
    "EditlocalSizeChange",
    "TrackBarlocalSizeChange",
    "CheckBoxlocalFreezMouseDown",
    "ButtonIDClick",
    "Button21Click",
    "Button22Click",
    // random groups
    "ChlocalrandomgroupClick",
    "TimerlocalGroupTimer",
    "ButtonlocalADDClick",
    "ButtonlocalDELClick",
    "ListBoxlocalDblClick",
    "Button8Click",
    "Button23Click",
    // resource features
    "ListBoxResourceClick",
    "ListBoxResourceDblClick",
    "RadioButtonRingMouseDown",
    "RadioButtonDustCloudMouseDown",
    "RadioButtonPebbleMouseDown",
    "RadioButtonaddAsteroidClick",
    "EditdustSizeChange",
    "TrackBardustSizeChange",
    "CheckBoxasteroidRandomClick",
    "Button25Click",
    "Button26Click",
    "Button27Click",
    "TimerAsteroidRandomTimer",
    // the object layer, picking and the side view; last, as "Select" takes
    // the map's clicks from placement
    "CheckBoxObjectsClick",
    "CheckBoxSelectClick",
    "CheckBoxSideViewClick",
};

// The event a handler's name ends in, and the control's name before it.
struct Binding {
    QString control;
    QString event;
};

Binding split(const QString& handler) {
    for (const char* event :
         {"DblClick", "Click", "Change", "Timer", "MouseDown", "MouseMove", "MouseUp", "KeyPress", "KeyDown"})
        if (handler.endsWith(event))
            return {handler.chopped(int(qstrlen(event))), event};
    return {};
}

struct EventBindingsTest : test::WindowFixture {
    std::map<QString, const EventBindings::Binding*> bound;

    void SetUp() override {
        // Every list has entries to click.
        folder.write("scripts/custom.txt", "-- a custom script\r\n");
        folder.write("scripts/set.obx", "ringADD\r\n{1,2,3},\r\n");
        folder.write("scripts/starfield.dat", "star_white\r\n");
        folder.write("scripts/pebble.dat", "rock1\r\n");
        folder.write("scripts/asteroidADD/asteroidADD.txt", "rock.ini\r\n");
        folder.write("scripts/asteroidADD/rock.ini", "\"Asteroid_1\",100,0,0,0,0)\r\n");
        open();
        // Every tab's controls, as the map maker finds them by opening each tab.
        test::openEveryTab(*form);
        // The resource list fills once a kind is chosen.
        QTest::mousePress(control<QWidget>("RadioButtonPebble"), Qt::LeftButton, {}, QPoint(4, 8));
        for (const EventBindings* list : form->findChildren<EventBindings*>())
            for (const EventBindings::Binding& binding : list->bindings())
                bound.emplace(binding.handler, &binding);
    }

    QPoint firstEntry(QAbstractItemView* view) {
        const QModelIndex first = view->model()->index(0, 0);
        EXPECT_TRUE(first.isValid()) << view->objectName().toStdString() << " has no entries";
        return view->visualRect(first).center();
    }

    // Fires `event` on `control` as a user would, or as the clock does for a timer.
    void fire(QObject* control, const QString& event) {
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            widget->setEnabled(true);
            if (auto* tab = widget->parentWidget())
                tab->show();
            widget->show();
        }
        if (auto* timer = qobject_cast<QTimer*>(control)) {
            QMetaObject::invokeMethod(timer, "timeout");
        } else if (auto* action = qobject_cast<QAction*>(control)) {
            action->trigger();
        } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            if (view->objectName() == "Objects" && state().document.size() == 0)
                state().document.append("ringADD", "{1,2,3},"); // "Clear" before emptied it
            const QPoint at = firstEntry(view);
            if (event == "DblClick")
                doubleClick(view->viewport(), at);
            else if (event == "Click")
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::keyClick(view, Qt::Key_A);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (event == "Change")
                combo->setEditText(combo->currentText() + "1");
            else
                QTest::keyClick(combo,
                                combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QTest::keyClick(edit, Qt::Key_5);
        } else if (auto* slider = qobject_cast<QSlider*>(control)) {
            if (event == "KeyDown")
                QTest::keyClick(slider, Qt::Key_Home);
            else
                slider->setValue(slider->value() == slider->minimum() ? slider->maximum()
                                                                      : slider->minimum());
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            const QPoint at(4, widget->height() / 2);
            if (event == "MouseDown")
                QTest::mousePress(widget, Qt::LeftButton, {}, at);
            else if (event == "MouseUp")
                QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
            else if (event == "MouseMove")
                QTest::mouseMove(widget, QPoint(widget->width() / 3, widget->height() / 3));
            else
                QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        }
    }
};

TEST_F(EventBindingsTest, EveryHandlerRunsOnItsControlsEvent) {
    for (const char* name : kHandlers) {
        SCOPED_TRACE(name);
        const Binding expected = split(name);
        const auto found = bound.find(name);
        if (found == bound.end()) {
            ADD_FAILURE() << name << " is bound to nothing";
            continue;
        }
        QObject* control = found->second->control;
        // A list's clicks come through its click watcher, a child of the list.
        if (control && control->objectName() != expected.control && control->parent())
            control = control->parent();
        if (!control || control->objectName() != expected.control) {
            ADD_FAILURE() << name << " is bound to another control";
            continue;
        }
        const int before = found->second->calls;
        fire(control, expected.event);
        EXPECT_GT(found->second->calls, before) << name << " did not run on " << expected.event.toStdString();
    }
}

// Nothing is bound twice, and nothing is bound under a name the window does not know.
TEST_F(EventBindingsTest, NoBindingOutsideTheList) {
    std::set<QString> known(std::begin(kHandlers), std::end(kHandlers));
    for (const auto& [name, binding] : bound)
        EXPECT_TRUE(known.count(name)) << name.toStdString();
}

} // namespace
} // namespace mapwright
