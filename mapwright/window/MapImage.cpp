#include "MapImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace mapwright {

MapImage::MapImage(MapRaster& raster, QWidget* parent) : QWidget(parent), raster_(raster) {
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage picture(reinterpret_cast<const uchar*>(raster_.data()), raster_.width(), raster_.height(),
                         raster_.width() * 4, QImage::Format_RGB32);
    painter.drawImage(QPoint((width() - raster_.width()) / 2, (height() - raster_.height()) / 2), picture);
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
