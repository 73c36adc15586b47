#pragma once

#include <cstdint>

struct lua_State;

namespace mapwright {

// Counts work a library function does without running Lua instructions (a
// loop over a table, a repeated string) against the level's instruction limit;
// stops the level, as the instruction hook does, when it runs past the limit.
void chargeWork(lua_State* lua, std::uint64_t steps);

// Puts versions of the table and string functions that loop over a size into
// the level's libraries: each charges its steps before it starts, so a table
// whose __len claims 2^62 entries or a move over 10^15 slots stops at once
// instead of running for ages inside one call.
void installCountedLibrary(lua_State* lua);

} // namespace mapwright
