-- error 7: setGlareIntensity(bright): bright is set nowhere in the level
maxPlayers = 0
player = {}
function DetermChunk()
end
function NonDetermChunk()
    setGlareIntensity(bright)
end
