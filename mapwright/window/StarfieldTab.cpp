/*
 * Places stars on the map one at a time, on a timer or as a whole ring, and collects their script
 * statements in a memo that can be saved as a script. Each path needs a type selected in the star
 * list, reads its options from the right column and map panel, lets a StarField do the placing,
 * then appends the statement and shows the mark. connectRegions must come before the first star,
 * as those options are read through its pointers. A ring runs inside one event and handles window
 * events itself, which is how "stop" reaches it.
 */
#include "window/StarfieldTab.h"

#include "canvas/MapCoordinates.h"
#include "canvas/StarScript.h"
#include "document/StartUp.h"
#include "session/MapSession.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/LineMemo.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/QtText.h"
#include "window/ControlMirror.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/NameListModel.h"
#include "window/RightColumn.h"

#include "platform/TextFile.h"
#include "platform/WholeNumber.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace mapwright {

using namespace toolkit;
namespace {

// A ring shows its stars and answers the window this often.
constexpr qint64 kRingEventsMs = 50;

} // namespace

StarfieldTab::StarfieldTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {}

void StarfieldTab::build() {
    ListBoxStars = new QListView(this);
    ListBoxStars->setObjectName("ListBoxStars");
    ListBoxStars->setAccessibleName("Star list");
    ListBoxStars->setToolTip("double click will add local script");
    ListBoxStars->setGeometry(4, 4, 160, 226);
    ListBoxStars->setModel(new NameListModel(state_.stars, ListBoxStars));
    mirrorChoice(ListBoxStars, [this](int row) { state_.stars.select(row); });

    const int left = 170, width = 156;
    Button18 = button("load form starfield.dat", "Button18", this, QRect(left, 4, width, 23));
    Button15 = button("load from custom_items.dat", "Button15", this, QRect(left, 30, width, 23));
    LabelGen = new QLabel("Number of stars", this);
    LabelGen->setObjectName("LabelGen");
    LabelGen->setGeometry(left, 60, 90, 21);
    EditGen = edit("50", "EditGen", "Number of stars", this, QRect(left + 92, 60, width - 92, 21));
    LabelGen->setBuddy(EditGen);
    Buttonstar = button("add one outer star", "Buttonstar", this, QRect(left, 86, width, 23));
    Button17 = button("add one inner star", "Button17", this, QRect(left, 112, width, 23));
    Button12 = button("generate outer ring", "Button12", this, QRect(left, 138, width, 23));
    Button13 = button("generate inner ring", "Button13", this, QRect(left, 164, width, 23));
    Button10 = button("start", "Button10", this, QRect(left, 190, width / 2 - 2, 23));
    Button11 = button("stop", "Button11", this, QRect(left + width / 2 + 2, 190, width / 2 - 2, 23));

    EditStarFile = edit("starfield", "EditStarFile", "Script name", this, QRect(4, 236, 160, 21));
    Button14 = button("save as script", "Button14", this, QRect(left, 235, 75, 23));
    Button16 = button("clear", "Button16", this, QRect(left + 81, 235, 75, 23));

    MemoStar = new LineMemo(this);
    MemoStar->setObjectName("MemoStar");
    MemoStar->setAccessibleName("Star script");
    MemoStar->setGeometry(4, 264, 322, 290);

    // Only prepared here; Button10Click starts it, and each tick tries to place one star, about 10
    // ms apart at the fastest.
    TimerStar = new QTimer(this);
    TimerStar->setObjectName("TimerStar");
    TimerStar->setInterval(10);

    bindings_->bind("ButtonstarClick", Buttonstar, &QPushButton::clicked, [this] { ButtonstarClick(); });
    bindings_->bind("Button17Click", Button17, &QPushButton::clicked, [this] { Button17Click(); });
    bindings_->bind("Button12Click", Button12, &QPushButton::clicked, [this] { Button12Click(); });
    bindings_->bind("Button13Click", Button13, &QPushButton::clicked, [this] { Button13Click(); });
    bindings_->bind("Button10Click", Button10, &QPushButton::clicked, [this] { Button10Click(); });
    bindings_->bind("Button11Click", Button11, &QPushButton::clicked, [this] { Button11Click(); });
    bindings_->bind("TimerStarTimer", TimerStar, &QTimer::timeout, [this] { TimerStarTimer(); });
    bindings_->bind("Button14Click", Button14, &QPushButton::clicked, [this] { Button14Click(); });
    bindings_->bind("Button15Click", Button15, &QPushButton::clicked, [this] { Button15Click(); });
    bindings_->bind("Button16Click", Button16, &QPushButton::clicked, [this] { Button16Click(); });
    bindings_->bind("Button18Click", Button18, &QPushButton::clicked, [this] { Button18Click(); });
    bindings_->bind("ListBoxStarsDblClick", ListBoxClicks::attach(ListBoxStars),
                    &ListBoxClicks::doubleClicked, [this] { ListBoxStarsDblClick(); });
    // Editing the count drops the parsed value, so the next call of starCount, even from a running
    // ring, reads the new text.
    connect(EditGen, &QLineEdit::textChanged, this, [this] { starCount_.reset(); });
}

