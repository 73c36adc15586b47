/*
 * Paints the map raster centred on black, or the zoomed part the view selects, then lets the
 * overlay draw on top. Mouse events go to optional callbacks, and an unset one is skipped.
 */
#include "window/MapImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace mapwright {

MapImage::MapImage(const MapRaster& raster, const MapView& view, QWidget* parent)
    : QWidget(parent), raster_(raster), view_(view) {
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The image wraps the raster's memory without copying it, at four bytes a pixel.
    const QImage picture(reinterpret_cast<const uchar*>(raster_.data()), raster_.width(), raster_.height(),
                         raster_.width() * 4, QImage::Format_RGB32);
    const QPoint corner((width() - raster_.width()) / 2, (height() - raster_.height()) / 2);
    if (view_.zoom() == 1.0 && view_.origin() == ViewPoint{}) {
        painter.drawImage(corner, picture);
    } else {
        // Only the part in view, each picture pixel a square of zoom x zoom.
        const double zoom = view_.zoom();
        // At zoom 2 a widget 600 wide shows 300 picture pixels.
        const QRectF shown(view_.origin().x - corner.x(), view_.origin().y - corner.y(), width() / zoom,
                           height() / zoom);
        painter.drawImage(QRectF(rect()), picture, shown);
    }
    if (overlay)
        overlay(painter);
}

void MapImage::mouseMoveEvent(QMouseEvent* event) {
    if (mouseMoved)
        mouseMoved(event->position().toPoint());
}

void MapImage::mousePressEvent(QMouseEvent* event) {
    if (mousePressed)
        mousePressed(event->button());
}

void MapImage::mouseReleaseEvent(QMouseEvent* event) {
    if (mouseReleased)
        mouseReleased(event->button());
}

} // namespace mapwright
