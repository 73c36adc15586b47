#include "MessageBoxReporter.h"

#include "MessageText.h"
#include "QtText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace mapwright {

void MessageBoxReporter::showError(const std::string& message) {
    // A value pasted by the megabyte is cut, and long lines are broken, so the box and its OK button fit.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), toQt(MessageText().fit(message)),
                    QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    QRect screen(0, 0, 1024, 768);
    if (QScreen* on = parent_ && parent_->screen() ? parent_->screen() : QGuiApplication::primaryScreen())
        screen = on->availableGeometry();
    // Messages carry paths without blanks; wrapping would split them at odd places.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        label->setWordWrap(false);
        int widest = 0;
        for (const QString& line : label->text().split('\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(std::min({widest + 8, 900, screen.width() - 120}));
    }
    box.adjustSize();
    QRect place = box.frameGeometry();
    place.setSize(place.size().boundedTo(screen.size()));
    place.moveCenter(parent_ ? parent_->frameGeometry().center() : screen.center());
    place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), screen.top(), screen.bottom() - place.height() + 1));
    box.move(place.topLeft());
    box.exec();
}

} // namespace mapwright