void StarfieldTab::connectRegions(const std::array<QLabel*, 4>& statusPanels, RightColumn& rightColumn,
                                  MapPanel& mapPanel) {
    statusPanels_ = statusPanels;
    rightColumn_ = &rightColumn;
    mapPanel_ = &mapPanel;
}

std::optional<std::string> StarfieldTab::selectedType() const {
    if (!state_.stars.hasSelection())
        return std::nullopt;
    return state_.stars.selectedText();
}

// ring calls this once before its first star, so a box or slider changed while it runs is not read
// here until the next ring.
StarOptions StarfieldTab::starOptions() const {
    StarOptions options;
    options.levelSize = state_.derived.levelSizeNumber;
    options.painting = rightColumn_->CheckBoxPaint->isChecked();
    options.autoColour = rightColumn_->CheckBoxAutoColor->isChecked();
    options.autoSize = rightColumn_->autoSize();
    options.sizeSlider = rightColumn_->sizeSlider();
    options.pictureWidth = mapPanel_->Osa->width();
    options.pictureHeight = mapPanel_->Osa->height();
    return options;
}

void StarfieldTab::showBrushSize(const std::string& text) {
    if (statusPanels_[3])
        statusPanels_[3]->setText(toQt(text));
}

// ring calls this once per batch, for the last mark only, which spares a picture refresh per star.
void StarfieldTab::showMark(const PixelPosition& pixel) {
    if (statusPanels_[2])
        statusPanels_[2]->setText(toQt(pixelText(pixel)));
    mapPanel_->refreshPicture();
}

// Makes a StarField for this one star. Without a selected type nothing happens, so a running timer
// simply places nothing until one is picked.
void StarfieldTab::oneStar(StarBand band, bool timerTick) {
    const std::optional<std::string> type = selectedType();
    if (!type)
        return;
    state_.runEvent([&] {
        StarOptions options = starOptions();
        // The timer's ticks are one run: what they tell, they tell once.
        options.toldNoMarks = timerTick && timerToldNoMarks_;
        StarField field(state_.starSigns, state_.random, state_.markStyle, state_.canvas,
                        state_.localObjects.localTemplate(), state_.idCounter, state_.log, options);
        showBrushSize(field.begin());
        const Star star = field.step(band, *type);
        // A new StarField is made each tick, so the tab carries the flag between them: once a tick
        // has told of no marks, the next one starts with toldNoMarks already true.
        if (timerTick)
            timerToldNoMarks_ = field.toldNoMarks();
        MemoStar->appendPlainText(toQt(star.statement));
        if (star.mark)
            showMark(*star.mark);
    });
}

// The text is parsed once and kept, since a ring takes this as a callback and may ask often; the
// textChanged handler empties the cache.
std::int32_t StarfieldTab::starCount() {
    if (!starCount_)
        starCount_ = platform::parseInt(fromQt(EditGen->text()));
    return *starCount_;
}

