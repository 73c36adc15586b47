#include "window/MapPanel.h"

#include "canvas/MapCoordinates.h"
#include "canvas/PointerMove.h"
#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"
#include "window/AxisPicture.h"
#include "window/MapImage.h"
#include "window/RightColumn.h"
#include "window/WhiteCaption.h"

#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace mapwright {

using namespace toolkit;

namespace {

void setTextColour(QLabel* label, ColourInt colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    label->setPalette(pal);
}

} // namespace

MapPanel::MapPanel(MapSession& state, QWidget* parent)
    : QWidget(parent), state_(state), bindings_(new EventBindings(this)) {
    PanelOsaXY = this;
    setObjectName("PanelOsaXY");
    setAccessibleName("Map panel");
    setGeometry(336, 25, 840, 608);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    MapCanvas& canvas = state_.canvas;
    canvas.setPicture(axisPicture());
    // The slider's designed range, until start-up knows the level size.
    canvas.height.setRange(0, 10);
    Osa = new MapImage(canvas.picture, state_.mapView, this);
    Osa->setObjectName("Osa");
    Osa->setAccessibleName("Map");
    keepPictureInPlace();
    Osa->mouseMoved =
        bindings_->handlerFor("OsaMouseMove", Osa, [this](QPoint pixel) { OsaMouseMove(pixel); });

    TrackBarZ = new QSlider(Qt::Vertical, this);
    TrackBarZ->setObjectName("TrackBarZ");
    TrackBarZ->setAccessibleName("Height");
    TrackBarZ->setGeometry(16, 0, 45, 601);
    // The top end is the minimum, the highest level; the keys move toward it with Up.
    TrackBarZ->setInvertedAppearance(true);
    TrackBarZ->setInvertedControls(true);
    TrackBarZ->setPageStep(2);
    TrackBarZ->setFocusPolicy(Qt::StrongFocus);
    TrackBarZ->installEventFilter(this);
    trackBarZKeyDown_ = bindings_->handlerFor("TrackBarZKeyDown", TrackBarZ,
                                              [this](int key) { return TrackBarZKeyDown(key); });
    TrackBarZ->setRange(canvas.height.minimum(), canvas.height.maximum());
    bindings_->bind("TrackBarZChange", TrackBarZ, &QSlider::valueChanged, [this] { TrackBarZChange(); });
    // Whatever moves the core's slider (keys, timers, reset, a new range) moves this one.
    canvas.height.onChange = [this] {
        if (movingCore_)
            return;
        {
            const QSignalBlocker quiet(TrackBarZ);
            TrackBarZ->setRange(state_.canvas.height.minimum(), state_.canvas.height.maximum());
            TrackBarZ->setValue(state_.canvas.height.position());
        }
        TrackBarZChange();
    };

    auto label = [this](const char* name, const QString& text, QRect place) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(place);
        setWhiteCaption(l);
        return l;
    };
    LabelUpper = label("LabelUpper", "Upper level", QRect(64, 2, 100, 14));
    LabelLower = label("LabelLower", "Lower level", QRect(64, 585, 100, 14));
    LabelPosition = label("LabelPosition", "", QRect(64, 40, 176, 14));
    LabelPosition->setAccessibleName("Map position");
    LabelKeys = label("LabelKeys", "status", QRect(64, 64, 176, 20));
    LabelKeys->setFont(QFont("Microsoft Sans Serif", 10));
    setTextColour(LabelKeys, 0x808080);

    auto button = [this](const char* name, const QString& caption, QRect place) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };
    Button19 = button("Button19", "STOP", QRect(64, 100, 75, 25));
    ButtonZreset = button("ButtonZreset", "Reset to 0", QRect(144, 100, 75, 25));
    bindings_->bind("Button19Click", Button19, &QPushButton::clicked, [this] { Button19Click(); });
    bindings_->bind("ButtonZresetClick", ButtonZreset, &QPushButton::clicked,
                    [this] { ButtonZresetClick(); });

    LabelOffset = label("LabelOffset", "offset", QRect(64, 140, 100, 14));
    Zoffset = new QLineEdit("3000", this);
    Zoffset->setObjectName("Zoffset");
    Zoffset->setAccessibleName("offset");
    Zoffset->setGeometry(64, 156, 75, 21);

    auto checkBox = [this](const char* name, const QString& caption, QRect place) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setGeometry(place);
        setWhiteCaption(c);
        return c;
    };
    Checkoffset = checkBox("Checkoffset", "Enable offset", QRect(64, 184, 150, 17));
    CheckBoxx10 = checkBox("CheckBoxx10", "Size x 10 ", QRect(64, 208, 150, 17));
    bindings_->bind("CheckoffsetClick", Checkoffset, &QCheckBox::toggled, [this] { CheckoffsetClick(); });
    bindings_->bind("CheckBoxx10Click", CheckBoxx10, &QCheckBox::toggled, [this] { CheckBoxx10Click(); });

    Button20 = button("Button20", "print to LOG keyboard shortcuts", QRect(64, 236, 176, 25));
    bindings_->bind("Button20Click", Button20, &QPushButton::clicked, [this] { Button20Click(); });

    auto timer = [this](const char* name, int interval, const char* handler, void (MapPanel::*tick)()) {
        auto* t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(interval);
        bindings_->bind(handler, t, &QTimer::timeout, [this, tick] { (this->*tick)(); });
        return t;
    };
    TimerSys = timer("TimerSys", 500, "TimerSysTimer", &MapPanel::TimerSysTimer);
    TimerZoffset = timer("TimerZoffset", 10, "TimerZoffsetTimer", &MapPanel::TimerZoffsetTimer);
    TimerZslowup = timer("TimerZslowup", 100, "TimerZslowupTimer", &MapPanel::TimerZslowupTimer);
    TimerZslowdown = timer("TimerZslowdown", 100, "TimerZslowdownTimer", &MapPanel::TimerZslowdownTimer);
    TimerSys->start();
}

