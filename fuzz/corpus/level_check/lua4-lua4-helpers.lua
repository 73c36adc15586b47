--[[ Written for the game's Lua 4: this line is a comment,
true = 1
false = nil
levelDesc = [[Helpers [[nested]] and more]]
maxPlayers = 2
player = {}
player[0] = { id = 0, name = "", resources = 1000, raceID = 1, startPos = 1 }
player[1] = { id = 1, name = "", resources = 1000, raceID = 1, startPos = 1 }

-- a belt of rocks around a centre, each placed by a closure
function belt(count, radius, ...)
    local types = arg
    local step = 360 / count
    local place = function(i)
        local angle = i * %step
        addPebble(%types[mod(i, getn(%types)) + 1], {%radius * cos(angle), 0, %radius * sin(angle)}, 0, 0, 0)
    end
    for i = 1, count do
        place(i)
    end
end

function DetermChunk()
    addPoint("StartPos0", {-15000, 0, 0}, {0, 0, 0})
    addPoint("StartPos1", {15000, 0, 0}, {0, 0, 0})
    belt(12, 8000, "Pebble_0", "Pebble_1")
    local sizes = { small = 100, large = 400 }
    for name, value in sizes do
        addAsteroid("Asteroid_" .. strlen(name), {value, 0, value}, value, 0, 0, 0, 0)
    end
    local t = {1, 2; kind = "list and fields"}
    if true then tinsert(t, format("%d", 2.7)) end
    setWorldBoundsInner({0, 0, 0}, {30000, 10000, 30000})
end
