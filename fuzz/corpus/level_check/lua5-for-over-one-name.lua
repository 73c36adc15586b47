-- error 5: a for over one name ("for k in") is Lua 5 only
maxPlayers = 0
player = {}
function DetermChunk()
    for k in player do
    end
end
