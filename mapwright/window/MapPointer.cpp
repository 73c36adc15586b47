#include "window/MapPointer.h"

#include "canvas/MapCoordinates.h"
#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/ObjectLayer.h"
#include "window/WhiteCaption.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace mapwright {

namespace {

// Each wheel notch zooms by the square root of two: two notches double.
constexpr double kNotch = 1.4142135623730951;
// A press and release closer than this are a click, not a drag.
constexpr int kDragStart = 3;

ViewPoint viewPoint(QPoint at) { return {double(at.x()), double(at.y())}; }

} // namespace

MapPointer::MapPointer(MapSession& state, MapPanel& panel, ObjectLayer& layer)
    : QObject(&panel), state_(state), panel_(panel), watchedPicture_(panel.Osa), watchedHeight_(panel.TrackBarZ),
      layer_(layer), bindings_(new toolkit::EventBindings(this)) {
    setObjectName("MapPointer");
    CheckBoxSelect = new QCheckBox("Select", &panel);
    CheckBoxSelect->setObjectName("CheckBoxSelect");
    CheckBoxSelect->setToolTip("Click an object to pick its row instead of placing; drag it to move it; "
                               "Delete removes the picked rows");
    CheckBoxSelect->setGeometry(64, 296, 150, 17);
    setWhiteCaption(CheckBoxSelect);
    bindings_->bind("CheckBoxSelectClick", CheckBoxSelect, &QCheckBox::toggled, [this] { CheckBoxSelectClick(); });

    LabelZoom = new QLabel(&panel);
    LabelZoom->setObjectName("LabelZoom");
    LabelZoom->setAccessibleName("Zoom");
    LabelZoom->setToolTip("Wheel over the map: zoom; Ctrl + drag: pan; Ctrl+0: back to 1x");
    LabelZoom->setGeometry(64, 340, 170, 14);
    setWhiteCaption(LabelZoom);
    showZoom();

    watchedPicture_->installEventFilter(this);
    watchedHeight_->installEventFilter(this);
}

bool MapPointer::selecting() const { return CheckBoxSelect->isChecked(); }

void MapPointer::CheckBoxSelectClick() {
    grabbed_.reset();
    dragging_ = false;
    dragOffset_ = {};
    panel_.Osa->setCursor(selecting() ? Qt::ArrowCursor : Qt::CrossCursor);
}

void MapPointer::showZoom() {
    const double zoom = state_.mapView.zoom();
    LabelZoom->setText(QString("Zoom %1x").arg(zoom, 0, 'g', 3));
}

void MapPointer::repaint() {
    showZoom();
    panel_.Osa->update();
    if (viewChanged)
        viewChanged();
}

void MapPointer::OsaMouseWheel(QPoint at, int steps) {
    MapView& view = state_.mapView;
    view.zoomAbout(viewPoint(at), view.zoom() * std::pow(kNotch, steps));
    // Nothing in between whole steps: 1x stays exactly 1x.
    if (std::abs(view.zoom() - 1.0) < 1e-9)
        view.reset();
    repaint();
    // The pointer now stands over another place.
    panel_.OsaMouseMove(at);
}

void MapPointer::OsaZoomResetKey() {
    state_.mapView.reset();
    repaint();
}

void MapPointer::OsaDeleteKey() {
    layer_.deleteSelected();
}

bool MapPointer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedPicture_) {
        if (mouseEvent(event))
            return true;
    } else if (watched == watchedHeight_ && keyEvent(event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool MapPointer::keyEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Space and Home stay the height slider's keys at any zoom; Ctrl+0 is no height key.
    if (key->key() == Qt::Key_0 && key->modifiers() == Qt::ControlModifier) {
        OsaZoomResetKey();
        return true;
    }
    if (!panel_.Osa->underMouse())
        return false;
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        OsaDeleteKey();
        return true;
    }
    return false;
}

bool MapPointer::mouseEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int steps = wheel->angleDelta().y() / 120;
        if (steps != 0)
            OsaMouseWheel(wheel->position().toPoint(), steps);
        return true;
    }
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto object = layer_.objectAt(viewPoint(help->pos())))
            QToolTip::showText(help->globalPos(), layer_.toolTip(*object), panel_.Osa);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // Ctrl is no key of the height control and no placement reads it: a
        // drag with it held only moves the view, whatever the button.
        if (panFrom_ || mouse->modifiers().testFlag(Qt::ControlModifier)) {
            if (!panFrom_) {
                panFrom_ = at;
                panButton_ = mouse->button();
            }
            return true;
        }
        if (!selecting())
            return false;
        grabbed_.reset();
        dragging_ = false;
        toldFixed_ = false;
        dragOffset_ = {};
        if (mouse->button() == Qt::LeftButton)
            if (const auto object = layer_.objectAt(viewPoint(at))) {
                // A press on an object already picked keeps the rows picked with it, so they move together.
                if (!layer_.placed().highlighted(*object))
                    layer_.select(*object);
                grabbed_ = object;
                pressedAt_ = at;
            }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (panFrom_) {
            state_.mapView.panBy(at.x() - panFrom_->x(), at.y() - panFrom_->y());
            panFrom_ = at;
            repaint();
        } else if (grabbed_ && (dragging_ || (at - pressedAt_).manhattanLength() >= kDragStart)) {
            const std::string why = layer_.placed().whyFixed(*grabbed_);
            if (!why.empty()) {
                if (!toldFixed_ && notice)
                    notice(why);
                toldFixed_ = true;
                return false;
            }
            // The grabbed object keeps its place under the pointer, the picked ones with it.
            dragging_ = true;
            dragOffset_ = {double(at.x() - pressedAt_.x()), double(at.y() - pressedAt_.y())};
            panel_.Osa->update();
        }
        return false; // the position texts follow the pointer as ever
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (panFrom_) {
            if (mouse->button() == panButton_)
                panFrom_.reset();
            return true;
        }
        if (!selecting())
            return false;
        if (grabbed_ && dragging_) {
            // The object moves by the pointer's step, each end worked out as a click there would place.
            const std::int32_t size = state_.derived.levelSizeNumber;
            const bool x10 = panel_.CheckBoxx10->isChecked();
            const MapPosition from = state_.mapView.levelAt(viewPoint(pressedAt_), size, x10);
            const MapPosition now = state_.mapView.levelAt(viewPoint(mouse->position().toPoint()), size, x10);
            const LevelObject& object = layer_.placed().objects()[*grabbed_];
            const MapPosition to{saturate32(std::llround(object.x) + std::int64_t{now.x} - from.x),
                                 saturate32(std::llround(object.y) + std::int64_t{now.y} - from.y), 0};
            dragOffset_ = {};
            state_.runEvent([&] {
                if (!layer_.moveSelected(*grabbed_, to) && !layer_.placed().refusal().empty()) {
                    state_.log.add(layer_.placed().refusal());
                    if (notice)
                        notice(layer_.placed().refusal());
                }
            });
        }
        grabbed_.reset();
        dragging_ = false;
        dragOffset_ = {};
        panel_.Osa->update();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return selecting() || panFrom_.has_value() ||
               static_cast<QMouseEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
    default:
        return false;
    }
}

} // namespace mapwright
