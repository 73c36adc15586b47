#pragma once

#include <QFont>
#include <QString>

// "MS Sans Serif" is a Windows font. Where it is missing, a sans serif of about
// its widths stands in rather than the host's wider default, so captions such
// as "hw2 normal shader" fit their designed 113 px.
inline void substituteWindowsFonts() {
    static const bool done = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans",
                                                     "Helvetica"});
        return true;
    }();
    (void)done;
}

// A font sized in pixels, as the launcher's windows were laid out.
inline QFont pixelFont(const QString& family, int pixels) {
    substituteWindowsFonts();
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// A check list in the launcher's colours: green on black, small square marks.
inline constexpr const char* checkListStyle =
    "QListWidget { background: black; color: rgb(192, 220, 192); border: none; }"
    " QListWidget::indicator { width: 7px; height: 7px; border: 1px solid rgb(192, 220, 192); background: black; }"
    " QListWidget::indicator:checked { background: rgb(192, 220, 192); }";
