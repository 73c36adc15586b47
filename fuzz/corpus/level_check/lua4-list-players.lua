-- players as one list, the start points made by a helper
levelDesc = "Ring of Four"
maxPlayers = 4
player = {
    { id = 0, name = "", resources = 2000, raceID = 1, startPos = 1 },
    { id = 1, name = "", resources = 2000, raceID = 2, startPos = 1 },
    { id = 2, name = "", resources = 2000, raceID = 1, startPos = 1 },
    { id = 3, name = "", resources = 2000, raceID = 2, startPos = 1 },
}

function corner(n, x, z)
    addPoint("StartPos" .. n, {x, 0, z}, {0, 0, 0})
end

function DetermChunk()
    corner(0, -10000, -10000)
    corner(1, 10000, -10000)
    corner(2, 10000, 10000)
    corner(3, -10000, 10000)
    setWorldBoundsInner({0, 0, 0}, {25000, 8000, 25000})
end
