/*
 * Turns a Lua value into constant text while counting bytes and instructions against a budget
 * taken from the running level. Scalars are written on the spot; a table goes through a second
 * method that calls back into the first for its keys and values, so the two recurse together. The
 * first refusal records its reason, and false then travels up through the callers, leaving the
 * text incomplete. Only the final charge may raise a Lua error, so it has to come after the
 * writing.
 */
#include "levelfile/ConstantWriter.h"

#include "levelfile/SandboxLimiter.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace mapwright {
namespace {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 32) {
            out += "\\" + std::to_string(static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void ConstantWriter::writeNumber(NumberText& buffer, lua_State* lua, int index) {
    if (lua_isinteger(lua, index)) {
        const lua_Integer value = lua_tointeger(lua, index);
        // Integers of up to 15 digits are written in full; larger ones fall through to the rounded
        // form. 999999999999999 keeps its digits, while 1000000000000000 becomes "1e+15".
        if (value > -1'000'000'000'000'000 && value < 1'000'000'000'000'000) {
            std::snprintf(buffer.data(), buffer.size(), "%lld", static_cast<long long>(value));
            return;
        }
    }
    std::snprintf(buffer.data(), buffer.size(), "%.14g", static_cast<double>(lua_tonumber(lua, index)));
}

ConstantWriter ConstantWriter::forLevel(lua_State* lua, std::size_t bytesKept) {
    const SandboxLimiter& limiter = SandboxLimiter::of(lua);
    // Both sizes are unsigned, so the min keeps the subtraction from wrapping: 100 bytes left and
    // 160 kept give 0.
    return ConstantWriter(lua, limiter.roomLeft() - std::min(limiter.roomLeft(), bytesKept),
                          limiter.instructionsLeft());
}

void ConstantWriter::charge() const {
    SandboxLimiter& limiter = SandboxLimiter::of(lua_);
    limiter.chargeWork(lua_, instructionsSpent());
    if (stop() == Stop::Memory)
        limiter.outOfMemory(lua_);
    // One more instruction than is left, so this charge cannot fit.
    if (stop() == Stop::Time)
        limiter.chargeWork(lua_, limiter.instructionsLeft() + 1);
}

void ConstantWriter::keep(lua_State* lua, int index, std::optional<std::string>& kept) {
    ConstantWriter writer = forLevel(lua, 0);
    // Built in the caller's optional rather than in a local, so no destructor here is skipped when
    // charge raises.
    kept.emplace();
    if (writer.append(*kept, index))
        SandboxLimiter::of(lua).hold(kept->size());
    else
        kept.reset();
    writer.charge();
}

bool ConstantWriter::spend(std::uint64_t instructions) {
    // Counted even when it goes over, so charge bills the work in full.
    spent_ += instructions;
    return spent_ <= instructionsLeft_ || halt(Stop::Time);
}

bool ConstantWriter::add(std::string& out, std::string_view text) {
    if (text.size() > bytesLeft_)
        return halt(Stop::Memory);
    if (!spend(text.size()))
        return false;
    bytesLeft_ -= text.size();
    out += text;
    return true;
}

bool ConstantWriter::write(std::string& out, int index, int depth) {
    if (!spend(kInstructionsPerValue))
        return false;
    // Entries pushed later would shift a relative index such as -1.
    index = lua_absindex(lua_, index);
    switch (lua_type(lua_, index)) {
    case LUA_TNUMBER: {
        NumberText number;
        writeNumber(number, lua_, index);
        return add(out, number.data());
    }
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(lua_, index, &length);
        // Tested before quoting, so an oversized string is never copied. The text "ab" costs 8 + 2
        // + 4 = 14 instructions, but only its 4 quoted bytes of memory.
        if (length > bytesLeft_)
            return halt(Stop::Memory);
        if (!spend(length))
            return false;
        std::string quoted;
        appendQuoted(quoted, std::string_view(text, length));
        return add(out, quoted);
    }
    case LUA_TBOOLEAN:
        return add(out, lua_toboolean(lua_, index) ? "true" : "false");
    case LUA_TNIL:
        return add(out, "nil");
    case LUA_TTABLE:
        break;
    default:
        return add(out, luaL_typename(lua_, index));
    }
    // A table inside itself is written once.
    const void* table = lua_topointer(lua_, index);
    // Only the first `depth` slots are ancestors; later ones may be left from finished siblings.
    const auto outer = path_.begin() + depth;
    if (depth >= kDeepest || std::find(path_.begin(), outer, table) != outer)
        return add(out, "{...}");
    // Nesting is bounded above, so this fails only when memory does.
    if (!lua_checkstack(lua_, 4))
        return halt(Stop::Memory);
    path_[static_cast<std::size_t>(depth)] = table;
    return writeTable(out, index, depth);
}

bool ConstantWriter::writeTable(std::string& out, int index, int depth) {
    // Raw access bypasses __len and __index, so no level code runs during the writing.
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(lua_, index));
    if (!add(out, "{"))
        return false;
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(lua_, index, i);
        const bool written = (i == 1 || add(out, ", ")) && write(out, -1, depth + 1);
        lua_pop(lua_, 1);
        if (!written)
            return false;
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    lua_pushnil(lua_);
    while (lua_next(lua_, index)) {
        // With a count of 3, key 2 was already written above, but 0, 5 and the text "2" still
        // belong here.
        if (lua_isinteger(lua_, -2) && lua_tointeger(lua_, -2) >= 1 && lua_tointeger(lua_, -2) <= count) {
            lua_pop(lua_, 1);
            continue;
        }
        std::string key = "[";
        std::string value;
        if (!write(key, -2, depth + 1) || !add(key, "] = ") || !write(value, -1, depth + 1)) {
            lua_pop(lua_, 2);
            return false;
        }
        keyed.emplace_back(std::move(key), std::move(value));
        lua_pop(lua_, 1);
    }
    // Lua's traversal order is unspecified, so sorting makes the text repeatable. The order is
    // textual: [10] comes before [9].
    std::sort(keyed.begin(), keyed.end());
    for (const auto& [key, value] : keyed) {
        // The separators were not counted yet; key and value were.
        if ((out.back() != '{' && !add(out, ", ")))
            return false;
        out += key;
        out += value;
    }
    return add(out, "}");
}

} // namespace mapwright
