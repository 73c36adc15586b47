#pragma once

#include "Error.h"

#include <string>
#include <utility>

namespace platform {

// Where a window sends the messages it shows in a modal box. The programs use
// a message box; tests use a reporter that records the texts.
class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void showError(const std::string& message) = 0;
};

// Runs one event's steps. A platform failure ends the event: its message goes
// to the reporter and the program goes on. Returns false when it failed.
template <class Steps>
bool runEvent(Reporter& reporter, Steps&& steps) {
    try {
        std::forward<Steps>(steps)();
        return true;
    } catch (const Error& error) {
        reporter.showError(error.what());
        return false;
    }
}

} // namespace platform
