/*
 * Builds the page for local objects on first show and passes what the user does there to the
 * LocalObjects held in the session. Handlers copy control text and ticks into the local template,
 * then call LocalObjects for the work; many run inside the session's runEvent, and the two paste
 * commands inside recordStep. News flows the other way through subscriptions, which refresh the ID
 * label and the random group's choice. Slots that read controls need build to have run, since the
 * control pointers are null until then.
 */
#include "window/LocalTab.h"

#include "session/MapSession.h"
#include "toolkit/ComboBoxClicks.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/QtText.h"
#include "window/ControlMirror.h"
#include "window/NameListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace mapwright {

using namespace toolkit;
namespace {

// A list box keeps its entry once one is chosen: a click beside the entries or
// a control-click on the chosen one leaves the choice as it is.
class ListBoxView : public QListView {
public:
    using QListView::QListView;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // An invalid index means the click hit no entry; NoUpdate keeps the current choice where
        // the base class could clear it.
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
        // For a control-click on the chosen entry Qt answers Deselect, which would leave the list
        // with nothing chosen.
        if (command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            return QItemSelectionModel::NoUpdate;
        return command;
    }
};

// The freeze box's mouse-down handling runs for a press anywhere on the box,
// so the whole box ticks it, not only the mark and the caption; otherwise a
// press beside the caption would enable "step ID by one" without ticking.
class WholeAreaCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

// Only references and the binding helper are set up here. TabSheetlocal is valid at once because
// it is the page itself; the other control pointers stay null until build.
LocalTab::LocalTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), local_(state.localObjects), bindings_(new EventBindings(this)) {
    TabSheetlocal = this;
    setObjectName("TabSheetlocal");
}

void LocalTab::build() {
    ListBoxlocal = named(new ListBoxView(this), "ListBoxlocal", QRect(4, 4, 164, 226));
    ListBoxlocal->setModel(
        new NameListModel(local_.types(), state_.localNotices.typesReplaced, ListBoxlocal));
    ListBoxlocal->setUniformItemSizes(true);
    ListBoxlocal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxlocal->setToolTip("doubleclick will add item into random group list");
    ListBoxlocal->setAccessibleName("Object types");
    // The chosen row is copied into the type list here because typeClicked takes no row:
    // ListBoxlocalClick relies on the list already knowing the choice.
    mirrorChoice(ListBoxlocal, [this](int row) { local_.types().select(row); });
    ListBoxClicks* typeClicks = ListBoxClicks::attach(ListBoxlocal);
    bindings_->bind("ListBoxlocalClick", typeClicks, &ListBoxClicks::clicked,
                    [this] { ListBoxlocalClick(); });
    bindings_->bind("ListBoxlocalDblClick", typeClicks, &ListBoxClicks::doubleClicked,
                    [this] { ListBoxlocalDblClick(); });

    Button4 = button("Load from custom_items.dat", "Button4", this, QRect(4, 234, 166, 23));
    bindings_->bind("Button4Click", Button4, &QPushButton::clicked, [this] { Button4Click(); });

    makeGroupControls();

    // The page may be made long after the session started, so the label first takes the current
    // caption and only then follows changes through the subscription.
    LlocalID = named(new QLabel(toQt(local_.idLabel()), this), "LlocalID", QRect(4, 288, 320, 16));
    views_.push_back(state_.localNotices.labelChanged.subscribe(
        [this](const std::string& caption) { LlocalID->setText(toQt(caption)); }));

    makeTemplateControls();
}

