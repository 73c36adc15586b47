#pragma once

#include "canvas/MarkStyle.h"

#include <QWidget>

#include <functional>

namespace mapwright {

// The colour grid: the 16 standard colours as cells in two columns of eight.
// A click picks the foreground colour (black at start); there is no
// background choice.
// The keyboard moves the choice too (the arrow keys, over the cells as they
// are laid out), and screen readers hear the chosen colour's name as its value.
class ColourGrid : public QWidget {
    Q_OBJECT
public:
    explicit ColourGrid(QWidget* parent);

    // The name of the foreground colour ("black", "maroon", ...).
    QString foregroundName() const;

    ColourInt foregroundColour() const;
    // The cell of colour `index` (0 black ... 15 white), in control pixels.
    QRect cellRect(int index) const;

    // Runs after every click that picked a colour.
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(int index);

    int foreground_ = 0;
};

} // namespace mapwright
