-- Local definitions for squadrons placed with the asteroidADD tool.
local hgn_carrier={hgn_carrier={class="Squadron",name="hgn_carrier",type="hgn_carrier",rotation={0,0,0,},player=-1,number=1,},}
local vgr_carrier={vgr_carrier={class="Squadron",name="vgr_carrier",type="vgr_carrier",rotation={0,0,0,},player=-1,number=1,},}
