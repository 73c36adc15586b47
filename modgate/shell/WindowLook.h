#pragma once

#include <QFont>
#include <QString>

// A font sized in pixels, as the launcher's windows were laid out.
inline QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// A check list in the launcher's colours: green on black, small square marks.
inline constexpr const char* checkListStyle =
    "QListWidget { background: black; color: rgb(192, 220, 192); border: none; }"
    " QListWidget::indicator { width: 7px; height: 7px; border: 1px solid rgb(192, 220, 192); background: black; }"
    " QListWidget::indicator:checked { background: rgb(192, 220, 192); }";
