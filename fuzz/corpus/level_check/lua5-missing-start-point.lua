-- error 5: player 1 has no start point StartPos1
maxPlayers = 2
player = {}
player[0] = { id = 0, name = "", resources = 1000, raceID = 1, startPos = 1 }
player[1] = { id = 1, name = "", resources = 1000, raceID = 1, startPos = 1 }
function DetermChunk()
    addPoint("StartPos0", {0, 0, 0}, {0, 0, 0})
end
