#pragma once

#include "canvas/MapRaster.h"
#include "canvas/MapView.h"

#include <QWidget>

#include <functional>

namespace mapwright {

// Osa: shows the map picture at its own size, centred, under a cross pointer,
// zoomed and panned as the view says (the picture's pixels stay as they are:
// only their display is scaled). The picture's pixels live in the core
// raster, so marks painted there show at the next repaint.
class MapImage : public QWidget {
public:
    MapImage(const MapRaster& raster, const MapView& view, QWidget* parent);

    // Draws over the picture (the object layer), in control pixels.
    std::function<void(QPainter&)> overlay;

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
    const MapRaster& raster_;
    const MapView& view_;
};

} // namespace mapwright
