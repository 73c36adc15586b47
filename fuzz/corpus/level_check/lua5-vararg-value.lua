-- error 4: "..." as a value is Lua 5 only
maxPlayers = 0
player = {}
function count(...) return select("#", ...) end
function DetermChunk()
end
