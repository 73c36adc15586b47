levelDesc = "Spokes"
maxPlayers = 3 * 2
player = {}
for i = 0, maxPlayers - 1 do
    player[i] = { id = i, name = "", resources = 1000, raceID = mod(i, 2) + 1, startPos = 1 }
end

function DetermChunk()
    local radius = 20000
    for i = 0, 5 do
        addPoint("StartPos" .. i, {radius * cos(i * 60), 0, radius * sin(i * 60)}, {0, 0, 0})
    end
    setWorldBoundsInner({0, 0, 0}, {40000, 10000, 40000})
end

function NonDetermChunk()
    local glare = 0.25
    setGlareIntensity(glare)
    setSensorsManagerCameraDistances(near, 60000)
end
near = 5000
