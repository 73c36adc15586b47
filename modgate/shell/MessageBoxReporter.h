#pragma once

#include "platform/Reporter.h"

class QString;
class QWidget;

// Shows a failure in a modal message box over the launcher.
class MessageBoxReporter : public platform::Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void showError(const std::string& message) override;
    void showHostError(const std::string& utf8) override;

private:
    void show(const QString& message);

    QWidget* parent_;
};
