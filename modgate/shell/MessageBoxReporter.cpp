#include "MessageBoxReporter.h"

#include "Text.h"

#include <QMessageBox>

void MessageBoxReporter::showError(const std::string& message) {
    QMessageBox::critical(parent_, QStringLiteral("HW2 Morvane mod Manager   1.0"), toQt(message));
}
