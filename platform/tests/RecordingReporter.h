#pragma once

#include "platform/Reporter.h"

#include <string>
#include <vector>

namespace platform::test {

// Stands in for the message box: keeps every message shown.
class RecordingReporter : public Reporter {
public:
    void showError(const std::string& message) override { messages.push_back(message); }
    // Kept as given (UTF-8), so a test can read the name in it.
    void showHostError(const std::string& utf8) override { messages.push_back(utf8); }
    std::vector<std::string> messages;
};

} // namespace platform::test