void LocalTab::makeGroupControls() {
    Chlocalrandomgroup =
        named(new QCheckBox("randomize selection", this), "Chlocalrandomgroup", QRect(174, 4, 154, 17));
    // Bound to toggled rather than clicked, so the handler also runs when code changes the tick,
    // which Button8Click relies on.
    bindings_->bind("ChlocalrandomgroupClick", Chlocalrandomgroup, &QCheckBox::toggled,
                    [this] { ChlocalrandomgroupClick(); });

    Button8 = button("Clr", "Button8", this, QRect(174, 24, 40, 23));
    ButtonlocalADD = button(">>", "ButtonlocalADD", this, QRect(218, 24, 40, 23));
    ButtonlocalDEL = button("<<", "ButtonlocalDEL", this, QRect(262, 24, 40, 23));
    bindings_->bind("Button8Click", Button8, &QPushButton::clicked, [this] { Button8Click(); });
    bindings_->bind("ButtonlocalADDClick", ButtonlocalADD, &QPushButton::clicked,
                    [this] { ButtonlocalADDClick(); });
    bindings_->bind("ButtonlocalDELClick", ButtonlocalDEL, &QPushButton::clicked,
                    [this] { ButtonlocalDELClick(); });

    // Kept in a local variable because the subscription further down needs the model to turn a row
    // number into an index.
    auto* groupModel = new NameListModel(local_.group().list(), state_.localNotices.groupChanged, this);
    ListBoxlocalRandomGroup =
        named(new ListBoxView(this), "ListBoxlocalRandomGroup", QRect(174, 50, 154, 150));
    ListBoxlocalRandomGroup->setModel(groupModel);
    ListBoxlocalRandomGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxlocalRandomGroup->setAccessibleName("Random group");
    ListBoxClicks::attach(ListBoxlocalRandomGroup); // its entries are chosen by the left button only
    mirrorChoice(ListBoxlocalRandomGroup, [this](int row) { local_.group().list().select(row); });
    // Adding keeps the chosen entry; the view, shown anew, chooses it again.
    views_.push_back(state_.localNotices.groupChanged.subscribe([this, groupModel] {
        // The row is read from the group itself, not from the view, whose own choice may be lost
        // when the model refreshes. A negative row means nothing is chosen, and the view is then
        // left alone.
        const int row = local_.group().list().selectedIndex();
        if (row >= 0)
            ListBoxlocalRandomGroup->setCurrentIndex(groupModel->index(row));
    }));

    LabellocalHelp = named(
        new QLabel("You can add objects into random list, it is usefull to making random asteroids field",
                   this),
        "LabellocalHelp", QRect(174, 202, 154, 56));
    LabellocalHelp->setWordWrap(true);

    Button23 = button("paste \"local\" for random list", "Button23", this, QRect(4, 262, 200, 23));
    bindings_->bind("Button23Click", Button23, &QPushButton::clicked, [this] { Button23Click(); });

    // The timer is only prepared here. It starts when randomizing is switched on and then ticks
    // every 10 milliseconds, about 100 times a second.
    TimerlocalGroup = new QTimer(this);
    TimerlocalGroup->setObjectName("TimerlocalGroup");
    TimerlocalGroup->setInterval(10);
    bindings_->bind("TimerlocalGroupTimer", TimerlocalGroup, &QTimer::timeout,
                    [this] { TimerlocalGroupTimer(); });
}

