#include "levelfile/SandboxLimiter.h"

#include <lua.hpp>

#include <cstdlib>

namespace mapwright {

SandboxLimiter::SandboxLimiter(std::string_view fileName, const SandboxLimits& limits)
    : fileName_(fileName),
      used_(limits.memoryHeld),
      memoryLimit_(limits.memoryBytes),
      instructionLimit_(limits.instructions) {}

lua_State* SandboxLimiter::newState() {
    lua_State* lua = lua_newstate(allocate, this);
    if (lua)
        *static_cast<SandboxLimiter**>(lua_getextraspace(lua)) = this;
    return lua;
}

void SandboxLimiter::startCounting(lua_State* lua) {
    lua_sethook(lua, hook, LUA_MASKCOUNT | LUA_MASKLINE, kHookEvery);
}

SandboxLimiter& SandboxLimiter::of(lua_State* lua) {
    return **static_cast<SandboxLimiter**>(lua_getextraspace(lua));
}

void* SandboxLimiter::allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* limiter = static_cast<SandboxLimiter*>(ud);
    if (!block)
        oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        limiter->used_ -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && limiter->used_ + (newSize - oldSize) > limiter->memoryLimit_) {
        limiter->outOfMemory_ = true;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown) {
        limiter->used_ = limiter->used_ - oldSize + newSize;
        if (newSize > oldSize)
            limiter->executed_ += (newSize - oldSize) / kBytesPerInstruction;
    }
    return grown;
}

bool SandboxLimiter::mustStop() const {
    return executed_ > instructionLimit_ || outOfMemory_ || !refusal_.empty();
}

void SandboxLimiter::stop(lua_State* lua) {
    lua_sethook(lua, hook, LUA_MASKCOUNT, 1);
    if (!refusal_.empty() || outOfMemory_)
        lua_pushliteral(lua, "stopped");
    else
        lua_pushfstring(lua,
                        "%s:%d: the level runs too long: stopped after %d million instructions (an endless loop?)",
                        fileName_.c_str(), line_, static_cast<int>(instructionLimit_ / 1'000'000));
    lua_error(lua);
    std::abort(); // lua_error does not return
}

void SandboxLimiter::hook(lua_State* lua, lua_Debug* debug) {
    SandboxLimiter& limiter = of(lua);
    if (debug->event == LUA_HOOKLINE) {
        limiter.line_ = debug->currentline;
        return;
    }
    limiter.executed_ += kHookEvery;
    if (limiter.mustStop())
        limiter.stop(lua);
}

void SandboxLimiter::chargeWork(lua_State* lua, std::uint64_t steps) {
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
    outOfMemory_ = true;
    stop(lua);
}

} // namespace mapwright
