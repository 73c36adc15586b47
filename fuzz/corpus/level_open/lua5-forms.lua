function DetermChunk()
::top:: goto top
local a = 7 // 2 | 1 << 3
local b <const> = 0x1p4
for k, v in %upvalue do end
addPoint("StartPos0",{1,2,3},{0,0,0}
end
