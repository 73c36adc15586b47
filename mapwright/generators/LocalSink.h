#pragma once

#include <string>

namespace mapwright {

// Where local operations put what they write: rows of the level document and
// lines of the log.
class LocalSink {
public:
    virtual ~LocalSink() = default;
    virtual void appendRow(const std::string& key, const std::string& value) = 0;
    virtual void appendLogLine(const std::string& line) = 0;
};

} // namespace mapwright
