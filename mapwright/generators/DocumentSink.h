#pragma once

#include "generators/LocalSink.h"

namespace mapwright {

class LevelDocument;
class Log;

// Local operations writing into the level document (with its Append rule) and
// the log.
class DocumentSink : public LocalSink {
public:
    DocumentSink(LevelDocument& document, Log& log) : document_(document), log_(log) {}

    void appendRow(const std::string& key, const std::string& value) override;
    void appendLogLine(const std::string& line) override;

private:
    LevelDocument& document_;
    Log& log_;
};

} // namespace mapwright
