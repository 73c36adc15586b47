-- error 4: a table mixing list items and named fields
maxPlayers = 0
player = {}
local sizes = { 100, 200, large = 400 }
function DetermChunk()
end
