/*
 * Lets the user choose a feature kind, a resource and a dust size, and keep a list of asteroids
 * for random choice. The handlers pass input to feature_ and then refresh the views from it,
 * through showList(), setMemoText() or the dust controls. The memo also feeds the other way:
 * readMemo() hands its text to feature_ before a kind or a resource click is handled.
 * showingLists_ marks a refill by the program, so that the selection handlers do not take it for
 * the user's choice.
 */
#include "window/RingTab.h"

#include "canvas/FeatureMark.h"
#include "session/MapSession.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/QtText.h"
#include "window/NameListModel.h"

#include "platform/TextFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace mapwright {

using namespace toolkit;
namespace {

// Gives -1 when nothing is selected, and the callers pass that on to select() as it is.
int selectedRow(const QListView* view) {
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QListView* listBox(const char* name, const QString& accessible, QWidget* parent, QRect place) {
    auto* view = named(new QListView(parent), name, place);
    view->setUniformItemSizes(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAccessibleName(accessible);
    return view;
}

} // namespace

RingTab::RingTab(MapSession& state, QWidget* parent)
    : QWidget(parent), state_(state), feature_(state.resourceFeature), bindings_(new EventBindings(this)) {
    TabSheetringADD = this;
    setObjectName("TabSheetringADD");

    resourcesModel_ = new NameListModel(feature_.resources(), this);
    ListBoxResource = listBox("ListBoxResource", "Resources", this, QRect(4, 4, 164, 300));
    ListBoxResource->setModel(resourcesModel_);
    // Connected after setModel(), because setting a model gives the view a new selection model; a
    // connection made earlier would listen to the old one.
    connect(ListBoxResource->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!showingLists_)
            feature_.resources().select(selectedRow(ListBoxResource));
    });
    ListBoxClicks* resourceClicks = ListBoxClicks::attach(ListBoxResource);
    bindings_->bind("ListBoxResourceClick", resourceClicks, &ListBoxClicks::clicked,
                    [this] { ListBoxResourceClick(); });
    bindings_->bind("ListBoxResourceDblClick", resourceClicks, &ListBoxClicks::doubleClicked,
                    [this] { ListBoxResourceDblClick(); });

    // Nothing in these two calls may tick a radio or otherwise run a handler that reads the memo,
    // because MemoResources is created only after them.
    makeKindControls();
    makeRandomControls();

