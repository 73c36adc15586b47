#include "MessageBoxReporter.h"

#include "QtText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace mapwright {

void MessageBoxReporter::showError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), toQt(message), QMessageBox::Ok,
                    parent_);
    // Messages carry paths without blanks; wrapping would split them at odd places.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"))
        label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(label->text()) + 8, 900));
    box.exec();
}

} // namespace mapwright
