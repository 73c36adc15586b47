#include "ColourGrid.h"

#include "Palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace mapwright {

namespace {
constexpr int kColumns = 2;
constexpr int kRows = 8;

QColor qColour(ColourInt c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
} // namespace

ColourGrid::ColourGrid(QWidget* parent) : QWidget(parent) {}

ColourInt ColourGrid::foregroundColour() const { return kStandardColours[static_cast<std::size_t>(foreground_)]; }

QRect ColourGrid::cellRect(int index) const {
    const int w = width() / kColumns, h = height() / kRows;
    return QRect((index % kColumns) * w, (index / kColumns) * h, w, h);
}

void ColourGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const QRect cell = cellRect(i);
        p.fillRect(cell, qColour(kStandardColours[static_cast<std::size_t>(i)]));
        p.setPen(QColor(128, 128, 128));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // "FG" marks the foreground cell, in a colour that shows on it.
    const QRect chosen = cellRect(foreground_);
    const ColourInt c = foregroundColour();
    const bool light = redOf(c) + greenOf(c) + blueOf(c) > 384;
    p.setPen(light ? Qt::black : Qt::white);
    p.drawRect(chosen.adjusted(1, 1, -2, -2));
    p.drawText(chosen, Qt::AlignCenter, "FG");
}

void ColourGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < kColumns * kRows; ++i)
        if (cellRect(i).contains(at)) {
            foreground_ = i;
            update();
            if (clicked)
                clicked();
            return;
        }
}

} // namespace mapwright
