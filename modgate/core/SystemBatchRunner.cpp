#include "core/BatchRunner.h"

#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

namespace modgate {

BatchRunner systemBatchRunner() {
    return BatchRunner(platform::findCommandInterpreter,
                       [](const std::string& interpreter, const std::vector<std::string>& arguments) {
                           return platform::runInConsole(interpreter, arguments, launcherLogFile);
                       });
}

} // namespace modgate
