#pragma once

#include "platform/Reporter.h"

#include <QString>

#include <utility>

class QWidget;

namespace toolkit {

// Shows each message in a modal message box over the window. Messages of any
// length are cut and broken to fit, so the box and its OK button stay on the
// screen.
class MessageBoxReporter : public platform::Reporter {
public:
    // title: the box's caption; the application's name when empty.
    explicit MessageBoxReporter(QWidget* parent, QString title = {}) : parent_(parent), title_(std::move(title)) {}
    void showError(const std::string& message) override;
    // Host text is shown as it is, with what Windows-1252 cannot hold.
    void showHostError(const std::string& utf8) override;
    // Yes and No, No the default; "Do not ask again" when the caller offers it.
    bool ask(const std::string& question, bool* dontAskAgain) override;

private:
    void show(const QString& message);

    QWidget* parent_;
    QString title_;
};

} // namespace toolkit