// The height control outlives the panel inside the form's state.
MapPanel::~MapPanel() {
    state_.canvas.height.onChange = nullptr;
}

void MapPanel::connectRegions(const std::array<QLabel*, 4>& statusPanels, RightColumn& rightColumn) {
    statusPanels_ = statusPanels;
    rightColumn_ = &rightColumn;
}

void MapPanel::setHeightRange(std::int32_t levelSize) {
    state_.canvas.height.setLevelSize(levelSize);
    const QSignalBlocker quiet(TrackBarZ);
    TrackBarZ->setRange(state_.canvas.height.minimum(), state_.canvas.height.maximum());
    TrackBarZ->setValue(state_.canvas.height.position());
}

PixelPosition MapPanel::pointerPixel() const {
    const QPoint at = Osa->mapFromGlobal(QCursor::pos());
    return pictureIndex(state_.mapView, {double(at.x()), double(at.y())});
}

void MapPanel::keepPictureInPlace() {
    Osa->setGeometry(240, 0, 600, 600);
}

void MapPanel::refreshPicture() {
    Osa->update();
}

void MapPanel::OsaMouseMove(QPoint at) {
    TrackBarZ->setFocus(Qt::MouseFocusReason);
    PointerMoveInput input;
    input.pixel = {at.x(), at.y()};
    input.width = Osa->width();
    input.height = Osa->height();
    input.levelSize = state_.derived.levelSizeNumber;
    input.x10 = CheckBoxx10->isChecked();
    input.view = &state_.mapView;
    if (rightColumn_) {
        input.autoSize = rightColumn_->autoSize();
        input.sizeSlider = rightColumn_->sizeSlider();
    }
    const PointerMoveTexts texts =
        pointerMoved(input, state_.mapPosition, state_.canvas.pixel, state_.markStyle);
    LabelPosition->setText(toQt(texts.position));
    if (statusPanels_[0]) {
        statusPanels_[0]->setText(toQt(texts.position));
        statusPanels_[2]->setText(toQt(texts.pixel));
        statusPanels_[3]->setText(toQt(texts.brushSize));
    }
}

void MapPanel::appendLog(const std::string& line) {
    state_.log.add(line);
}

void MapPanel::clearLog() {
    state_.log.clear();
}

void MapPanel::CheckBoxx10Click() {
    state_.canvas.height.setX10(CheckBoxx10->isChecked());
}

void MapPanel::TrackBarZChange() {
    // A drag of the slider moves the core's slider as well.
    movingCore_ = true;
    state_.canvas.height.setPosition(TrackBarZ->value());
    movingCore_ = false;
    showPositionTexts();
}

void MapPanel::showPositionTexts() {
    LabelPosition->setText(toQt(positionLabelText(state_.mapPosition)));
    if (statusPanels_[0])
        statusPanels_[0]->setText(toQt(positionText(state_.mapPosition)));
}

bool MapPanel::TrackBarZKeyDown(int key) {
    const auto result = state_.canvas.height.pressKey(key);
    if (result == HeightControl::KeyResult::ToggleOffset)
        Checkoffset->toggle();
    mirrorTimers();
    return result != HeightControl::KeyResult::NotOurs;
}

void MapPanel::ButtonZresetClick() {
    state_.canvas.height.reset();
    showPositionTexts();
}

void MapPanel::CheckoffsetClick() {
    state_.canvas.height.setOffsetEnabled(Checkoffset->isChecked());
    mirrorTimers();
}

void MapPanel::TimerZoffsetTimer() {
    state_.runEvent([&] {
        if (auto line = state_.canvas.height.offsetTick(fromQt(Zoffset->text()), state_.random))
            appendLog(*line);
    });
}

void MapPanel::TimerZslowupTimer() {
    state_.canvas.height.slowRiseTick();
}

void MapPanel::TimerZslowdownTimer() {
    state_.canvas.height.slowFallTick();
}

void MapPanel::Button19Click() {
    state_.canvas.height.stop();
    mirrorTimers();
}

void MapPanel::Button20Click() {
    clearLog();
    for (const std::string& line : keyboardShortcutLines())
        appendLog(line);
}

void MapPanel::TimerSysTimer() {
    // The ID text and the local tab's ID label are refreshed first.
    state_.localObjects.refresh();
    const KeyboardStatus status = keyboardStatus(TrackBarZ->hasFocus());
    LabelKeys->setText(toQt(status.text));
    setTextColour(LabelKeys, status.colour);
}

void MapPanel::mirrorTimers() {
    const HeightControl& height = state_.canvas.height;
    auto run = [](QTimer* timer, bool running) {
        if (running && !timer->isActive())
            timer->start();
        else if (!running)
            timer->stop();
    };
    run(TimerZslowup, height.slowRising());
    run(TimerZslowdown, height.slowFalling());
    run(TimerZoffset, height.offsetEnabled());
}

bool MapPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TrackBarZ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The height shortcuts are ours; other keys move the slider as usual.
        if (trackBarZKeyDown_(key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mapwright