    MemoResources = named(new QPlainTextEdit(this), "MemoResources", QRect(4, 310, 324, 266));
    MemoResources->setAccessibleName("Resource text");
    MemoResources->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void RingTab::makeKindControls() {
    GroupBoxResourceKind = named(new QGroupBox(this), "GroupBoxResourceKind", QRect(174, 0, 154, 92));
    GroupBoxResourceKind->setAccessibleName("Feature kind");
    auto radio = [this](const char* name, const QString& caption, int top) {
        auto* r = named(new QRadioButton(caption, GroupBoxResourceKind), name, QRect(8, top, 140, 17));
        // All four radios are filtered, but eventFilter() acts on three; the asteroid kind is
        // handled through toggled below.
        r->installEventFilter(this);
        return r;
    };
    RadioButtonRing = radio("RadioButtonRing", "ringADD", 8);
    RadioButtonDustCloud = radio("RadioButtonDustCloud", "addDustCloud", 28);
    RadioButtonPebble = radio("RadioButtonPebble", "addPeble", 48);
    RadioButtonaddAsteroid = radio("RadioButtonaddAsteroid", "addAsteroid", 68);
    // The ticked radio is read by the placement; a change by the keyboard ticks
    // another kind without the mouse-down handling, as the toolkit did.
    const std::pair<QRadioButton*, FeatureKind> kinds[] = {{RadioButtonRing, FeatureKind::Ring},
                                                           {RadioButtonDustCloud, FeatureKind::DustCloud},
                                                           {RadioButtonPebble, FeatureKind::Pebble},
                                                           {RadioButtonaddAsteroid, FeatureKind::Asteroid}};
    for (const auto& [button, kind] : kinds)
        connect(button, &QRadioButton::toggled, this, [this, kind](bool ticked) {
            // Ticking one radio unticks the one before it, which sends toggled too; only the newly
            // ticked one sets the kind.
            if (ticked)
                feature_.setTickedKind(kind);
        });
    // Its handler runs whenever it becomes ticked, by mouse or keyboard.
    const auto addAsteroidClick = bindings_->handlerFor("RadioButtonaddAsteroidClick", RadioButtonaddAsteroid,
                                                        [this] { RadioButtonaddAsteroidClick(); });
    // Connected after the loop above, so Qt runs it second: feature_ already has the ticked kind
    // when chooseKind() starts.
    connect(RadioButtonaddAsteroid, &QRadioButton::toggled, this, [addAsteroidClick](bool ticked) {
        if (ticked)
            addAsteroidClick();
    });
    ringMouseDown_ = bindings_->handlerFor("RadioButtonRingMouseDown", RadioButtonRing,
                                           [this] { RadioButtonRingMouseDown(); });
    dustCloudMouseDown_ = bindings_->handlerFor("RadioButtonDustCloudMouseDown", RadioButtonDustCloud,
                                                [this] { RadioButtonDustCloudMouseDown(); });
    pebbleMouseDown_ = bindings_->handlerFor("RadioButtonPebbleMouseDown", RadioButtonPebble,
                                             [this] { RadioButtonPebbleMouseDown(); });

    auto* label = new QLabel("dust size", this);
    label->setGeometry(174, 98, 50, 13);
    EditdustSize = named(new QLineEdit("10000", this), "EditdustSize", QRect(228, 94, 100, 21));
    EditdustSize->setAccessibleName("dust size");
    TrackBardustSize = named(new QSlider(Qt::Horizontal, this), "TrackBardustSize", QRect(174, 118, 154, 22));
    TrackBardustSize->setAccessibleName("dust size");
    TrackBardustSize->setRange(ResourceFeature::kDustMinimum, ResourceFeature::kDustMaximum);
    TrackBardustSize->setPageStep(1000);
    TrackBardustSize->setValue(feature_.dustSize());
    bindings_->bind("EditdustSizeChange", EditdustSize, &QLineEdit::textChanged,
                    [this] { EditdustSizeChange(); });
    bindings_->bind("TrackBardustSizeChange", TrackBardustSize, &QSlider::valueChanged,
                    [this] { TrackBardustSizeChange(); });
}

void RingTab::makeRandomControls() {
    CheckBoxasteroidRandom =
        named(new QCheckBox("randomize selection", this), "CheckBoxasteroidRandom", QRect(174, 146, 154, 17));
    bindings_->bind("CheckBoxasteroidRandomClick", CheckBoxasteroidRandom, &QCheckBox::toggled,
                    [this] { CheckBoxasteroidRandomClick(); });

    Button25 = named(new QPushButton("Clr", this), "Button25", QRect(174, 166, 40, 23));
    Button26 = named(new QPushButton(">>", this), "Button26", QRect(218, 166, 40, 23));
    Button27 = named(new QPushButton("<<", this), "Button27", QRect(262, 166, 40, 23));
    bindings_->bind("Button25Click", Button25, &QPushButton::clicked, [this] { Button25Click(); });
    bindings_->bind("Button26Click", Button26, &QPushButton::clicked, [this] { Button26Click(); });
    bindings_->bind("Button27Click", Button27, &QPushButton::clicked, [this] { Button27Click(); });

    randomModel_ = new NameListModel(feature_.randomList(), this);
    ListBoxasteroidRandom =
        listBox("ListBoxasteroidRandom", "Random asteroids", this, QRect(174, 192, 154, 112));
    ListBoxasteroidRandom->setModel(randomModel_);
    ListBoxClicks::attach(ListBoxasteroidRandom); // its entries are chosen by the left button only
    connect(ListBoxasteroidRandom->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!showingLists_)
            feature_.randomList().select(selectedRow(ListBoxasteroidRandom));
    });

    TimerAsteroidRandom = new QTimer(this);
    TimerAsteroidRandom->setObjectName("TimerAsteroidRandom");
    TimerAsteroidRandom->setInterval(10);
    bindings_->bind("TimerAsteroidRandomTimer", TimerAsteroidRandom, &QTimer::timeout,
                    [this] { TimerAsteroidRandomTimer(); });
}

std::int32_t RingTab::levelSize() const {
    return state_.derived.levelSizeNumber;
}

// The user can edit the memo between events, so its text is taken over at the moment it is needed
// instead of on each change.
void RingTab::readMemo() {
    feature_.setMemoLines(platform::splitLines(memoText(MemoResources)));
}

// Shows a list again after feature_ has worked on it. The model must be the one made for this
// list, as the row is looked up in one and selected in the other.
void RingTab::showList(QListView* view, NameListModel* model, const NameList& list) {
    // Selecting the row below sends selectionChanged, which would otherwise write the view's
    // selection back into the list being shown.
    showingLists_ = true;
    model->reset();
    if (list.hasSelection())
        view->setCurrentIndex(model->index(list.selectedIndex()));
    showingLists_ = false;
}

bool RingTab::eventFilter(QObject* watched, QEvent* event) {
    // A second press arrives as a double click; it is a press all the same.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press) {
        if (watched == RadioButtonRing)
            ringMouseDown_();
        else if (watched == RadioButtonDustCloud)
            dustCloudMouseDown_();
        else if (watched == RadioButtonPebble)
            pebbleMouseDown_();
    }
    return QWidget::eventFilter(watched, event);
}

// Kinds

