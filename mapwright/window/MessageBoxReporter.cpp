#include "MessageBoxReporter.h"

#include "QtText.h"

#include <QApplication>
#include <QMessageBox>

namespace mapwright {

void MessageBoxReporter::showError(const std::string& message) {
    QMessageBox::critical(parent_, QApplication::applicationName(), toQt(message));
}

} // namespace mapwright
