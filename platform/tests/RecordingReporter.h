#pragma once

#include "platform/Reporter.h"

#include <string>
#include <vector>

namespace platform::test {

// Stands in for the message box: keeps every message shown.
class RecordingReporter : public Reporter {
public:
    void showError(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

} // namespace platform::test