void RingTab::chooseKind(FeatureKind kind, QRadioButton* radio) {
    // Runs on each press of the first three radios, even one already ticked, which chooses the
    // kind again; the asteroid kind gets here only when its radio becomes ticked.
    state_.runEvent([&] {
        readMemo();
        feature_.chooseKind(kind, state_.log);
        // A press is seen before the radio would tick itself, so it is ticked here. The asteroid
        // radio is ticked already, so this sends no signal and does not start the handler again.
        radio->setChecked(true);
        showList(ListBoxResource, resourcesModel_, feature_.resources());
        // The ringAdd tool goes off with a choice of kind; a click on a resource, in
        // ListBoxResourceClick(), puts it on again.
        state_.tools.ringAdd = false;
        // When featureMark() gives nothing for the kind, the mark style stays as it is.
        if (const auto mark = featureMark(kind))
            state_.markStyle.selectAutomatic(*mark, levelSize(), feature_.dustSize());
        emit toolsChanged();
    });
}

void RingTab::RadioButtonRingMouseDown() {
    chooseKind(FeatureKind::Ring, RadioButtonRing);
}
void RingTab::RadioButtonDustCloudMouseDown() {
    chooseKind(FeatureKind::DustCloud, RadioButtonDustCloud);
}
void RingTab::RadioButtonPebbleMouseDown() {
    chooseKind(FeatureKind::Pebble, RadioButtonPebble);
}
void RingTab::RadioButtonaddAsteroidClick() {
    chooseKind(FeatureKind::Asteroid, RadioButtonaddAsteroid);
}

// Resource list

void RingTab::ListBoxResourceClick() {
    state_.runEvent([&] {
        // Replaces the whole set of tools, while chooseKind() clears just the one flag.
        state_.tools = PlacementTools::only(&PlacementTools::ringAdd);
        emit toolsChanged();
        readMemo();
        const std::vector<std::string> before = feature_.memoLines();
        feature_.resourceClicked(&state_.log);
        // The memo is rewritten only when the click changed the lines, so text the user typed is
        // not set again for nothing.
        if (feature_.memoLines() != before)
            setMemoText(MemoResources, platform::joinLines(feature_.memoLines(), platform::FinalBreak::Yes));
    });
}

void RingTab::ListBoxResourceDblClick() {
    feature_.resourceDoubleClicked();
    showList(ListBoxasteroidRandom, randomModel_, feature_.randomList());
}

// Dust size

void RingTab::TrackBardustSizeChange() {
    state_.runEvent([&] {
        EditdustSize->setText(toQt(feature_.dustSliderMoved(TrackBardustSize->value())));
        // Comes after dustSliderMoved(), so the mark gets the new size. Moving the slider switches
        // the marks to the dust cloud whichever kind is ticked.
        state_.markStyle.selectAutomatic(MarkSelection::DustCloud, levelSize(), feature_.dustSize());
    });
}

// The edit and the slider drive each other. If the slider stands at 10000 and the typed text gives
// position 12000, setValue() runs TrackBardustSizeChange(), which writes the edit and, if that
// alters the text, comes back here. Once the position equals the slider's value, the exchange
// ends.
void RingTab::EditdustSizeChange() {
    state_.runEvent([&] {
        const ResourceFeature::DustEdit edit = feature_.dustEditChanged(fromQt(EditdustSize->text()));
        // Only a slider that moves writes its value back; otherwise the typed text stays.
        if (TrackBardustSize->value() != edit.position)
            TrackBardustSize->setValue(edit.position);
    });
}

// Random asteroid list

void RingTab::CheckBoxasteroidRandomClick() {
    feature_.setRandomizing(CheckBoxasteroidRandom->isChecked());
    // The timer follows what feature_ reports after the change, not the tick itself.
    if (feature_.randomizing())
        TimerAsteroidRandom->start();
    else
        TimerAsteroidRandom->stop();
}

// A false from randomTick() ends the run: unticking the box goes through
// CheckBoxasteroidRandomClick(), and stopping a timer that has already stopped does nothing.
void RingTab::TimerAsteroidRandomTimer() {
    if (feature_.randomTick())
        return;
    CheckBoxasteroidRandom->setChecked(false); // runs its clearing handling
    TimerAsteroidRandom->stop();
}

// Like the two buttons after it, works on the list in feature_ first and then shows it again,
// since showList() is what resets the model.
void RingTab::Button25Click() {
    feature_.clearRandom();
    showList(ListBoxasteroidRandom, randomModel_, feature_.randomList());
}

void RingTab::Button26Click() {
    feature_.addToRandom();
    showList(ListBoxasteroidRandom, randomModel_, feature_.randomList());
}

void RingTab::Button27Click() {
    feature_.removeFromRandom();
    showList(ListBoxasteroidRandom, randomModel_, feature_.randomList());
}

} // namespace mapwright
