#pragma once

#include "Error.h"

#include <exception>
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

// Runs one event's steps. Any failure ends the event: its message goes to the
// reporter and the program goes on; nothing escapes into the window toolkit,
// which would end the program. Returns false when it failed.
template <class Steps>
bool runEvent(Reporter& reporter, Steps&& steps) {
    try {
        std::forward<Steps>(steps)();
        return true;
    } catch (const std::exception& error) {
        reporter.showError(error.what());
    } catch (...) {
        reporter.showError("Unknown failure");
    }
    return false;
}

} // namespace platform
