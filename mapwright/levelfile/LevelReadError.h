#pragma once

#include "platform/Error.h"

namespace mapwright {

// A level that could not be read: the text names the file and, where it can,
// the line ("TempMap.level:12: ...").
class LevelReadError : public platform::Error {
public:
    using platform::Error::Error;
};

} // namespace mapwright
