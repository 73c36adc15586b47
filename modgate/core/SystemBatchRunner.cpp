#include "BatchRunner.h"

#if __has_include("platform/Process.h")
#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

namespace modgate {

BatchRunner systemBatchRunner() { return BatchRunner(platform::findCommandInterpreter, platform::runAndWait); }

} // namespace modgate
#else
// TEMPORARY until the platform's process layer lands: no interpreter is found.
namespace modgate {

BatchRunner systemBatchRunner() {
    return BatchRunner([] { return std::string(); },
                       [](const std::string&, const std::vector<std::string>&) { return -1; });
}

} // namespace modgate
#endif