void LocalTab::makeTemplateControls() {
    GroupBoxlocal = named(new QGroupBox("local", this), "GroupBoxlocal", QRect(4, 306, 322, 252));
    QWidget* box = GroupBoxlocal;

    ComboBoxlocal = named(new QComboBox(box), "ComboBoxlocal", QRect(8, 18, 110, 21));
    // The entries and the starting text are set before any signal is connected, so filling the box
    // does not write to the template. The player box, the axis fields and the size controls below
    // keep the same order.
    ComboBoxlocal->setEditable(true);
    ComboBoxlocal->setInsertPolicy(QComboBox::NoInsert); // typed text is read, never kept as an item
    ComboBoxlocal->addItems({"Squadron", "Nebula"});
    ComboBoxlocal->setEditText("Squadron");
    ComboBoxlocal->setAccessibleName("class");
    // The class is read whenever a statement is built, typed text included.
    connect(ComboBoxlocal, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { local_.localTemplate().classSelectorText = fromQt(text); });
    bindings_->bind("ComboBoxlocalClick", ComboBoxClicks::attach(ComboBoxlocal), &ComboBoxClicks::clicked,
                    [this] { ComboBoxlocalClick(); });

    CombolocalPlayer = named(new QComboBox(box), "CombolocalPlayer", QRect(126, 18, 50, 21));
    CombolocalPlayer->setEditable(true);
    CombolocalPlayer->setInsertPolicy(QComboBox::NoInsert);
    CombolocalPlayer->addItems({"-1", "0", "1", "2", "3", "4", "5"});
    CombolocalPlayer->setEditText("-1");
    CombolocalPlayer->setAccessibleName("player");
    bindings_->bind("CombolocalPlayerChange", CombolocalPlayer, &QComboBox::currentTextChanged,
                    [this] { CombolocalPlayerChange(); });
    bindings_->bind("CombolocalPlayerClick", ComboBoxClicks::attach(CombolocalPlayer),
                    &ComboBoxClicks::clicked, [this] { CombolocalPlayerClick(); });

    caption("random ", box, QRect(110, 44, 44, 13));
    caption("from", box, QRect(160, 44, 44, 13));
    caption("to", box, QRect(218, 44, 44, 13));
    // The position in axes_ is fixed: 0 is X, 1 is Y and 2 is Z, and the slots of each axis pick
    // their entry by that number. makeAxis puts its controls in GroupBoxlocal, so the group box
    // has to exist by now.
    axes_[0] = makeAxis(LocalTemplate::X, "X", 60);
    axes_[1] = makeAxis(LocalTemplate::Y, "Y", 84);
    axes_[2] = makeAxis(LocalTemplate::Z, "Z", 108);
    // The named pointers refer to the same widgets as the axes_ entries; they are what the
    // bindings below attach to.
    EditlocalX = axes_[0].fixed, ChlocalX = axes_[0].random, ElocalXrf = axes_[0].from,
    ElocalXrt = axes_[0].to;
    EditlocalY = axes_[1].fixed, ChlocalY = axes_[1].random, ElocalYrf = axes_[1].from,
    ElocalYrt = axes_[1].to;
    EditlocalZ = axes_[2].fixed, ChlocalZ = axes_[2].random, ElocalZrf = axes_[2].from,
    ElocalZrt = axes_[2].to;
    bindings_->bind("ChlocalXClick", ChlocalX, &QCheckBox::toggled, [this] { ChlocalXClick(); });
    bindings_->bind("ChlocalYClick", ChlocalY, &QCheckBox::toggled, [this] { ChlocalYClick(); });
    bindings_->bind("ChlocalZClick", ChlocalZ, &QCheckBox::toggled, [this] { ChlocalZClick(); });
    bindings_->bind("EditlocalXChange", EditlocalX, &QLineEdit::textChanged, [this] { EditlocalXChange(); });
    bindings_->bind("EditlocalYChange", EditlocalY, &QLineEdit::textChanged, [this] { EditlocalYChange(); });
    bindings_->bind("EditlocalZChange", EditlocalZ, &QLineEdit::textChanged, [this] { EditlocalZChange(); });
    bindings_->bind("ElocalXrfChange", ElocalXrf, &QLineEdit::textChanged, [this] { ElocalXrfChange(); });
    bindings_->bind("ElocalXrtChange", ElocalXrt, &QLineEdit::textChanged, [this] { ElocalXrtChange(); });
    bindings_->bind("ElocalYrfChange", ElocalYrf, &QLineEdit::textChanged, [this] { ElocalYrfChange(); });
    bindings_->bind("ElocalYrtChange", ElocalYrt, &QLineEdit::textChanged, [this] { ElocalYrtChange(); });
    bindings_->bind("ElocalZrfChange", ElocalZrf, &QLineEdit::textChanged, [this] { ElocalZrfChange(); });
    bindings_->bind("ElocalZrtChange", ElocalZrt, &QLineEdit::textChanged, [this] { ElocalZrtChange(); });

    caption("Size", box, QRect(8, 138, 30, 13));
    EditlocalSize = edit("25000", "EditlocalSize", "Size", box, QRect(40, 134, 60, 21));
    bindings_->bind("EditlocalSizeChange", EditlocalSize, &QLineEdit::textChanged,
                    [this] { EditlocalSizeChange(); });
    TrackBarlocalSize =
        named(new QSlider(Qt::Horizontal, box), "TrackBarlocalSize", QRect(104, 134, 210, 22));
    // The starting value 25000 matches the text of the size field. A page step moves the slider by
    // 1000, while an arrow key uses Qt's default single step of 1.
    TrackBarlocalSize->setRange(1000, 100000);
    TrackBarlocalSize->setPageStep(1000);
    TrackBarlocalSize->setValue(25000);
    TrackBarlocalSize->setAccessibleName("Size");
    bindings_->bind("TrackBarlocalSizeChange", TrackBarlocalSize, &QSlider::valueChanged,
                    [this] { TrackBarlocalSizeChange(); });

    Buttonlocal = button("press OK to show changes", "Buttonlocal", box, QRect(8, 162, 154, 23));
    bindings_->bind("ButtonlocalClick", Buttonlocal, &QPushButton::clicked, [this] { ButtonlocalClick(); });

    CheckBoxlocalFreez = named(new WholeAreaCheckBox("freez ID and local script", box), "CheckBoxlocalFreez",
                               QRect(164, 165, 156, 17));
    // The mouse-down handling has to run at the press, before the box flips on release, so it is
    // reached through the event filter. The handler is kept in freezMouseDown_ for eventFilter to
    // call.
    CheckBoxlocalFreez->installEventFilter(this);
    freezMouseDown_ = bindings_->handlerFor("CheckBoxlocalFreezMouseDown", CheckBoxlocalFreez,
                                            [this] { CheckBoxlocalFreezMouseDown(); });
    // This runs once the tick has actually changed, so the frozen state follows the box and not
    // the press.
    connect(CheckBoxlocalFreez, &QCheckBox::toggled, this, [this](bool ticked) { local_.setFrozen(ticked); });

    ButtonID = button("step ID by one", "ButtonID", box, QRect(8, 190, 150, 23));
    // Starts disabled; a mouse-down on the freeze box enables or disables it according to
    // stepIdEnabled.
    ButtonID->setEnabled(false);
    bindings_->bind("ButtonIDClick", ButtonID, &QPushButton::clicked, [this] { ButtonIDClick(); });

    caption("set ID to", box, QRect(164, 194, 48, 13));
    Edit1 = edit("1000", "Edit1", "set ID to", box, QRect(214, 190, 50, 21));
    Button21 = button("apply", "Button21", box, QRect(268, 190, 46, 23));
    bindings_->bind("Button21Click", Button21, &QPushButton::clicked, [this] { Button21Click(); });

    Button22 = button("paste \"local\" for selection", "Button22", box, QRect(8, 218, 200, 23));
    bindings_->bind("Button22Click", Button22, &QPushButton::clicked, [this] { Button22Click(); });
}

