#pragma once

struct lua_State;

namespace mapwright {

// Puts versions of the table and string functions that loop over a size into
// the level's libraries: each charges its steps to the state's SandboxLimiter
// before it starts, so a table whose __len claims 2^62 entries or a move over
// 10^15 slots stops at once instead of running for ages inside one call.
void installCountedLibrary(lua_State* lua);

} // namespace mapwright
