-- error 6: goto is Lua 5 only
maxPlayers = 0
player = {}
function DetermChunk()
    for i = 1, 3 do
        goto skip
    end
    ::skip::
end
