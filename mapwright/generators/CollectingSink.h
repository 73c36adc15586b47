#pragma once

#include "generators/LocalSink.h"

#include <string>
#include <utility>
#include <vector>

namespace mapwright {

// Keeps rows and log lines in the order they were written.
class CollectingSink : public LocalSink {
public:
    void appendRow(const std::string& key, const std::string& value) override { rows.emplace_back(key, value); }
    void appendLogLine(const std::string& line) override { logLines.push_back(line); }

    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> logLines;
};

} // namespace mapwright
