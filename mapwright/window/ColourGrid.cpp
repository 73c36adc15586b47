/*
 * Shows the standard colours as cells and keeps the choice as one index, foreground_, counted row
 * by row. Mouse and arrow keys both end in pick(), which stores the index, repaints, informs
 * screen readers and runs the clicked callback. Painting and hit testing share cellRect(), so a
 * click lands on the cell that is seen there.
 */
#include "window/ColourGrid.h"

#include "canvas/Palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace mapwright {

namespace {
// Columns times rows must equal the 16 names below, since a cell's index is used directly in the
// tables.
constexpr int kColumns = 2;
constexpr int kRows = 8;

QColor qColour(ColourInt c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// Must keep the order of kStandardColours: one index picks both the name and the colour.
const char* const kColourNames[] = {"black", "maroon", "green", "olive", "navy",    "purple", "teal", "silver",
                                    "gray",  "red",    "lime",  "yellow", "blue", "fuchsia", "aqua", "white"};

// A colour chooser whose value is the chosen colour's name.
class ColourGridAccessible : public QAccessibleWidget {
public:
    explicit ColourGridAccessible(ColourGrid* grid) : QAccessibleWidget(grid, QAccessible::ColorChooser) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return static_cast<const ColourGrid*>(widget())->foregroundName();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleColourGrid(const QString& className, QObject* object) {
    // Qt asks the factory about other classes too; null leaves those to other factories. The class
    // name includes the namespace.
    if (className == QLatin1String("mapwright::ColourGrid") && object && object->isWidgetType())
        return new ColourGridAccessible(static_cast<ColourGrid*>(object));
    return nullptr;
}

} // namespace

ColourGrid::ColourGrid(QWidget* parent) : QWidget(parent) {
    // A static's initializer runs once, so further grids do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleColourGrid);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
}

QString ColourGrid::foregroundName() const {
    return QString::fromLatin1(kColourNames[foreground_]);
}

// Expects an index from 0 to 15 and does not check it. The new index is stored first, so the
// callback already reads the new colour.
void ColourGrid::pick(int index) {
    foreground_ = index;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, foregroundName());
        QAccessible::updateAccessibility(&event);
    }
    if (clicked)
        clicked();
}

void ColourGrid::keyPressEvent(QKeyEvent* event) {
    // Index 5 is column 1, row 2: Left gives 4, Up 3 and Down 7, while Right stays at 5 as there
    // is no wrapping.
    const int column = foreground_ % kColumns, row = foreground_ / kColumns;
    int to = foreground_;
    switch (event->key()) {
    case Qt::Key_Left:
        to = column > 0 ? foreground_ - 1 : foreground_;
        break;
    case Qt::Key_Right:
        to = column + 1 < kColumns ? foreground_ + 1 : foreground_;
        break;
    case Qt::Key_Up:
        to = row > 0 ? foreground_ - kColumns : foreground_;
        break;
    case Qt::Key_Down:
        to = row + 1 < kRows ? foreground_ + kColumns : foreground_;
        break;
    default:
        // Other keys go to the base class, which lets them pass on to the parent widget.
        return QWidget::keyPressEvent(event);
    }
    // A key at the edge does not run clicked, whereas a mouse click on the cell already chosen
    // does.
    if (to != foreground_)
        pick(to);
}

ColourInt ColourGrid::foregroundColour() const { return kStandardColours[static_cast<std::size_t>(foreground_)]; }

QRect ColourGrid::cellRect(int index) const {
    // Whole-number division: a width of 101 gives cells of 50, and the last pixel column belongs
    // to no cell.
    const int w = width() / kColumns, h = height() / kRows;
    return QRect((index % kColumns) * w, (index / kColumns) * h, w, h);
}

void ColourGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const QRect cell = cellRect(i);
        p.fillRect(cell, qColour(kStandardColours[static_cast<std::size_t>(i)]));
        p.setPen(QColor(128, 128, 128));
        // A one-pixel outline is drawn one pixel past the rectangle's width and height, so it is
        // shrunk to stay in its cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // "FG" marks the foreground cell, in a colour that shows on it.
    const QRect chosen = cellRect(foreground_);
    const ColourInt c = foregroundColour();
    // The sum runs from 0 to 765. White gets black lettering; 128, 128, 128 gives exactly 384 and
    // still gets white.
    const bool light = redOf(c) + greenOf(c) + blueOf(c) > 384;
    p.setPen(light ? Qt::black : Qt::white);
    p.drawRect(chosen.adjusted(1, 1, -2, -2));
    p.drawText(chosen, Qt::AlignCenter, "FG");
}

void ColourGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A click in the strip left over by cellRect()'s rounding matches no cell and changes nothing.
    for (int i = 0; i < kColumns * kRows; ++i)
        if (cellRect(i).contains(at)) {
            pick(i);
            return;
        }
}

} // namespace mapwright
