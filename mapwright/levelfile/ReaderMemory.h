#pragma once

#include "lua4/Lua4Script.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mapwright {

// What the reader keeps while it reads one level (the text and its copies,
// lines, tokens, rows) counted against the level's memory limit, so a file of
// a million empty lines or semicolons is refused like a level whose Lua runs
// out of memory. What is left is what the level's Lua may use.
class ReaderMemory final : public Lua4Script::Memory {
public:
    ReaderMemory(std::string_view fileName, std::size_t limit) : fileName_(fileName), limit_(limit) {}

    // Counts bytes about to be kept; throws LevelReadError when they do not fit.
    void charge(std::size_t bytes) override;
    void release(std::size_t bytes) override { used_ -= bytes < used_ ? bytes : used_; }
    std::size_t left() const { return limit_ - used_; }

private:
    std::string fileName_;
    std::size_t limit_;
    std::size_t used_ = 0;
};

} // namespace mapwright