// Creates one row of rotation controls and derives the object names from the letter. For "X" at
// top 60 the fields are EditlocalX, ChlocalX, ElocalXrf and ElocalXrt; the caption sits at 63 and
// the tick box at 62, to line up with fields 21 pixels high. The byte arrays are named locals so
// that their constData pointers stay valid during the calls that use them.
LocalTab::AxisControls LocalTab::makeAxis(LocalTemplate::Axis axis, const char* letter, int top) {
    QWidget* box = GroupBoxlocal;
    const QString name = QString("rotation ") + letter;
    caption(name, box, QRect(8, top + 3, 60, 13));
    const QByteArray fixed = QByteArray("Editlocal") + letter;
    const QByteArray random = QByteArray("Chlocal") + letter;
    const QByteArray from = QByteArray("Elocal") + letter + "rf";
    const QByteArray to = QByteArray("Elocal") + letter + "rt";
    AxisControls controls{axis, edit("0", fixed.constData(), name, box, QRect(68, top, 40, 21)),
                          named(new QCheckBox(box), random.constData(), QRect(124, top + 2, 20, 17)),
                          edit("0", from.constData(), name + " from", box, QRect(156, top, 50, 21)),
                          edit("360", to.constData(), name + " to", box, QRect(214, top, 50, 21))};
    controls.random->setAccessibleName(name + " random");
    // The random box starts unticked, so the range fields start disabled, the same state
    // axisBoxClick gives for an unticked box.
    controls.from->setEnabled(false);
    controls.to->setEnabled(false);
    return controls;
}

