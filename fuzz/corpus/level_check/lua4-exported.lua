levelDesc = "Twin Rocks"
maxPlayers = min(2, 6)

player = {};
player[0] =
{
    id = 0,
    name = "",
    resources = 3000,
    raceID = 1,
    startPos = 1,
}
player[1] =
{
    id = 1,
    name = "",
    resources = 3000,
    raceID = 2,
    startPos = 1,
}

function DetermChunk()
    addPoint("StartPos0", {-12000, 0, 0}, {0, 0, 0})
    addPoint("StartPos1", {12000, 0, 0}, {0, 180, 0})
    addAsteroid("Asteroid_3", {0, 0, 4000}, 100, 0, 0, 0, 0)
    addPebble("Pebble_1", {200, 10, 4200}, 0, 0, 0)
    setWorldBoundsInner({0, 0, 0}, {30000, 10000, 30000})
end -- DetermChunk

function NonDetermChunk()
    fogSetActive(0)
    setGlareIntensity(0)
    setLevelShadowColour(0, 0, 0, 1)
    setSensorsManagerCameraDistances(8000, 60000)
    loadBackground("m01")
end -- NonDetermChunk
