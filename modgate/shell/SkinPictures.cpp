#include "shell/SkinPictures.h"

#include "shell/WindowLook.h"

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/Jpeg.h"
#include "platform/Reporter.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace skin {
namespace {

const QColor moneyGreen(192, 220, 192);

QFont pixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(hostFamily(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void panel(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(r, fill);
}

// A black field sunk into the panel, where a list or an edit lies.
void field(QPainter& p, const QRect& r) {
    p.fillRect(r.adjusted(-2, -2, 2, 2), QColor(60, 66, 72));
    p.fillRect(r.adjusted(-1, -1, 1, 1), QColor(20, 22, 24));
    p.fillRect(r, Qt::black);
}

void button(QPainter& p, const QRect& r, const QString& text, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, lit ? QColor(120, 200, 120) : QColor(70, 78, 86));
    fill.setColorAt(1, lit ? QColor(30, 110, 40) : QColor(28, 32, 36));
    p.setBrush(fill);
    p.setPen(lit ? QColor(210, 255, 210) : QColor(110, 120, 130));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(lit ? Qt::white : moneyGreen);
    p.setFont(pixelFont("Verdana", r.height() >= 17 ? 11 : 9, true));
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

void lamp(QPainter& p, const QRect& r, const QColor& colour, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 48));
    p.drawEllipse(r);
    QRadialGradient glow(QPointF(r.center()) - QPointF(r.width() / 6.0, r.height() / 6.0), r.width() / 2.0);
    glow.setColorAt(0, lit ? colour.lighter(170) : colour.darker(120));
    glow.setColorAt(1, lit ? colour : colour.darker(300));
    p.setBrush(glow);
    p.drawEllipse(r.adjusted(3, 3, -3, -3));
    p.restore();
}

QPixmap blank(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(Qt::black);
    return picture;
}

struct LitPlace {
    QRect rect;
    const char* text;
    QColor lamp;
};

LitPlace litPlace(Lit which) {
    switch (which) {
    case Lit::MinimizeButton: return {QRect(418, 3, 51, 15), "Minimize", {}};
    case Lit::CloseButton: return {QRect(480, 3, 16, 15), "X", {}};
    case Lit::RunButton: return {QRect(433, 32, 43, 19), "Run", {}};
    case Lit::FolderButton: return {QRect(155, 26, 87, 15), "Check folder", {}};
    case Lit::RefreshButton: return {QRect(42, 217, 77, 18), "Refresh", {}};
    case Lit::GreenLamp: return {QRect(159, 72, 36, 36), nullptr, QColor(40, 230, 60)};
    case Lit::YellowLamp: return {QRect(159, 115, 36, 36), nullptr, QColor(240, 210, 30)};
    case Lit::RedLamp: return {QRect(159, 158, 36, 36), nullptr, QColor(235, 40, 30)};
    }
    return {};
}

const Lit everyPicture[] = {Lit::MinimizeButton, Lit::CloseButton, Lit::RunButton, Lit::FolderButton,
                            Lit::RefreshButton,  Lit::GreenLamp,   Lit::YellowLamp, Lit::RedLamp};

void drawPlace(QPainter& p, const LitPlace& place, const QRect& at, bool lit) {
    if (place.text)
        button(p, at, place.text, lit);
    else
        lamp(p, at, place.lamp, lit);
}

} // namespace

QPixmap mainPanel() {
    QPixmap picture = blank(500, 250);
    QPainter p(&picture);
    panel(p, QRect(0, 0, 500, 250), QColor(46, 52, 58), QColor(14, 16, 18));
    // Frames around the three working areas.
    p.setPen(QColor(90, 100, 110));
    p.drawRect(QRect(8, 58, 143, 141));
    p.drawRect(QRect(152, 60, 50, 140));
    p.drawRect(QRect(203, 74, 296, 125));
    field(p, QRect(5, 0, 390, 15));          // game folder
    field(p, QRect(15, 64, 130, 129));       // mod list
    field(p, QRect(208, 80, 159, 113));      // extra parameters
    field(p, QRect(225, 227, 49, 10));       // width
    field(p, QRect(318, 227, 49, 10));       // height
    p.setFont(pixelFont("Verdana", 10, true));
    p.setPen(moneyGreen);
    p.drawText(QRect(225, 210, 142, 14), Qt::AlignCenter, "Resolution");
    p.drawText(QRect(210, 224, 12, 14), Qt::AlignCenter, "X");
    p.drawText(QRect(303, 224, 12, 14), Qt::AlignCenter, "Y");
    for (Lit which : everyPicture) {
        const LitPlace place = litPlace(which);
        drawPlace(p, place, place.rect, false);
    }
    return picture;
}

QPixmap litPicture(Lit which, const QPixmap& panel) {
    const LitPlace place = litPlace(which);
    QPixmap picture = blank(place.rect.width(), place.rect.height());
    QPainter p(&picture);
    p.drawPixmap(0, 0, panel, place.rect.x(), place.rect.y(), place.rect.width(), place.rect.height());
    drawPlace(p, place, QRect(QPoint(0, 0), place.rect.size()), true);
    return picture;
}

QPixmap greenPanel() {
    QPixmap picture = blank(250, 250);
    QPainter p(&picture);
    panel(p, QRect(0, 0, 250, 250), QColor(24, 96, 40), QColor(6, 30, 12));
    p.setPen(QColor(120, 200, 120));
    p.drawRect(QRect(4, 4, 233, 239));
    field(p, QRect(64, 32, 169, 185));
    p.setFont(pixelFont("Verdana", 10, true));
    p.setPen(moneyGreen);
    p.drawText(QRect(8, 10, 226, 16), Qt::AlignCenter, "Player configuration");
    lamp(p, QRect(16, 40, 36, 36), QColor(40, 230, 60), true);
    return picture;
}

QPixmap redPanel() {
    QPixmap picture = blank(250, 250);
    QPainter p(&picture);
    panel(p, QRect(0, 0, 250, 250), QColor(110, 24, 20), QColor(34, 6, 6));
    p.setPen(QColor(220, 120, 110));
    p.drawRect(QRect(4, 4, 233, 239));
    p.fillRect(QRect(112, 72, 124, 64), Qt::black);
    p.fillRect(QRect(20, 211, 209, 19), Qt::black);
    lamp(p, QRect(30, 82, 36, 36), QColor(235, 40, 30), true);
    p.setFont(pixelFont("Verdana", 13, true));
    p.setPen(QColor(255, 220, 200));
    p.drawText(QRect(8, 160, 226, 40), Qt::AlignCenter, "Please choise your shader");
    return picture;
}

QPixmap applicationIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    lamp(p, QRect(0, 0, 32, 32), QColor(40, 230, 60), true);
    return picture;
}

QPixmap themePicture(const QString& path, platform::Reporter& reporter) {
    const std::string file = platform::cp1252FromUtf8(path.toStdString());
    if (!platform::fileExists(file))
        return {};
    QPixmap picture;
    platform::runEvent(reporter, [&] {
        platform::RgbImage image;
        try {
            image = platform::decodeJpeg(file);
        } catch (const platform::Error& error) {
            // The decoder's words alone do not say which of the skins it was.
            throw platform::Error("The skin picture " + file + " cannot be shown: " + error.what());
        }
        const QImage view(image.pixels.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
        picture = QPixmap::fromImage(view.copy());
    });
    return picture;
}

} // namespace skin
