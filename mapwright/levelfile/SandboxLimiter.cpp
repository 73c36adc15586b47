/*
 * Counts what a Lua state uses and ends the run once a limit is passed. newState hands the limiter
 * to the allocator and stores it in the state's extra space, where the hook finds it again. Memory
 * adds up in used_ and work in executed_, and the hook asks mustStop at each count event. stop
 * raises a Lua error, so its callers never get control back. Instructions and lines are counted
 * only after startCounting.
 */
#include "levelfile/SandboxLimiter.h"

#include <lua.hpp>

#include <cstdlib>

namespace mapwright {

SandboxLimiter::SandboxLimiter(std::string_view fileName, const SandboxLimits& limits)
    : fileName_(fileName),
      used_(limits.memoryHeld),
      memoryLimit_(limits.memoryBytes),
      processorSeconds_(limits.processorSeconds),
      instructionLimit_(limits.instructions) {}

lua_State* SandboxLimiter::newState() {
    lua_State* lua = lua_newstate(allocate, this);
    // Lua copies the main thread's extra space into each new coroutine, so of() finds the limiter
    // from there too.
    if (lua)
        *static_cast<SandboxLimiter**>(lua_getextraspace(lua)) = this;
    return lua;
}

void SandboxLimiter::startCounting(lua_State* lua) {
    lua_sethook(lua, hook, LUA_MASKCOUNT | LUA_MASKLINE | LUA_MASKCALL, kHookEvery);
}

void SandboxLimiter::interrupt(lua_State* lua) {
    outOfTime_ = true;
    // Lua allows this from a signal handler, where the watchdog calls it.
    lua_sethook(lua, hook, LUA_MASKCOUNT, 1);
}

// The = makes Lua use the rest as written, and the \x01 marks a number into chunks_ for whole to
// look up: the first file gets 0.
std::string SandboxLimiter::chunkName(std::string_view file) {
    chunks_.emplace_back(file);
    return "=\x01" + std::to_string(chunks_.size() - 1);
}

std::string SandboxLimiter::whole(std::string_view message) const {
    constexpr std::size_t kShown = 200;
    // Where a place Lua wrote ends: "NAME:LINE: " or "NAME: ".
    std::string place;
    std::size_t placeFrom = 0;
    bool placed = true;
    if (message.starts_with('\x01')) {
        std::size_t at = 1;
        std::size_t chunk = 0;
        // If chunk 1 is b.lua, the mark followed by "1:12: oops" comes out as "b.lua:12: oops".
        while (at < message.size() && at < 12 && message[at] >= '0' && message[at] <= '9')
            chunk = chunk * 10 + static_cast<std::size_t>(message[at++] - '0');
        if (at > 1 && chunk < chunks_.size()) {
            place = chunks_[chunk];
            message.remove_prefix(at);
        }
    } else if (message.starts_with(fileName_ + ":")) {
        placeFrom = fileName_.size();
    } else {
        // Lua names no place for an error that is not a text, or one raised
        // inside a library function ("resulting string too large").
        place = this->place() + ": ";
        placed = false;
    }
    std::size_t text = 0;
    if (placed) {
        // The search covers at most 24 characters past the name, so a long message without a place
        // is not scanned whole.
        const std::size_t colon = message.substr(0, placeFrom + 24).find(": ", placeFrom);
        text = colon == std::string_view::npos ? 0 : colon + 2;
    }
    std::string whole = place;
    whole.append(message.substr(0, text));
    message.remove_prefix(text);
    whole.append(message.substr(0, kShown));
    if (message.size() > kShown)
        whole += "...";
    return whole;
}

SandboxLimiter& SandboxLimiter::of(lua_State* lua) {
    return **static_cast<SandboxLimiter**>(lua_getextraspace(lua));
}

void* SandboxLimiter::allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* limiter = static_cast<SandboxLimiter*>(ud);
    // For a new block Lua passes the kind of object here, not a size.
    if (!block)
        oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        limiter->used_ -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && limiter->used_ + (newSize - oldSize) > limiter->memoryLimit_) {
        // The flag stays set even if Lua collects garbage and a second try succeeds, so the level
        // still stops.
        limiter->outOfMemory_ = true;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown) {
        limiter->used_ = limiter->used_ - oldSize + newSize;
        // Growing by 1,600 bytes counts as 100 instructions, by 15 as none.
        if (newSize > oldSize)
            limiter->executed_ += (newSize - oldSize) / kBytesPerInstruction;
    }
    return grown;
}

std::string SandboxLimiter::place() const {
    return line_ > 0 ? fileName_ + ":" + std::to_string(line_) : fileName_;
}

bool SandboxLimiter::mustStop() const {
    return executed_ > instructionLimit_ || outOfMemory_ || !refusal_.empty() || outOfTime_;
}

void SandboxLimiter::stop(lua_State* lua) {
    // Line events end with this hook, so line_ keeps the line that was stopped.
    lua_sethook(lua, hook, LUA_MASKCOUNT, 1);
    if (!refusal_.empty() || outOfMemory_)
        lua_pushliteral(lua, "stopped");
    else if (outOfTime_)
        lua_pushfstring(lua, "%s: the level runs too long: stopped after %f seconds of processor time (an endless loop?)",
                        place().c_str(), processorSeconds_);
    else
        lua_pushfstring(lua, "%s: the level runs too long: stopped after %d million instructions (an endless loop?)",
                        place().c_str(), static_cast<int>(instructionLimit_ / 1'000'000));
    lua_error(lua);
    std::abort(); // lua_error does not return
}

void SandboxLimiter::hook(lua_State* lua, lua_Debug* debug) {
    SandboxLimiter& limiter = of(lua);
    if (debug->event == LUA_HOOKLINE) {
        limiter.line_ = debug->currentline;
        return;
    }
    // A call is counted, and the limits looked at with the next count: a
    // level that ran out of memory is told so, not that it ran long.
    if (debug->event != LUA_HOOKCOUNT) {
        limiter.executed_ += kCallWork;
        return;
    }
    limiter.executed_ += kHookEvery;
    if (limiter.mustStop())
        limiter.stop(lua);
}

void SandboxLimiter::chargeWork(lua_State* lua, std::uint64_t steps) {
    // Compared with what is left before adding, because a huge steps would wrap the sum; one past
    // the limit is enough for mustStop.
    executed_ = steps > instructionsLeft() ? instructionLimit_ + 1 : executed_ + steps;
    if (executed_ > instructionLimit_)
        stop(lua);
}

void SandboxLimiter::charge(lua_State* lua, std::size_t bytes) {
    used_ += bytes;
    if (used_ > memoryLimit_)
        outOfMemory(lua);
}

void SandboxLimiter::outOfMemory(lua_State* lua) {
    // Set first, since stop and mustStop both choose by it.
    outOfMemory_ = true;
    stop(lua);
}

} // namespace mapwright
