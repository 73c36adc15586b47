-- error 6: the game cannot read this line
maxPlayers = 0
player = {}
function DetermChunk()
    --[[ a note that
    runs over two lines ]]
end
