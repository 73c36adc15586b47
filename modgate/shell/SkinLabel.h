#pragma once

#include <QLabel>

// A label of the skinned windows that reports the pointer: the transparent hit
// areas over the drawn buttons, the background picture and the info text.
class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr);

signals:
    void pressed();
    void released();
    void clicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
