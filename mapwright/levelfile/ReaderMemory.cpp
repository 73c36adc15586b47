/*
 * Counts the bytes kept for one level and refuses a charge before adding it, so used_ never passes
 * limit_ and the subtraction cannot wrap.
 */
#include "levelfile/ReaderMemory.h"

#include "levelfile/LevelReadError.h"

namespace mapwright {

void ReaderMemory::charge(std::size_t bytes) {
    if (bytes > limit_ - used_)
        throw LevelReadError(fileName_ + ": the level needs more memory than a level may use (" +
                             std::to_string(limit_ / (1024 * 1024)) + " MB): stopped");
    used_ += bytes;
}

} // namespace mapwright
