#include "BatchRunner.h"

#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

namespace modgate {

BatchRunner systemBatchRunner() { return BatchRunner(platform::findCommandInterpreter, platform::runAndWait); }

} // namespace modgate
