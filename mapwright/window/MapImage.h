#pragma once

#include "MapRaster.h"

#include <QWidget>

#include <functional>

namespace mapwright {

// Osa: shows the map picture at its own size, centred, under a cross pointer.
// The picture's pixels live in the core raster, so marks painted there show
// at the next repaint.
class MapImage : public QWidget {
public:
    MapImage(MapRaster& raster, QWidget* parent);

    // Pointer events, in control pixels. The control keeps the pointer from a
    // press to its release, so a release outside it still arrives.
    std::function<void(QPoint)> mouseMoved;
    std::function<void(Qt::MouseButton)> mousePressed;
    std::function<void(Qt::MouseButton)> mouseReleased;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MapRaster& raster_;
};

} // namespace mapwright
