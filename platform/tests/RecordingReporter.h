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
    // Keeps each question and gives the answer set here.
    bool ask(const std::string& question, bool* dontAskAgain) override {
        questions.push_back(question);
        if (dontAskAgain)
            *dontAskAgain = turnOffQuestion;
        return answer;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answer = true;
    bool turnOffQuestion = false;
};

} // namespace platform::test
