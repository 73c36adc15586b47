#include "core/ShaderQuestion.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace modgate {

bool ShaderQuestion::wanted() { return !platform::fileExists(offFile); }

void ShaderQuestion::turnOff() {
    platform::writeLines(offFile, {"Delete this file to be asked again before a shader switch."},
                         platform::FinalBreak::Yes);
}

} // namespace modgate
