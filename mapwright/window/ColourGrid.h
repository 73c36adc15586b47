#pragma once

#include "MarkStyle.h"

#include <QWidget>

#include <functional>

namespace mapwright {

// The colour grid: the 16 standard colours as cells in two columns of eight.
// A click picks the foreground colour (black at start); there is no
// background choice.
class ColourGrid : public QWidget {
public:
    explicit ColourGrid(QWidget* parent);

    ColourInt foregroundColour() const;
    // The cell of colour `index` (0 black ... 15 white), in control pixels.
    QRect cellRect(int index) const;

    // Runs after every click that picked a colour.
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int foreground_ = 0;
};

} // namespace mapwright
