#include "canvas/StatementPosition.h"

#include <gtest/gtest.h>

using namespace mapwright;

// Every statement form the map tools write, and the engine calls a level may
// hold in a row: the position read, and the statement after a move to
// X 1234, Y -560, Z 78, every other byte kept.
TEST(StatementPosition, ReadsAndRewritesEveryForm) {
    struct Case {
        const char* statement;
        MapPosition read;
        const char* moved;
    };
    const Case cases[] = {
        // start point {X, Z, Y}
        {"addPoint(\"StartPos2\",{1200,0,-3400},{0,0,0})", {1200, -3400, 0},
         "addPoint(\"StartPos2\",{1234,78,-560},{0,0,0})"},
        // the resource features of the "ringADD" tab
        {"ringAdd(100,200,300,5000,10)\r\n", {100, 200, 300}, "ringAdd(1234,-560,78,5000,10)\r\n"},
        {"ringAdd(0,0,0,12000,24,\"morvane_asteroid_small\",0)", {0, 0, 0},
         "ringAdd(1234,-560,78,12000,24,\"morvane_asteroid_small\",0)"},
        {"addDustCloud(\"polySurface1\",\"DustCloud_NoRes\",{-9000,0,9000},{1,1,1,1},45,10000)", {-9000, 9000, 0},
         "addDustCloud(\"polySurface1\",\"DustCloud_NoRes\",{1234,78,-560},{1,1,1,1},45,10000)"},
        {"addPebble(\"rock1\",{1200,3000,-800},0,0,0)", {1200, -800, 3000},
         "addPebble(\"rock1\",{1234,78,-560},0,0,0)"},
        {"addAsteroid(\"Asteroid_3\",{6000,0,6000},100,100,100,100,100)", {6000, 6000, 0},
         "addAsteroid(\"Asteroid_3\",{1234,78,-560},100,100,100,100,100)"},
        // templates and the local tool's companions, X, Y, Z
        {"asteroidAdd(1200,-3400,0,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)\r\n", {1200, -3400, 0},
         "asteroidAdd(1234,-560,78,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)\r\n"},
        {"asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1001, 0, 0, 0, 0, 0)", {5000, -2500, 0},
         "asteroidAdd(1234,-560,78,\"Box\",hgn_scout1001, 0, 0, 0, 0, 0)"},
        {"asteroidAdd(-1,-2,-3,\"Box\",M05_Nebula1002,random(6000, 18000), random(0, 360))", {-1, -2, -3},
         "asteroidAdd(1234,-560,78,\"Box\",M05_Nebula1002,random(6000, 18000), random(0, 360))"},
        // a template with nothing after the third comma
        {"asteroidAdd(7,8,9,", {7, 8, 9}, "asteroidAdd(1234,-560,78,"},
        // what opened levels and object sets bring: nebulae, salvage, squadrons, blanks, a separator after the table
        {"addNebula(\"Neb1\",\"M05_Nebula\",{10, 20 ,30},{1,1,1,1},0,25000)", {10, 30, 20},
         "addNebula(\"Neb1\",\"M05_Nebula\",{1234, 78 ,-560},{1,1,1,1},0,25000)"},
        {"addSalvage(\"Slv_Chunk_Lrg01\",{5,6,7,},10,0,0,0,0)", {5, 7, 6},
         "addSalvage(\"Slv_Chunk_Lrg01\",{1234,78,-560,},10,0,0,0,0)"},
        {"  addSquadron(\"Guard\", \"hgn_scout\", {1.5, -2.75, 3}, -1, {0,0,0}, 0, 0)", {1, 3, -2},
         "  addSquadron(\"Guard\", \"hgn_scout\", {1234, 78, -560}, -1, {0,0,0}, 0, 0)"},
        {"addPoint (\"Point,{9}\", {1,2,3})", {1, 3, 2}, "addPoint (\"Point,{9}\", {1234,78,-560})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const auto read = readStatementPosition(c.statement);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->position, c.read);
        EXPECT_EQ(moveStatement(c.statement, {1234, -560, 78}), std::optional<std::string>(c.moved));
        // Moved back, the statement is the one written (positions already whole).
        if (std::string_view(c.statement).find('.') == std::string_view::npos) {
            EXPECT_EQ(moveStatement(c.moved, c.read), std::optional<std::string>(c.statement));
        }
    }
}

// Statements whose position is computed, or that place nothing the map can move.
TEST(StatementPosition, LeavesOtherStatementsAlone) {
    for (const char* statement : {
             "{100,0,200},",                                       // ringADD before any kind was chosen
             "local hgn_scout1={hgn_scout1={class=\"Squadron\",name=\"hgn_scout1\",type=\"hgn_scout\",rotation={0,0,0,},player=-1,number=1,},}",
             "player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
             "addPebble(\"Pebble_1\", {r * cos(angle), 0, r * sin(angle)}, 0, 0, 0)",
             "asteroidAdd(random(1,5),0,0,\"Box\",x, 0, 0, 0, 0, 0)",
             "addPoint(\"StartPos0\",{1,2,3,4},{0,0,0})",           // four values are no position
             "addPoint(\"StartPos0\",{1,2})",
             "addPebble(\"unclosed,{1,2,3},0,0,0)",
             "ringAdd(1,2",
             "ringAdd(1e5,0,0,1)",                                 // written by hand, not as the tools write
             "setWorldBoundsInner({0, 0, 0}, {50000,50000,50000})",
             "asteroidAddX(1,2,3,",
             "",
         }) {
        SCOPED_TRACE(statement);
        EXPECT_FALSE(readStatementPosition(statement));
        EXPECT_FALSE(moveStatement(statement, {1, 2, 3}));
    }
}
