#pragma once

#include "core/BatchRunner.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace modgate::test {

// Stands in for the command interpreter: records each run with the batch text
// as it was on disk at that moment, and lets a test play the batch's effect.
class FakeInterpreter {
public:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
        std::string batch;
    };

    std::string program = "C:\\WINDOWS\\system32\\cmd.exe";
    std::vector<Run> runs;
    std::function<void(const Run&)> effect;

    BatchRunner runner() {
        return BatchRunner([this] { return program; },
                           [this](const std::string& interpreter, const std::vector<std::string>& arguments) {
                               std::string name = arguments.at(1);
                               if (name.size() >= 2 && name.front() == '"')
                                   name = name.substr(1, name.size() - 2);
                               std::ifstream in(name, std::ios::binary);
                               std::ostringstream text;
                               text << in.rdbuf();
                               runs.push_back({interpreter, arguments, text.str()});
                               if (effect)
                                   effect(runs.back());
                               return 0;
                           });
    }
};

} // namespace modgate::test
