#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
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

// Lucida Console and Verdana are Windows fonts that most Linux hosts lack. For
// a family it lacks, Qt has fontconfig sort every font of the host by likeness,
// a millisecond or more at start, and takes the first sans serif that
// fontconfig's own configuration prefers; naming that one at once skips the sort.
inline QString hostFamily(const QString& family) {
    if (family != QLatin1String("Lucida Console") && family != QLatin1String("Verdana"))
        return family;
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    for (const char* standIn : {"Noto Sans", "DejaVu Sans"})
        if (installed.contains(QLatin1String(standIn), Qt::CaseInsensitive))
            return QString::fromLatin1(standIn);
    return family;
}

// A font sized in pixels, as the launcher's windows were laid out.
inline QFont pixelFont(const QString& family, int pixels) {
    substituteWindowsFonts();
    QFont font(hostFamily(family));
    font.setPixelSize(pixels);
    return font;
}

// A check list in the launcher's colours: green on black, small square marks.
inline constexpr const char* checkListStyle =
    "QListWidget { background: black; color: rgb(192, 220, 192); border: none; }"
    " QListWidget::indicator { width: 7px; height: 7px; border: 1px solid rgb(192, 220, 192); background: black; }"
    " QListWidget::indicator:checked { background: rgb(192, 220, 192); }";
