// Every named control of the main window as the map maker first sees it: its
// kind, caption or initial text, state and the region that holds it.
#include "toolkit/LineMemo.h"
#include "window/tests/WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>

namespace mapwright {

using namespace toolkit;
namespace {

// These tests compare the open window with written-down expectations. The first one walks a table
// of controls, finds each by object name and checks class, region, shown text, tick, enabled and
// hidden state. The second covers what a table row can't express: slider ranges, column titles,
// memo fonts, menu entries and timers. The third checks what the resize handler does to the zoom
// label. Each test calls open() before it touches the form, and the first two then open every tab
// so that the controls on the tab pages exist. The enum's values are separate bits, so one row can
// combine them.
enum State : unsigned { Plain = 0, Ticked = 1, Unticked = 2, Disabled = 4, Hidden = 8 };

// A row always has its checked, enabled and hidden expectations read from one state value, while
// the text check can be left out. Leaving out the last field gives Plain, which still demands an
// enabled control that is not hidden.
struct ControlRow {
    const char* name;
    // Compared by name through the meta-object, so a base class is enough: "QAbstractItemView"
    // accepts any list or table view. A class in a namespace needs its qualified name, as in
    // "toolkit::LineMemo".
    const char* kind;   // the Qt class it is, or derives from
    const char* region; // the region that holds it
    // Null and empty differ here. {} makes a null string and skips the check, while "" makes an
    // empty but non-null string and demands that the control shows no text.
    QString text;       // caption or initial text; unchecked when null
    unsigned state = Plain;
};

// The caption or text a control shows.
QString shownText(QObject* control) {
    // Push buttons, tool buttons, check boxes and radio buttons all derive from this class, so one
    // branch serves them.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    // The current entry is compared, not the list of choices, so a row for a combo box also pins
    // which choice is selected at the start.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* memo = qobject_cast<LineMemo*>(control))
        return memo->toPlainText();
    // A list or table has no single caption, so its tool tip stands in for one. That is why the
    // row for ListBoxStars gives "double click will add local script" as its text.
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view->toolTip();
    // Kinds without a branch, such as sliders, give a null string. Their rows leave the text as {}
    // so that it isn't compared.
    return {};
}

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. Controls are looked up by name, so the order of the rows has no effect on the
// result.
const std::vector<ControlRow>& controls() {
    // The columns follow the field order of ControlRow: name, kind, region, text, state. A check
    // box row without Ticked or Unticked leaves its tick unchecked: ChringADD has just Disabled,
    // which is 4, and 4 & (1 | 2) is 0.
    static const std::vector<ControlRow> rows{
        // tool bar and the labels under it
        {"Label3", "QLabel", "Form1", "Zoom factor ="},
        {"Label4", "QLabel", "Form1", "1"},
        {"Label2", "QLabel", "Form1", "Label2"},
        {"ToolButtonPlayerStart", "QToolButton", "ToolBar1", "Players", Unticked},
        {"ToolButtonResources", "QToolButton", "ToolBar1", "ringADD", Unticked},
        {"ToolButtonObject", "QToolButton", "ToolBar1", "asteroidADD", Unticked},
        {"ToolButtonlocal", "QToolButton", "ToolBar1", "local (asteroid, nebula generator(", Unticked},
        // nothing to take back or do again yet
        {"ButtonUndo", "QToolButton", "ToolBar1", "Undo", Disabled},
        {"ButtonRedo", "QToolButton", "ToolBar1", "Redo", Disabled},
        // "Options"
        {"ValueListEditorOption", "QTableView", "Panel2", {}},
        {"Button7", "QPushButton", "Panel2", "Save changes"},
        // "Scripts"
        {"CheckListBoxScripts", "QListView", "Panel2", {}},
        {"Escriptlocal", "QLineEdit", "Panel2", {}},
        {"Escriptname", "QLineEdit", "Panel2", "planet_jupiter"},
        {"Cclass", "QComboBox", "Panel2", "Squadron"},
        {"Lscripttype", "QListWidget", "Panel2", {}},
        {"Eothers", "QLineEdit", "Panel2", {}},
        {"Baddscript", "QPushButton", "Panel2", "add script"},
        {"Bsavescript", "QPushButton", "Panel2", "save script as"},
        {"Escriptsaveas", "QLineEdit", "Panel2", "planet_jupiter"},
        {"ChasteroidADD", "QCheckBox", "Panel2", "asteroidADD"},
        {"ChringADD", "QCheckBox", "Panel2", "ringADD", Disabled},
        {"Memoscriptsadd", "QPlainTextEdit", "Panel2", {}},
        // "Players"
        {"ValueListEditorStartLocation", "QTableView", "Panel2", {}},
        {"ListBoxStartLocation", "QListWidget", "Panel2", {}},
        {"Delete_Player", "QPushButton", "Panel2", "Delete_Player"},
        // "ringADD"
        {"ListBoxResource", "QAbstractItemView", "Panel2", {}},
        {"RadioButtonRing", "QRadioButton", "Panel2", "ringADD", Unticked},
        {"RadioButtonDustCloud", "QRadioButton", "Panel2", "addDustCloud", Unticked},
        {"RadioButtonPebble", "QRadioButton", "Panel2", "addPeble", Unticked},
        {"RadioButtonaddAsteroid", "QRadioButton", "Panel2", "addAsteroid", Unticked},
        {"EditdustSize", "QLineEdit", "Panel2", "10000"},
        {"TrackBardustSize", "QSlider", "Panel2", {}},
        {"CheckBoxasteroidRandom", "QCheckBox", "Panel2", "randomize selection", Unticked},
        {"Button25", "QPushButton", "Panel2", "Clr"},
        {"Button26", "QPushButton", "Panel2", ">>"},
        {"Button27", "QPushButton", "Panel2", "<<"},
        {"ListBoxasteroidRandom", "QAbstractItemView", "Panel2", {}},
        {"MemoResources", "QPlainTextEdit", "Panel2", {}},
        // "asteroidADD"
        {"Imageasteroid", "QLabel", "Panel2", {}},
        {"ListBoxObjects", "QListView", "Panel2", {}},
        {"Lasteroidobjects", "QLineEdit", "Panel2", {}},
        {"ComboBox1", "QComboBox", "Panel2", "Box"},
        {"Easteroidothers", "QComboBox", "Panel2", {}},
        {"Lasteroidlist", "QListWidget", "Panel2", {}},
        {"Button2", "QPushButton", "Panel2", "add object"},
        {"Button3", "QPushButton", "Panel2", "save object as"},
        {"Easteroidsaveas", "QLineEdit", "Panel2", {}},
        {"Memoasteroid", "QPlainTextEdit", "Panel2", {}},
        {"MemoObjects", "QPlainTextEdit", "Panel2", {}},
        // "local"
        {"ListBoxlocal", "QAbstractItemView", "Panel2", "doubleclick will add item into random group list"},
        {"Button4", "QPushButton", "Panel2", "Load from custom_items.dat"},
        {"Chlocalrandomgroup", "QCheckBox", "Panel2", "randomize selection", Unticked},
        {"Button8", "QPushButton", "Panel2", "Clr"},
        {"ButtonlocalADD", "QPushButton", "Panel2", ">>"},
        {"ButtonlocalDEL", "QPushButton", "Panel2", "<<"},
        {"LlocalID", "QLabel", "Panel2", "local, object ID = 0"},
        // "starfield"
        {"ListBoxStars", "QListView", "Panel2", "double click will add local script"},
        {"MemoStar", "toolkit::LineMemo", "Panel2", ""},
        {"EditGen", "QLineEdit", "Panel2", "50"},
        {"EditStarFile", "QLineEdit", "Panel2", "starfield"},
        // map panel
        {"Osa", "QWidget", "PanelOsaXY", {}},
        {"TrackBarZ", "QSlider", "PanelOsaXY", {}},
        {"LabelUpper", "QLabel", "PanelOsaXY", "Upper level"},
        {"LabelLower", "QLabel", "PanelOsaXY", "Lower level"},
        {"LabelPosition", "QLabel", "PanelOsaXY", {}},
        {"LabelKeys", "QLabel", "PanelOsaXY", "status"},
        {"Button19", "QPushButton", "PanelOsaXY", "STOP"},
        {"ButtonZreset", "QPushButton", "PanelOsaXY", "Reset to 0"},
        {"Zoffset", "QLineEdit", "PanelOsaXY", "3000"},
        {"Checkoffset", "QCheckBox", "PanelOsaXY", "Enable offset", Unticked},
        {"CheckBoxx10", "QCheckBox", "PanelOsaXY", "Size x 10 ", Unticked},
        {"Button20", "QPushButton", "PanelOsaXY", "print to LOG keyboard shortcuts"},
        // right column
        {"CheckBoxPaint", "QCheckBox", "RightColumn", "painting", Ticked},
        {"CheckBoxAutoColor", "QCheckBox", "RightColumn", "Auto Color", Ticked},
        {"CColorGrid1", "QWidget", "RightColumn", {}},
        {"Button5", "QPushButton", "RightColumn", "Clear"},
        {"Button6", "QPushButton", "RightColumn", "Save"},
        {"Button9", "QPushButton", "RightColumn", "Load"},
        {"CheckBoxBrush", "QCheckBox", "RightColumn", "Brush", Unticked},
        {"CheckBoxBrushAuto", "QCheckBox", "RightColumn", "Auto size", Ticked},
        {"TrackBarBrushSize", "QSlider", "RightColumn", {}},
        {"TrackBarBrush", "QSlider", "RightColumn", {}},
        {"LabelSymmetry", "QLabel", "RightColumn", "Symmetry"},
        {"ComboBoxSymmetry", "QComboBox", "RightColumn", "Off"},
        // bottom panel
        {"Objects", "QTableView", "Panel1", {}},
        {"MemoLevel", "QPlainTextEdit", "Panel1", ""},
        {"MemoScript", "QPlainTextEdit", "Panel1", ""},
        {"MemoLog", "QPlainTextEdit", "Panel1", {}},
        {"MemolocalPreview", "QPlainTextEdit", "Panel1", "", Disabled},
        {"CheckBoxHeaderScript", "QCheckBox", "Panel3", "HeaderScript", Ticked},
        {"ButtonGenerate", "QPushButton", "Panel3", "Generate Level"},
        {"Export_Level", "QPushButton", "Panel3", "Export_Level"},
        {"ButtonSaveObjets", "QPushButton", "Panel3", "Save objects as"},
        {"EditSaveObjects", "QLineEdit", "Panel3", "temp_file"},
        {"ButtonSaveScript", "QPushButton", "Panel3", "Save script"},
        {"CheckBoxInvert", "QCheckBox", "Panel3", "invert axis picture", Unticked},
        {"ListBoxSaveObject", "QListView", "Panel3", "Double click to add objects from file"},
        {"FileListBox1", "QWidget", "Panel3", {}, Hidden},
        {"MemoTemp", "QPlainTextEdit", "Panel3", {}, Hidden},
    };
    return rows;
}

using TForm1Controls = test::WindowFixture;

// The tabs have to be opened before the loop, because findChild sees just the widgets that exist,
// and most pages on the left create their controls when first opened. Without that step their rows
// would be reported as missing.
TEST_F(TForm1Controls, EveryControlStartsAsTheWindowLaysItOut) {
    open();
    // Each tab opened once, as the map maker first looks through them.
    test::openEveryTab(*form);
    for (const ControlRow& row : controls()) {
        // Adds the control's name to any failure in this pass of the loop, which matters for the
        // checks below that print no name of their own, such as the text comparison.
        SCOPED_TRACE(row.name);
        auto* control = form->findChild<QWidget*>(row.name);
        if (!control) {
            // A missing control is recorded and the loop goes on, so one run reports every missing
            // name. The continue also keeps the null pointer away from the checks below.
            ADD_FAILURE() << row.name << " is missing";
            continue;
        }
        // inherits() follows the chain of base classes, and on a mismatch the message gives the
        // actual class.
        EXPECT_TRUE(control->inherits(row.kind))
            << row.name << " is a " << control->metaObject()->className();
        auto* region = form->findChild<QWidget*>(row.region);
        // "Form1" stands for the window itself and asks for a direct child, because being
        // somewhere below the window would hold for every control found. For the other regions any
        // depth of nesting counts, and a region that can't be found makes the result false instead
        // of being dereferenced.
        const bool inRegion = QString(row.region) == "Form1" ? control->parentWidget() == form.get()
                                                             : region && region->isAncestorOf(control);
        EXPECT_TRUE(inRegion) << row.name << " is not in " << row.region;
        if (!row.text.isNull()) {
            EXPECT_EQ(shownText(control), row.text);
        }
        // The mask is 3, so rows with neither bit skip this block. Ticked gives 1 & 1, which is
        // true, and Unticked gives 2 & 1, which is false, so the same comparison serves both.
        if (row.state & (Ticked | Unticked)) {
            auto* button = qobject_cast<QAbstractButton*>(control);
            // An assertion, since the next line dereferences the button. Unlike the missing
            // control above, a failure here ends the whole test and leaves the later rows
            // unchecked.
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isChecked(), bool(row.state & Ticked)) << row.name;
        }
        // isEnabled() also turns false when a parent is disabled, so a row without Disabled shows
        // as well that the region around the control is enabled.
        EXPECT_EQ(control->isEnabled(), !(row.state & Disabled)) << row.name;
        // Hidden by the program, not merely a tab page behind another.
        const bool page = control->parentWidget() && control->parentWidget()->inherits("QStackedWidget");
        // Three conditions must meet. A tab widget keeps its pages in a QStackedWidget that hides
        // those not in front, so a control that is itself such a page is exempt. isHidden() is
        // also true for a widget that was never shown, and the explicit show/hide attribute rules
        // that case out.
        const bool hidden =
            !page && control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
        // Works both ways: FileListBox1 and MemoTemp must be hidden, and a control without the
        // Hidden bit fails if the program hides it.
        EXPECT_EQ(hidden, bool(row.state & Hidden)) << row.name;
    }
}

TEST_F(TForm1Controls, SlidersGridsMemosMenusAndTimers) {
    open();
    test::openEveryTab(*form);
    // A named struct keeps the three numbers apart in the list below: minimum, maximum, then
    // starting position.
    struct Slider {
        const char* name;
        Qt::Orientation orientation;
        int minimum, maximum, position;
    };
    // The starting position of TrackBardustSize, 10000, agrees with the text that the table above
    // expects in EditdustSize, so a change to one start value needs the other checked too.
    for (const Slider& s : {Slider{"TrackBardustSize", Qt::Horizontal, 1000, 100000, 10000},
                            Slider{"TrackBarBrushSize", Qt::Vertical, 1, 100, 10},
                            Slider{"TrackBarBrush", Qt::Vertical, 1, 250, 100}}) {
        auto* slider = control<QSlider>(s.name);
        EXPECT_EQ(slider->orientation(), s.orientation) << s.name;
        EXPECT_EQ(slider->minimum(), s.minimum) << s.name;
        EXPECT_EQ(slider->maximum(), s.maximum) << s.name;
        EXPECT_EQ(slider->value(), s.position) << s.name;
    }
    // Its range is left out here because it follows the level size from the options; the start-up
    // tests check it.
    EXPECT_EQ(control<QSlider>("TrackBarZ")->orientation(), Qt::Vertical);
    EXPECT_EQ(control<QSlider>("TrackBarZ")->size(), QSize(45, 601));
    EXPECT_EQ(control<QWidget>("CColorGrid1")->size(), QSize(56, 232));
    // mapTo() turns the slider's top left corner into window coordinates, so the check holds
    // however deeply the slider is nested. PanelOsaXY ends at 336 + 840 = 1176 in the layout test,
    // which puts this slider 8 pixels to its right and the next one 40 further on.
    EXPECT_EQ(control<QSlider>("TrackBarBrushSize")->mapTo(form.get(), QPoint()).x(), 1184);
    EXPECT_EQ(control<QSlider>("TrackBarBrush")->mapTo(form.get(), QPoint()).x(), 1224);

    for (const auto& [name, titles] : std::vector<std::pair<const char*, QStringList>>{
             {"ValueListEditorOption", {"Parametr", "Value"}},
             {"ValueListEditorStartLocation", {"Parametr", "Value"}},
             {"Objects", {"Object", "Value"}}}) {
        auto* grid = control<QAbstractItemView>(name);
        // The loop runs over the expected titles, so a further column in the model would go
        // unnoticed.
        for (int column = 0; column < titles.size(); ++column)
            EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), titles[column]) << name;
    }

    // The three text memos: a fixed-pitch 10 point face, no wrapping, both scroll bars.
    for (const char* name : {"MemoLevel", "MemoScript", "MemoLog"}) {
        auto* memo = control<QPlainTextEdit>(name);
        // family() returns the name that was asked for, not the face the system picked, so this
        // holds on a machine without that font.
        EXPECT_EQ(memo->font().family(), "Courier New") << name;
        EXPECT_EQ(memo->font().pointSize(), 10) << name;
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap) << name;
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << name;
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << name;
    }

    // Each entry is "object name:caption", in menu order. Both halves are needed, because the
    // caption "delete" occurs in three menus with a different action behind each.
    const std::vector<std::pair<const char*, QStringList>> menus{
        {"PopupMenuObjects", {"Clear1:Clear"}},
        {"PopupMenuScripts", {"refresh1:refresh", "delete2:delete"}},
        {"PopupMenuSaveObject", {"Refresh:Refresh", "smaz:delete"}},
        {"PopupMenuasteroid", {"delete1:delete"}},
    };
    for (const auto& [name, items] : menus) {
        QStringList shown;
        // Every action of the menu is listed, so an added, missing or moved entry makes the lists
        // differ.
        for (const QAction* action : control<QMenu>(name)->actions())
            shown << action->objectName() + ":" + action->text();
        EXPECT_EQ(shown, items) << name;
    }

    // Name, interval in milliseconds, and whether the timer runs once the window is open. TimerSys
    // is the one expected to run; the others must be idle until something starts them.
    const std::vector<std::tuple<const char*, int, bool>> timers{
        {"TimerSys", 500, true},        {"TimerBrush", 250, false},         {"TimerZoffset", 10, false},
        {"TimerZslowup", 100, false},   {"TimerZslowdown", 100, false},     {"TimerStar", 10, false},
        {"TimerlocalGroup", 10, false}, {"TimerAsteroidRandom", 10, false},
    };
    for (const auto& [name, interval, running] : timers) {
        // Timers are not widgets, so they are searched for as QTimer children of the form. The
        // assertion below guards the two dereferences that follow it.
        auto* timer = form->findChild<QTimer*>(name);
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_EQ(timer->interval(), interval) << name;
        EXPECT_EQ(timer->isActive(), running) << name;
    }
    EXPECT_EQ(control<QLabel>("LabelKeys")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
}

// Every resize of the window puts the zoom value back to 1.
TEST_F(TForm1Controls, AResizeShowsZoomOne) {
    open();
    // The label starts as "1", so it is first set to something else; otherwise the test would pass
    // even if the handler did nothing.
    control<QLabel>("Label4")->setText("3");
    // The handler is called directly because the window can't be resized: the layout test finds
    // its minimum and maximum size equal.
    form->FormResize();
    EXPECT_EQ(control<QLabel>("Label4")->text(), "1");
}

} // namespace
} // namespace mapwright
