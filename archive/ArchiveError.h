#pragma once

#include "platform/Error.h"

namespace archive {

// An archive, or one of its entries, that cannot be read as it claims to be.
// The message names the archive, and the entry when it is about one.
class ArchiveError : public platform::Error {
public:
    using platform::Error::Error;
};

} // namespace archive