void StarfieldTab::ring(StarBand band) {
    const std::optional<std::string> type = selectedType();
    // A ring already running goes on; the events between its batches may press a ring button again.
    if (!type || ringRunning_)
        return;
    // Set before any events can be handled, so a nested call of ring returns at the test above.
    // stopRing_ is cleared so that an earlier press of "stop" does not end this ring.
    ringRunning_ = true;
    stopRing_ = false;
    std::optional<PixelPosition> lastMark;
    state_.runEvent([&] {
        StarField field(state_.starSigns, state_.random, state_.markStyle, state_.canvas,
                        state_.localObjects.localTemplate(), state_.idCounter, state_.log, starOptions());
        showBrushSize(field.begin());
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        unsigned sinceLook = 0;
        const auto showLastMark = [&] {
            if (lastMark)
                showMark(*lastMark);
            lastMark.reset();
        };
        // Runs after each star; true goes on and false ends the ring. The clock is read only at
        // each 256th star, and events are handled only when 50 ms have passed. If 256 stars take
        // 20 ms, the looks at 20 and 40 ms do nothing and the one at 60 ms, after star 768,
        // handles events.
        const auto placed = [&](const Star& star) {
            MemoStar->appendLine(star.statement);
            if (star.mark)
                lastMark = star.mark;
            // The window stays responsive: "stop", a smaller count or closing the window end the ring.
            // Only the events handled here can do that, so the ring looks after handling them.
            if (++sinceLook == 256) {
                sinceLook = 0;
                if (sinceEvents.elapsed() >= kRingEventsMs) {
                    showLastMark();
                    QCoreApplication::processEvents();
                    sinceEvents.restart();
                    // Button11Click may have set stopRing_ during processEvents, and a closed
                    // window is no longer visible.
                    return !stopRing_ && window()->isVisible();
                }
            }
            return true;
        };
        try {
            field.ring(
                band, *type, [this] { return starCount(); }, placed);
        } catch (...) {
            showLastMark(); // the stars placed before the count failed stay
            throw;
        }
        // The final stars may not fill a batch, so their last mark can still be waiting here.
        showLastMark();
    });
    ringRunning_ = false;
}

void StarfieldTab::ButtonstarClick() {
    oneStar(StarBand::Outer);
}
void StarfieldTab::Button17Click() {
    oneStar(StarBand::Inner);
}
void StarfieldTab::Button12Click() {
    ring(StarBand::Outer);
}
void StarfieldTab::Button13Click() {
    // The inner ring has a band value of its own; the single inner star uses Inner. Outer serves
    // both outer buttons and the timer.
    ring(StarBand::InnerRing);
}
void StarfieldTab::Button10Click() {
    // Pressing "start" again while the timer runs keeps the flag, as the ticks still count as one
    // run.
    if (!TimerStar->isActive())
        timerToldNoMarks_ = false;
    TimerStar->start();
}

void StarfieldTab::Button11Click() {
    TimerStar->stop();
    // Matters only when the click is handled inside a ring's processEvents; ring clears the flag
    // when it starts.
    stopRing_ = true;
}

void StarfieldTab::TimerStarTimer() {
    oneStar(StarBand::Outer, true);
}

void StarfieldTab::Button14Click() {
    // The result of the save is handed to scripts.list, so if saving throws, the session's list is
    // not touched.
    state_.runEvent(
        [&] { state_.scripts.list(saveStarScript(fileNameFromQt(EditStarFile->text()), MemoStar->lines())); });
}

void StarfieldTab::loadTypes(const char* fileName) {
    state_.runEvent([&] {
        // When no types come back, the star list keeps what it shows.
        if (auto types = loadStarTypes(fileName))
            state_.stars.show(std::move(*types));
    });
}

void StarfieldTab::Button15Click() {
    loadTypes("custom_items.dat");
}
void StarfieldTab::Button16Click() {
    MemoStar->clear();
}
void StarfieldTab::Button18Click() {
    loadTypes(kStarList);
}

void StarfieldTab::ListBoxStarsDblClick() {
    const std::optional<std::string> type = selectedType();
    if (!type)
        return;
    // Adds only a definition to the memo and places no star. It draws on the same idCounter that
    // placed stars use.
    const std::string definition =
        starLocalDefinition(*type, state_.localObjects.localTemplate(), state_.idCounter);
    MemoStar->appendPlainText(toQt(definition));
}

} // namespace mapwright
