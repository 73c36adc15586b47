#pragma once

#include "platform/Reporter.h"

class QWidget;

namespace mapwright {

// Shows each message in a modal message box over the window.
class MessageBoxReporter : public platform::Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent) : parent_(parent) {}
    void showError(const std::string& message) override;

private:
    QWidget* parent_;
};

} // namespace mapwright
