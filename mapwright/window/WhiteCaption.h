#pragma once

#include <QPalette>
#include <QWidget>

namespace mapwright {

// The labels and check boxes of the map panel and the right column stand on the
// black window: their captions are white.
inline void setWhiteCaption(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

} // namespace mapwright
