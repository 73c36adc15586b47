#include "MessageBoxReporter.h"

#include "platform/CodePage.h"

#include <QApplication>
#include <QMessageBox>

namespace mapwright {

void MessageBoxReporter::showError(const std::string& message) {
    QMessageBox::critical(parent_, QApplication::applicationName(),
                          QString::fromStdString(platform::utf8FromCp1252(message)));
}

} // namespace mapwright
