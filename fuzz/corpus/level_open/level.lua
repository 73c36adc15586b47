levelDesc="Twin rings"
maxPlayers=2
player = {}
player[0]={id=0,name="Vaygr",resources=1500,raceID=2,startPos=0,}
player[1]={id=1,name="Vaygr",resources=1500,raceID=2,startPos=1,}
function DetermChunk()
addPoint("StartPos0",{-25000,0,0},{0,0,0})
addPoint("StartPos1",{25000,0,0},{0,0,0})
setWorldBoundsInner({0, 0, 0}, {50000,50000,50000})
setWorldBoundsOuter({0, 0, 0}, {51000,51000,51000})
local morvane_star_yellowStar={morvane_star_yellowStar={class="Squadron",name="morvane_star_yellowStar",type="morvane_star_yellow",rotation={0,0,0,},player=-1,number=1,},}
asteroidAdd(70050,-361760,-82130,"Box",morvane_star_yellowStar, 0, 0, 0, 0, 0)
addDustCloud("polySurface1","morvane_dust_thin",{0,0,-25000},{1,1,1,1},222,10000)
end
function NonDetermChunk()
fogSetActive(0)
loadBackground("m04")
end
