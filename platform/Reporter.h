#pragma once

#include "platform/CodePage.h"
#include "platform/Error.h"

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
    // A message in host text (UTF-8); a reporter that shows only Windows-1252
    // gets "?" for what that cannot hold.
    virtual void showHostError(const std::string& utf8) { showError(cp1252FromUtf8(utf8)); }
    // A yes-or-no question before a step that replaces the user's files; no
    // where nothing can ask. With dontAskAgain the user may turn the question
    // off, and it says whether they did.
    virtual bool ask(const std::string& /*question*/, bool* /*dontAskAgain*/) { return false; }
};

// Runs one event's steps. Any failure ends the event: its message goes to the
// reporter and the program goes on; nothing escapes into the window toolkit,
// which would end the program. Returns false when it failed.
template <class Steps>
bool runEvent(Reporter& reporter, Steps&& steps) {
    try {
        std::forward<Steps>(steps)();
        return true;
    } catch (const HostTextError& error) {
        reporter.showHostError(error.what());
    } catch (const std::exception& error) {
        reporter.showError(error.what());
    } catch (...) {
        reporter.showError("Unknown failure");
    }
    return false;
}

} // namespace platform