// Read from the session at each call, so a mark is sized by the level size of the moment and not
// by the one known when the page was made.
std::int32_t LocalTab::levelSize() const {
    return state_.derived.levelSizeNumber;
}

// Type list and class

void LocalTab::ListBoxlocalClick() {
    state_.runEvent([this] {
        // An outcome of None ends the handler before the tools or the mark change. Otherwise local
        // becomes the only placement tool and the mark is chosen by type: a nebula's mark also
        // takes the template's size, a squadron's only the level size. The signal comes last, so
        // listeners find the new tools already set.
        const TypeClickOutcome outcome = local_.typeClicked();
        if (outcome == TypeClickOutcome::None)
            return;
        state_.tools = PlacementTools::only(&PlacementTools::local);
        if (outcome == TypeClickOutcome::Squadron)
            state_.markStyle.selectAutomatic(MarkSelection::SquadronType, levelSize());
        else
            state_.markStyle.selectAutomatic(MarkSelection::NebulaType, levelSize(),
                                             local_.localTemplate().size());
        emit toolsChanged();
    });
}

void LocalTab::ListBoxlocalDblClick() {
    local_.addToGroup();
}

void LocalTab::Button4Click() {
    state_.runEvent([this] { local_.loadCustomItems(); });
}

void LocalTab::ComboBoxlocalClick() {
    state_.runEvent([this] {
        // Choosing the entry already shown emits no text change, so the text is copied again here
        // before classChosen runs.
        local_.localTemplate().classSelectorText = fromQt(ComboBoxlocal->currentText());
        local_.classChosen();
    });
}

// Rotation axes

void LocalTab::axisBoxClick(const AxisControls& c) {
    // The tick decides which fields can be edited: ticked leaves from and to open, unticked leaves
    // only the fixed value. Texts in the disabled fields are kept, so switching back brings the
    // earlier values into use again.
    const bool ticked = c.random->isChecked();
    c.fixed->setEnabled(!ticked);
    c.from->setEnabled(ticked);
    c.to->setEnabled(ticked);
    local_.localTemplate().rotation(c.axis).setRandom(ticked);
}

void LocalTab::axisFixedChange(const AxisControls& c) {
    local_.localTemplate().rotation(c.axis).setFixedText(fromQt(c.fixed->text()));
}

// Serves both ends of the range; the flag selects which field is read and which setter gets its
// text. The text is handed on unparsed, so half-typed or empty input reaches the axis as it
// stands.
void LocalTab::axisRangeChange(const AxisControls& c, bool from) {
    RotationAxis& axis = local_.localTemplate().rotation(c.axis);
    if (from)
        axis.setFromText(fromQt(c.from->text()));
    else
        axis.setToText(fromQt(c.to->text()));
}

void LocalTab::ChlocalXClick() {
    axisBoxClick(axes_[0]);
}
void LocalTab::ChlocalYClick() {
    axisBoxClick(axes_[1]);
}
void LocalTab::ChlocalZClick() {
    axisBoxClick(axes_[2]);
}
void LocalTab::EditlocalXChange() {
    axisFixedChange(axes_[0]);
}
void LocalTab::EditlocalYChange() {
    axisFixedChange(axes_[1]);
}
void LocalTab::EditlocalZChange() {
    axisFixedChange(axes_[2]);
}
void LocalTab::ElocalXrfChange() {
    axisRangeChange(axes_[0], true);
}
void LocalTab::ElocalXrtChange() {
    axisRangeChange(axes_[0], false);
}
void LocalTab::ElocalYrfChange() {
    axisRangeChange(axes_[1], true);
}
void LocalTab::ElocalYrtChange() {
    axisRangeChange(axes_[1], false);
}
void LocalTab::ElocalZrfChange() {
    axisRangeChange(axes_[2], true);
}
void LocalTab::ElocalZrtChange() {
    axisRangeChange(axes_[2], false);
}

// Player and size

void LocalTab::CombolocalPlayerChange() {
    // The selector is kept as text, so whatever is typed is stored, not only the listed entries.
    local_.localTemplate().playerSelectorText = fromQt(CombolocalPlayer->currentText());
}

