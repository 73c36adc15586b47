#include "MessageBoxReporter.h"

#include "Text.h"

#include <QLabel>
#include <QMessageBox>

#include <algorithm>

void MessageBoxReporter::showError(const std::string& message) { show(toQt(message)); }

void MessageBoxReporter::showHostError(const std::string& utf8) { show(QString::fromStdString(utf8)); }

void MessageBoxReporter::show(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("HW2 Morvane mod Manager   1.0"), message,
                    QMessageBox::Ok, parent_);
    // Messages carry paths without blanks; wrapping would split them at odd places.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"))
        label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(label->text()) + 8, 900));
    box.exec();
}
