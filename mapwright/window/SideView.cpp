/*
 * Draws the placed objects in a strip by X and height and lets the left button drag one
 * vertically. A press picks the nearest visible object within reach, moves record the pointer row,
 * painting previews the height from draggedHeight, and the release writes that height through the
 * object layer. Until then the stored object is unchanged. grabbed_ and dragRow_ carry the drag,
 * and a height is written only when both are set.
 */
#include "window/SideView.h"

#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "window/ObjectGlyphs.h"
#include "window/ObjectLayer.h"
#include "window/WhiteCaption.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace mapwright {

namespace {

constexpr double kReach = 6;

} // namespace

SideView::SideView(MapSession& state, ObjectLayer& layer, QWidget& panel)
    : QWidget(&panel), state_(state), layer_(layer), bindings_(new toolkit::EventBindings(this)) {
    setObjectName("SideView");
    setAccessibleName("Side view");
    setToolTip("Objects by X and height; drag one up or down to change its height");
    // Along the bottom of the map picture, which lies at 240, 0 of the panel.
    setGeometry(240, 470, 600, 130);
    setMouseTracking(true);
    hide();

    // Its parent is the panel, so it stays visible while the strip itself is hidden.
    CheckBoxSideView = new QCheckBox("Side view", &panel);
    CheckBoxSideView->setObjectName("CheckBoxSideView");
    CheckBoxSideView->setToolTip("Show the objects by X and height in a strip along the bottom of the map");
    CheckBoxSideView->setGeometry(64, 316, 150, 17);
    setWhiteCaption(CheckBoxSideView);
    bindings_->bind("CheckBoxSideViewClick", CheckBoxSideView, &QCheckBox::toggled,
                    [this] { CheckBoxSideViewClick(); });
}

void SideView::CheckBoxSideViewClick() {
    setVisible(CheckBoxSideView->isChecked());
}

// At least 1, because rowOf divides by it; ten times larger when x10Mode is set and returns true.
double SideView::heightRange() const {
    return double(std::max(1, state_.derived.levelSizeNumber)) * (x10Mode && x10Mode() ? 10 : 1);
}

double SideView::columnOf(double x) const {
    return state_.mapView.controlOf(x, 0, state_.derived.levelSizeNumber, x10Mode && x10Mode()).x;
}

// With a height range of 5000 and a strip 130 high, half is 65: row 0 gives 5000, row 64 gives
// 76.9, cut to 76, and row 130 gives -5000. Rows outside the strip are clamped.
std::int32_t SideView::heightAt(double y) const {
    const double half = height() / 2.0;
    const double z = std::trunc((half - y) * heightRange() / half);
    return static_cast<std::int32_t>(std::clamp(z, -heightRange(), heightRange()));
}

double SideView::rowOf(double z) const {
    const double half = height() / 2.0;
    return half - z * half / heightRange();
}

std::optional<std::size_t> SideView::objectAt(QPoint at) const {
    if (!layer_.shown())
        return std::nullopt;
    std::optional<std::size_t> best;
    // Squared pixels, so no square root is needed: 36 is the limit. The <= below lets a later
    // object win a tie, which is the one painted on top.
    double bestDistance = kReach * kReach;
    const PlacedObjects& placed = layer_.placed();
    const auto& objects = placed.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const double dx = columnOf(objects[i].x) - at.x(), dy = rowOf(objects[i].z) - at.y();
        const double distance = dx * dx + dy * dy;
        if (distance <= bestDistance && placed.visible(i)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void SideView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(10, 10, 30, 235));
    painter.setPen(QColor(90, 90, 120));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int middle = height() / 2;
    painter.drawLine(0, middle, width(), middle);
    painter.setPen(QColor(160, 160, 190));
    painter.drawText(4, 12, "height");
    if (!layer_.shown())
        return;
    const PlacedObjects& placed = layer_.placed();
    const auto& objects = placed.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!placed.visible(i))
            continue;
        const double x = columnOf(objects[i].x);
        // A highlight box reaches 5 to each side plus 1 for half its pen, so this margin of 6 cuts
        // nothing that would show.
        if (x < -kReach || x > width() + kReach)
            continue;
        const double y = rowOf(grabbed_ == i && dragRow_ ? draggedHeight() : objects[i].z);
        const ColourInt colour = glyphColour(objects[i].kind);
        painter.setPen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        painter.drawLine(QPointF(x, middle), QPointF(x, y));
        painter.drawRect(QRectF(x - 2, y - 2, 4, 4));
        if (placed.highlighted(i)) {
            painter.setPen(QPen(QColor(255, 80, 255), 2));
            painter.drawRect(QRectF(x - 5, y - 5, 10, 10));
        }
    }
}

void SideView::mousePressEvent(QMouseEvent* event) {
    grabbed_.reset();
    dragRow_.reset();
    toldFixed_ = false;
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto object = objectAt(event->position().toPoint())) {
        // An object already highlighted is not selected again, so the present highlights stay as
        // they are.
        if (!layer_.placed().highlighted(*object))
            layer_.select(*object);
        grabbed_ = object;
        pressedRow_ = event->position().y();
    }
    update();
}

void SideView::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking delivers moves with no button down too; they stop here.
    if (!grabbed_)
        return;
    const std::string why = layer_.placed().whyFixed(*grabbed_);
    // A fixed object leaves dragRow_ empty, so the release sets no height. The reason is given
    // once per press, after the pointer has moved 3 rows, so a plain click stays quiet.
    if (!why.empty()) {
        if (!toldFixed_ && notice && std::abs(event->position().y() - pressedRow_) >= 3)
            notice(why);
        toldFixed_ = toldFixed_ || std::abs(event->position().y() - pressedRow_) >= 3;
        return;
    }
    dragRow_ = event->position().y();
    update();
}

// Both grabbed_ and dragRow_ must be set. With a range of 5000 and a strip 130 high, pressing at
// row 40 and dragging to row 27 adds 13 * 5000 / 65 = 1000, so an object at 200 goes to 1200.
std::int32_t SideView::draggedHeight() const {
    // The object keeps its place under the pointer, as on the map, and stops at the strip's ends.
    const double z = layer_.placed().objects()[*grabbed_].z +
                     std::trunc((pressedRow_ - *dragRow_) * heightRange() / (height() / 2.0));
    return static_cast<std::int32_t>(std::clamp(z, -heightRange(), heightRange()));
}

void SideView::mouseReleaseEvent(QMouseEvent*) {
    if (grabbed_ && dragRow_) {
        // Worked out before the resets, since draggedHeight reads both. They are cleared before
        // the event runs, so a repaint it causes draws the stored height.
        const std::int32_t z = draggedHeight();
        const std::size_t object = *grabbed_;
        grabbed_.reset();
        dragRow_.reset();
        state_.runEvent([&] { layer_.setHeight(object, z); });
    }
    grabbed_.reset();
    dragRow_.reset();
    update();
}

bool SideView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto object = objectAt(help->pos()))
            QToolTip::showText(help->globalPos(), layer_.toolTip(*object), this);
        else
            QToolTip::showText(help->globalPos(), toolTip(), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace mapwright
