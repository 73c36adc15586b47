#pragma once

#include "levelfile/SandboxLimits.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace mapwright {

// Holds a running level to its limits. Memory counts through the state's
// allocator and what the stand-ins keep; instructions through a hook every
// kHookEvery instructions, the bytes the level allocates and the work library
// functions charge. A level past either limit, or refused (a library it needs
// is missing), stops: from then on every instruction fails, so a pcall of its
// own cannot swallow the stop and run on. Every callback of the state finds
// the limiter through the state's extra space, without a global.
class SandboxLimiter {
public:
    static constexpr int kHookEvery = 1000;
    // Bytes a level allocates count as work too, this many to an instruction:
    // one instruction can copy a long string (s = s .. "x" in a loop copies
    // ever more).
    static constexpr std::size_t kBytesPerInstruction = 16;
    // Every call counts as this many instructions besides its own: a call of
    // a library function or stand-in (format, tostring, a placement) costs as
    // much as dozens of instructions, and a loop of them ran far past the time
    // the instruction limit stands for.
    static constexpr std::uint64_t kCallWork = 32;

    // `fileName` names the level in the messages of a stop.
    SandboxLimiter(std::string_view fileName, const SandboxLimits& limits);

    // A Lua state whose memory counts here and in which of() finds this
    // limiter; nullptr when there is no memory for one.
    lua_State* newState();
    // Counts the level's instructions and notes its lines from now on.
    void startCounting(lua_State* lua);

    static SandboxLimiter& of(lua_State* lua);

    // The processor time is up: stops the level at its next instruction. The
    // one member a signal handler (SandboxWatchdog's) may call.
    void interrupt(lua_State* lua);
    double processorSeconds() const { return processorSeconds_; }

    // The name Lua gets for a chunk of `file`. Lua cuts chunk names at 59
    // characters; whole() gives the whole name back in a message.
    std::string chunkName(std::string_view file);
    // A message of Lua's with the file's whole name and a line in front, and
    // the level's own text cut short: a level can raise an error as long as
    // its memory. Reads no more of `message` than it shows.
    std::string whole(std::string_view message) const;

    // Counts work a library function or stand-in does without running Lua
    // instructions; stops the level past the limit.
    void chargeWork(lua_State* lua, std::uint64_t steps);
    // Counts bytes a stand-in keeps, as the level's own tables count, so a loop
    // of placements cannot fill the program's memory instead; stops the level
    // past the limit.
    void charge(lua_State* lua, std::size_t bytes);
    // Counts bytes already known to fit in roomLeft().
    void hold(std::size_t bytes) { used_ += bytes; }
    void release(std::size_t bytes) { used_ -= std::min(used_, bytes); }
    // The memory left for what the stand-ins keep, and the instructions left.
    std::size_t roomLeft() const { return memoryLimit_ - std::min(memoryLimit_, used_); }
    std::uint64_t instructionsLeft() const {
        return instructionLimit_ - std::min(executed_, instructionLimit_);
    }

    // The level needs more memory than it may have: it stops.
    void markOutOfMemory() { outOfMemory_ = true; }
    [[noreturn]] void outOfMemory(lua_State* lua);
    // The level is not read, whatever it does next; `why` is the whole message.
    void refuse(std::string why) { refusal_ = std::move(why); }
    // Ends the level. The reader reports a refusal or the memory itself; only
    // running too long is told here, with the line the level last started.
    [[noreturn]] void stop(lua_State* lua);

    bool ranOutOfMemory() const { return outOfMemory_; }
    const std::string& refusal() const { return refusal_; }
    const std::string& fileName() const { return fileName_; }
    // The line the level last started, for failures Lua reports without one.
    int line() const { return line_; }
    // The file and the line the level last started, before it started the file alone.
    std::string place() const;
    std::size_t memoryLimit() const { return memoryLimit_; }

private:
    static void* allocate(void* limiter, void* block, std::size_t oldSize, std::size_t newSize);
    static void hook(lua_State* lua, lua_Debug* debug);
    // A level that ran too long, ran out of memory or needs a library that is
    // not there is not read, whatever it does next.
    bool mustStop() const;

    std::string fileName_;
    std::size_t used_ = 0;
    std::size_t memoryLimit_ = 0;
    bool outOfMemory_ = false;
    std::atomic<bool> outOfTime_ = false;
    double processorSeconds_ = 0;
    std::vector<std::string> chunks_;
    std::uint64_t executed_ = 0;
    std::uint64_t instructionLimit_ = 0;
    int line_ = 0;
    // Set when a library the level needs is missing: the level is refused even
    // when its own pcall caught the error.
    std::string refusal_;
};

} // namespace mapwright
