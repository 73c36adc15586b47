/*
 * Paints the start picture directly into the memory of the raster it returns, using a QImage as a
 * view of those pixels. Ticks and labels are placed by polar(), which turns a compass angle and a
 * radius into a point. Later drawing covers earlier drawing, so the axes come first and the ships
 * and their labels last.
 */
#include "window/AxisPicture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mapwright {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The middle of the 600 x 600 picture; the size, the crosshair and the corner positions below are
// written to match it.
const QPointF kCentre(300, 300);

// A point at `radius` from the centre, `degrees` clockwise from the top.
QPointF polar(double degrees, double radius) {
    // Sine gives x and negated cosine gives y, because y grows downward. With radius 270, 0
    // degrees gives (300, 30) and 90 degrees gives (570, 300).
    const double a = degrees * kPi / 180.0;
    return kCentre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

// A small ship seen from above, nose toward `heading` degrees.
void drawShip(QPainter& p, QPointF at, double heading, double size, const QColor& colour) {
    // The outline lies around the origin with its nose at (0, -size), so the rotation below turns
    // the ship about its own middle.
    QPainterPath hull;
    hull.moveTo(0, -size);
    hull.lineTo(size * 0.45, size * 0.35);
    hull.lineTo(size * 0.9, size * 0.8);
    hull.lineTo(size * 0.2, size * 0.6);
    hull.lineTo(0, size * 0.9);
    hull.lineTo(-size * 0.2, size * 0.6);
    hull.lineTo(-size * 0.9, size * 0.8);
    hull.lineTo(-size * 0.45, size * 0.35);
    hull.closeSubpath();
    p.save();
    // Moving before rotating keeps the ship at `at`; the other way round, the offset itself would
    // be turned. save() and restore() keep both from the caller's later drawing.
    p.translate(at);
    p.rotate(heading);
    p.setPen(QPen(colour.lighter(140), 1));
    p.setBrush(colour);
    p.drawPath(hull);
    p.restore();
}

// A curved arrow around `at`, the sign of a rotation about an axis.
void drawTurn(QPainter& p, QPointF at, double radius, const QColor& colour) {
    const QRectF box(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This one runs
    // from 30 to 330 degrees and leaves a gap of 60 at the right.
    p.drawArc(box, 30 * 16, 300 * 16);
    // The arrow head sits where the arc starts: for radius 20, about 17.3 right of and 10 above
    // the centre.
    const QPointF tip(at.x() + radius * std::cos(30 * kPi / 180), at.y() - radius * std::sin(30 * kPi / 180));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, tip + QPointF(-7, -2), tip + QPointF(-1, 6)}));
}

} // namespace

MapRaster axisPicture() {
    MapRaster raster(600, 600, 0xFF0A0E1A);
    // No pixels are copied, so the raster must outlive the image, and a row must be exactly four
    // bytes per pixel.
    QImage image(reinterpret_cast<uchar*>(raster.data()), raster.width(), raster.height(), raster.width() * 4,
                 QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(QFont("Microsoft Sans Serif", 8));

    const QColor grid(60, 90, 130), ring(110, 150, 200), text(170, 200, 235), axis(80, 110, 150);

    // Crosshair axes.
    p.setPen(QPen(axis, 1, Qt::DashLine));
    p.drawLine(QPointF(0, 300), QPointF(600, 300));
    p.drawLine(QPointF(300, 0), QPointF(300, 600));

    // Compass ring: a tick every 5 degrees, long ones with their angle every 20.
    const double outer = 270;
    p.setPen(QPen(ring, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, outer, outer);
    for (int degrees = 0; degrees < 360; degrees += 5) {
        // Of the 72 ticks, 18 are long. They reach inward from 270 to 258, the short ones to 265.
        const bool major = degrees % 20 == 0;
        p.setPen(QPen(major ? ring : grid, major ? 1.5 : 1));
        p.drawLine(polar(degrees, outer), polar(degrees, outer - (major ? 12 : 5)));
        if (major) {
            p.setPen(text);
            // Labels are centred at radius 284. Their boxes are 32 wide, so the one at 90 degrees
            // ends at x = 600, just inside the picture.
            const QPointF at = polar(degrees, outer + 14);
            p.drawText(QRectF(at.x() - 16, at.y() - 8, 32, 16), Qt::AlignCenter, QString::number(degrees));
        }
    }

    // Inner ring with its 45-degree ticks.
    const double inner = 130;
    p.setPen(QPen(grid, 1));
    p.drawEllipse(kCentre, inner, inner);
    for (int degrees = 0; degrees < 360; degrees += 45) {
        p.setPen(QPen(ring, 1.5));
        // These ticks cross the ring, from radius 122 to 138, with the label inside at 108.
        p.drawLine(polar(degrees, inner - 8), polar(degrees, inner + 8));
        p.setPen(text);
        const QPointF at = polar(degrees, inner - 22);
        p.drawText(QRectF(at.x() - 16, at.y() - 8, 32, 16), Qt::AlignCenter, QString::number(degrees));
    }

    // The default camera looks along 0 degrees, up the map.
    drawShip(p, kCentre, 0, 14, QColor(70, 130, 90));
    p.setPen(text);
    p.drawText(QRectF(250, 318, 100, 14), Qt::AlignCenter, "camera view");

    // Rotation axes, one ship each in the corners.
    const struct {
        QPointF at;
        double heading;
        const char* label;
    } turns[] = {
        {QPointF(40, 40), 0, "rotation X"},
        {QPointF(560, 40), 90, "rotation Y"},
        {QPointF(40, 560), 45, "rotation Z"},
    };
    for (const auto& t : turns) {
        // A ship of size 8 reaches less than 10 from its centre, so it fits within the turn arrow
        // of radius 20; the label starts 22 below the centre, clear of the arc.
        drawTurn(p, t.at, 20, ring);
        drawShip(p, t.at, t.heading, 8, QColor(90, 110, 150));
        p.setPen(text);
        p.drawText(QRectF(t.at.x() - 40, t.at.y() + 22, 80, 14), Qt::AlignCenter, t.label);
    }
    // Finishes painting before the raster, whose memory the painter uses, is handed to the caller.
    p.end();
    return raster;
}

} // namespace mapwright