void LocalTab::CombolocalPlayerClick() {
    // Picking the entry already shown emits no text change; copying it once more keeps the
    // template equal to the box in that case too.
    CombolocalPlayerChange();
}

void LocalTab::TrackBarlocalSizeChange() {
    state_.runEvent([this] {
        // The template takes the slider value first and returns the text for the size field. If
        // that text differs from the field's, setText calls EditlocalSizeChange at once, nested
        // inside this event. The mark is chosen after that, so it uses the size left by both
        // handlers.
        const std::string text = local_.localTemplate().sizeSliderChanged(TrackBarlocalSize->value());
        EditlocalSize->setText(toQt(text));
        state_.markStyle.selectAutomatic(MarkSelection::LocalSize, levelSize(),
                                         local_.localTemplate().size());
    });
}

void LocalTab::EditlocalSizeChange() {
    state_.runEvent([this] {
        // The mark changes only when sizeEditChanged returns true. The slider is not moved from
        // here, so typing 30000 leaves it where it was and the two controls cannot set each other
        // off in a loop.
        if (local_.localTemplate().sizeEditChanged(fromQt(EditlocalSize->text())))
            state_.markStyle.selectAutomatic(MarkSelection::LocalSize, levelSize(),
                                             local_.localTemplate().size());
    });
}

// Preview, freeze box and object ID

void LocalTab::ButtonlocalClick() {
    local_.showChanges();
}

bool LocalTab::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click arrives as a double click and flips
    // the box again, so it is a mouse-down as well.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // A filter sees the press before the widget can ignore it for being disabled, so the enabled
    // state is tested here.
    if (watched == CheckBoxlocalFreez && press && CheckBoxlocalFreez->isEnabled())
        freezMouseDown_();
    // The base class does not consume the event, so the box still receives the press and flips on
    // release.
    return QWidget::eventFilter(watched, event);
}

void LocalTab::CheckBoxlocalFreezMouseDown() {
    // The box has not flipped yet, so isChecked gives the state before the press: false when this
    // press is about to tick it. The button is updated afterwards because stepIdEnabled is asked
    // for the state freezeMouseDown leaves.
    local_.freezeMouseDown(CheckBoxlocalFreez->isChecked(), state_.tools.local);
    ButtonID->setEnabled(local_.stepIdEnabled());
}

void LocalTab::ButtonIDClick() {
    // The step is told whether the local tool is active, just as the freeze handling is.
    state_.runEvent([this] { local_.stepIdByOne(state_.tools.local); });
}

void LocalTab::Button21Click() {
    state_.runEvent([this] { local_.applyId(fromQt(Edit1->text())); });
}

void LocalTab::Button22Click() {
    // The paste writes through the session's document sink inside recordStep. Button23Click uses
    // the same step name but pastes for the random list instead of the selection.
    state_.recordStep("paste local", [this] { local_.pasteForSelection(state_.documentSink); });
}

// Random group

void LocalTab::ChlocalrandomgroupClick() {
    // The timer follows what the group reports after the call, not the tick box, so it runs only
    // while the group is really randomizing.
    local_.setRandomizing(Chlocalrandomgroup->isChecked());
    if (local_.group().randomizing())
        TimerlocalGroup->start();
    else
        TimerlocalGroup->stop();
}

void LocalTab::TimerlocalGroupTimer() {
    // Draws on the session's random source, not one of its own, so the ticks share its sequence
    // with whatever else uses it.
    local_.groupTick(state_.random);
}

void LocalTab::ButtonlocalADDClick() {
    local_.addToGroup();
}

void LocalTab::ButtonlocalDELClick() {
    local_.removeFromGroup();
}

void LocalTab::Button8Click() {
    // The timer is stopped directly because an already unticked box emits no toggled signal. With
    // a ticked box, setChecked runs ChlocalrandomgroupClick before returning, so randomizing has
    // been switched off by the time the group is cleared.
    TimerlocalGroup->stop();
    Chlocalrandomgroup->setChecked(false); // runs its clearing handling when it was ticked
    local_.clearGroup();
}

void LocalTab::Button23Click() {
    state_.recordStep("paste local", [this] { local_.pasteForRandomList(state_.documentSink); });
}

} // namespace mapwright
