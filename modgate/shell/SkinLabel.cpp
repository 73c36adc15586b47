#include "shell/SkinLabel.h"

#include <QMouseEvent>

SkinLabel::SkinLabel(QWidget* parent) : QLabel(parent) {}

void SkinLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void SkinLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered();
}

void SkinLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit left();
}
