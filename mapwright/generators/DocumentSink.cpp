#include "generators/DocumentSink.h"

#include "document/LevelDocument.h"
#include "document/Log.h"

namespace mapwright {

void DocumentSink::appendRow(const std::string& key, const std::string& value) { document_.append(key, value); }

void DocumentSink::appendLogLine(const std::string& line) { log_.add(line); }

} // namespace mapwright
