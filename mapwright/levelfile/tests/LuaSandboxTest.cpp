/*
 * Runs short levels through LuaSandbox::run and checks what it hands back: the placed objects, the
 * recorded calls, the notes and the values the level sets, or the text of the LevelReadError when
 * it refuses. The helper level() puts statements where they run while the file loads, in
 * DetermChunk or in NonDetermChunk, and results are expected in that same order. refusal() turns a
 * refused level into its message, so that tables of bad levels can be checked in a loop. The last
 * test adds libraries from a game folder written to disk.
 */
#include "levelfile/LuaSandbox.h"

#include "platform/TextFile.h"

#include "platform/tests/TempFolder.h"

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;
using Kind = PlacedObject::Kind;

// Sets the first two limits and leaves the others, recordEveryCall among them, at their defaults.
// A test that compares run.calls has to switch that flag on in limits of its own.
const SandboxLimits kSmall{1'000'000, 16u * 1024 * 1024};

std::string level(const Lines& determ, const Lines& top = {}, const Lines& nonDeterm = {}) {
    Lines lines = top;
    lines.push_back("function DetermChunk()");
    lines.insert(lines.end(), determ.begin(), determ.end());
    lines.push_back("end");
    lines.push_back("function NonDetermChunk()");
    lines.insert(lines.end(), nonDeterm.begin(), nonDeterm.end());
    lines.push_back("end");
    return platform::joinLines(lines, platform::FinalBreak::Yes);
}

// The level is called "Bad.level" here, and expected messages that begin with a place rely on it.
// With the empty default no game folder is given, so a library cannot be found.
std::string refusal(const std::string& text, const std::string& gameFolder = {}) {
    try {
        LuaSandbox::run("Bad.level", text, kSmall, gameFolder);
    } catch (const LevelReadError& error) {
        return error.what();
    }
    return "read without complaint";
}

TEST(LuaSandboxEngine, EachCallChecksItsArgumentsNamingTheCallAndLine) {
    // Each fragment is looked for anywhere in the message; the first also pins the level's name
    // and the line. An argument left out is reported as "no value", while one given as nil, or as
    // a global that was never set like near, is reported as "nil".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"addSquadron(\"s\", \"hgn_scout\", {0,0,0}, \"one\", {0,0,0}, 1, 0)",
         "Bad.level:2: addSquadron: argument 4 must be a number, not string"},
        {"addSquadron(\"s\", \"hgn_scout\", {0,0,0}, 1, 5, 1, 0)",
         "addSquadron: argument 5 must be a table of three numbers"},
        {"addCloud(\"c\", \"cloud\", {0,0,0}, 1, 0, 100)", "addCloud: argument 4 must be a table, not number"},
        {"addSphere(\"s\", {0,0,0}, {})", "addSphere: argument 3 must be a number, not table"},
        {"addCamera(\"cam\", {0,0,0}, {0,0})", "addCamera: argument 3 must be a table of three numbers"},
        {"addReactiveFleetSlot(\"g\", 0, 1, \"here\")", "addReactiveFleetSlot: argument 4 must be a table"},
        {"createSOBGroup({})", "createSOBGroup: argument 1 must be a string, not table"},
        {"addToSOBGroup(\"s\")", "addToSOBGroup: argument 2 must be a string, not no value"},
        {"setWorldBoundsOuter({0,0,0}, 5)", "setWorldBoundsOuter: argument 2 must be a table of three numbers"},
        {"fogSetStart(\"near\")", "fogSetStart: argument 1 must be a number, not string"},
        {"fogSetColour(1, 1)", "fogSetColour: argument 3 must be a number, not no value"},
        {"fogSetType(1 < 2)", "fogSetType: argument 1 must be a string, not boolean"},
        {"fogSetDensity(nil)", "fogSetDensity: argument 1 must be a number, not nil"},
        {"setDefaultMusic({})", "setDefaultMusic: argument 1 must be a string"},
        {"setBattleMusic()", "setBattleMusic: argument 1 must be a string, not no value"},
        {"loadBackground()", "loadBackground: argument 1 must be a string"},
        {"setSensorsManagerCameraDistances(near, 50000)",
         "setSensorsManagerCameraDistances: argument 1 must be a number, not nil"},
    };
    // The level is run a second time for the printed message, but only when the comparison has
    // failed.
    for (const auto& [call, expected] : cases)
        EXPECT_NE(refusal(level({call})).find(expected), std::string::npos) << call << ": " << refusal(level({call}));
}

TEST(LuaSandboxEngine, RecordsWhatEachCallPlacesOrSetsWithTheChunkItRanIn) {
    SandboxLimits limits;
    // Without this request the comparison of run.calls further down would have nothing to rely on;
    // the placed objects are recorded in tests that leave it off, too.
    limits.recordEveryCall = true;
    const auto run = LuaSandbox::run(
        "Ok.level",
        level({"addSquadron(\"Fleet\", \"hgn_carrier\", {1, 2, 3}, 0, {0, 90, 0}, 1, 0)",
               "createSOBGroup(\"Guards\")", "addToSOBGroup(\"Fleet\", \"Guards\")",
               "addReactiveFleetSlot(\"Guards\", 1, 0, {4, 5, 6}, {0, 0, 0})",
               "addCamera(\"Cam\", {0, 0, 0}, {7, 8, 9})", "addSphere(\"Zone\", {10, 11, 12}, 500)"},
              {"addPebble(\"p\", {0, 0, 0}, 0, 0, 0)"},
              {"addCloud(\"c\", \"cl\", {13, 14, 15}, {1, 1, 1, 1}, 0, 800)", "fogSetActive(1)",
               "fogSetColour(0.5, 0.5, 1, 1)", "fogSetType(\"linear\")", "local bg = \"m0\" .. 3",
               "loadBackground(bg)", "setLightSpecular(\"light\", {1, 1, 1})"}),
        limits);
    // Reduces an object to the fields compared here, so that a tuple can be held against it and a
    // failure concerns these alone.
    const auto place = [](const PlacedObject& o) { return std::tuple(o.kind, o.x, o.y, o.z, o.chunk); };
    // In a position table the second number is the height, which is recorded as z, and the third
    // becomes y: {1, 2, 3} is expected as x 1, y 3, z 2. For the camera it is the third argument
    // that counts, {7, 8, 9}, and not the second. The pebble comes first because it is placed
    // while the file loads.
    const std::vector<std::tuple<Kind, double, double, double, LevelChunk>> placed{
        {Kind::Pebble, 0, 0, 0, LevelChunk::Load},        {Kind::Squadron, 1, 3, 2, LevelChunk::Determ},
        {Kind::FleetSlot, 4, 6, 5, LevelChunk::Determ},   {Kind::Camera, 7, 9, 8, LevelChunk::Determ},
        {Kind::Sphere, 10, 12, 11, LevelChunk::Determ},   {Kind::Cloud, 13, 15, 14, LevelChunk::NonDeterm},
    };
    // Has to stop the test if the numbers differ, since the loop and the line after it index
    // run.objects by the expected places.
    ASSERT_EQ(run.objects.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(place(run.objects[i]), placed[i]) << i;
    // Object 4 is the sphere, whose third argument is its size.
    EXPECT_EQ(run.objects[4].size, 500);

    std::vector<std::tuple<std::string, Lines, LevelChunk>> calls;
    for (const auto& call : run.calls)
        calls.emplace_back(call.name, call.arguments, call.chunk);
    // Arguments are recorded as Lua would write them: texts in quotes, tables in braces, numbers
    // plain. They are the values at the time of the call and not the source, so loadBackground(bg)
    // is recorded with "m03", which is "m0" joined to 3.
    const std::vector<std::tuple<std::string, Lines, LevelChunk>> expected{
        {"addPebble", {"\"p\"", "{0, 0, 0}", "0", "0", "0"}, LevelChunk::Load},
        {"addSquadron",
         {"\"Fleet\"", "\"hgn_carrier\"", "{1, 2, 3}", "0", "{0, 90, 0}", "1", "0"},
         LevelChunk::Determ},
        {"createSOBGroup", {"\"Guards\""}, LevelChunk::Determ},
        {"addToSOBGroup", {"\"Fleet\"", "\"Guards\""}, LevelChunk::Determ},
        {"addReactiveFleetSlot", {"\"Guards\"", "1", "0", "{4, 5, 6}", "{0, 0, 0}"}, LevelChunk::Determ},
        {"addCamera", {"\"Cam\"", "{0, 0, 0}", "{7, 8, 9}"}, LevelChunk::Determ},
        {"addSphere", {"\"Zone\"", "{10, 11, 12}", "500"}, LevelChunk::Determ},
        {"addCloud", {"\"c\"", "\"cl\"", "{13, 14, 15}", "{1, 1, 1, 1}", "0", "800"}, LevelChunk::NonDeterm},
        {"fogSetActive", {"1"}, LevelChunk::NonDeterm},
        {"fogSetColour", {"0.5", "0.5", "1", "1"}, LevelChunk::NonDeterm},
        {"fogSetType", {"\"linear\""}, LevelChunk::NonDeterm},
        {"loadBackground", {"\"m03\""}, LevelChunk::NonDeterm},
        {"setLightSpecular", {"\"light\"", "{1, 1, 1}"}, LevelChunk::NonDeterm},
    };
    EXPECT_EQ(calls, expected);
}

// The mod's header script defines asteroidAdd and ringAdd; the reader's own
// take their place again before DetermChunk, so its placements are recorded,
// and a level keeping one finds the same function there.
TEST(LuaSandboxEngine, TheModsPlacementsAreTheReadersAgainInDetermChunk) {
    // The level's asteroidAdd does nothing, so an object for that call can come only from the
    // reader's own function. keptRing is taken while the file loads and compared inside
    // DetermChunk, where a different ringAdd would fail the assert and refuse the level.
    const auto run = LuaSandbox::run(
        "Mod.level",
        level({"assert(keptRing == ringAdd)", "asteroidAdd(1, 2, 3, \"Box\", nil)", "ringAdd(4, 5, 6)"},
              {"function asteroidAdd(x, y, z) end", "keptRing = ringAdd"}),
        kSmall);
    // There is one note, for asteroidAdd; ringAdd was merely copied to another name and not
    // replaced, so nothing is said of it.
    EXPECT_EQ(run.notes,
              Lines{"Mod.level: the level's own asteroidAdd was set aside; its calls are read as placements where "
                    "they give a position, the level's own runs the others"});
    const auto place = [](const PlacedObject& o) { return std::tuple(o.kind, o.x, o.y, o.z, o.chunk); };
    ASSERT_EQ(run.objects.size(), 2u);
    // Given as three separate numbers, the position keeps its order, 1, 2, 3. The swap of the
    // second and third number applies to position tables.
    EXPECT_EQ(place(run.objects[0]), std::tuple(Kind::Template, 1.0, 2.0, 3.0, LevelChunk::Determ));
    EXPECT_EQ(place(run.objects[1]), std::tuple(Kind::Ring, 4.0, 5.0, 6.0, LevelChunk::Determ));
}

// A level's own function of the same name taking other arguments is what
// runs, as in the game; its placements are recorded through the engine.
TEST(LuaSandboxEngine, ALevelsOwnFunctionNamedLikeAStandInRunsWhereTheStandInCannotReadTheCall) {
    // The first two calls give no position the reader's functions could take, so the level's own
    // run: ringAdd places pebbles at 7 * 1 and 7 * 2, and asteroidAdd passes its table on to
    // addAsteroid. The last call, with three numbers, is read as a ring at once; the level's own
    // function would fail there on ring.count.
    const auto run = LuaSandbox::run(
        "Own.level",
        level({"ringAdd({x = 7, count = 2})", "asteroidAdd(\"Box\", {1, 2, 3})", "ringAdd(4, 5, 6)"},
              {"function ringAdd(ring) for i = 1, ring.count do addPebble(\"p\", {ring.x * i, 0, 0}, 0, 0, 0) end end",
               "function asteroidAdd(kind, at) addAsteroid(kind, at, 100) return 3 end"}),
        kSmall);
    const auto place = [](const PlacedObject& o) { return std::tuple(o.kind, o.x, o.y, o.z); };
    const std::vector<std::tuple<Kind, double, double, double>> placed{
        {Kind::Pebble, 7, 0, 0}, {Kind::Pebble, 14, 0, 0}, {Kind::Asteroid, 1, 3, 2}, {Kind::Ring, 4, 5, 6}};
    ASSERT_EQ(run.objects.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(place(run.objects[i]), placed[i]) << i;
}

// The campaign levels' calls in the shapes they write them: read, recorded,
// never refused.
TEST(LuaSandboxEngine, TheCampaignLevelsCallsAreReadInTheirShapes) {
    // A copy, so that switching on the recording leaves the shared kSmall as it is.
    SandboxLimits limits = kSmall;
    limits.recordEveryCall = true;
    // The fleet slot has three plain numbers and a list of ships after its position, where the
    // test above passes a table of angles. Both shapes have to be accepted.
    const auto run = LuaSandbox::run(
        "Campaign.level",
        level({"addReactiveFleetSlot(\"Carrier_Group_1\", 1, 0, {-25609, 0, -25208}, 0, 0, 0, "
               "\"Vgr_HeavyMissileFrigate, Vgr_AssaultFrigate\")",
               "addPath(\"SalvagePath\", \"SalvagePath_0\", \"SalvagePath_1\", \"SalvagePath_2\")",
               "addReactiveFleetResourceSlot(\"Asteroid_3\", {4992, 1811, 3672}, 0, 0.0, 90.0)"},
              {}, {"setDustCloudAmbient({0.2, 0.2, 0.3, 1})"}),
        limits);
    std::vector<std::pair<std::string, std::size_t>> calls;
    for (const auto& call : run.calls)
        calls.emplace_back(call.name, call.arguments.size());
    // Names and numbers of arguments are enough here; how the values are written is covered by the
    // test that records each call.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::size_t>>{{"addReactiveFleetSlot", 8},
                                                                       {"addPath", 4},
                                                                       {"addReactiveFleetResourceSlot", 5},
                                                                       {"setDustCloudAmbient", 1}}));
    // addPath and setDustCloudAmbient are recorded as calls but place nothing, so two objects come
    // from four calls.
    ASSERT_EQ(run.objects.size(), 2u);
    EXPECT_EQ(std::tuple(run.objects[0].x, run.objects[0].y), std::tuple(-25609.0, -25208.0));
    EXPECT_EQ(std::tuple(run.objects[1].x, run.objects[1].y, run.objects[1].z), std::tuple(4992.0, 3672.0, 1811.0));
}

// A table inside itself is written once, where it comes back.
TEST(LuaSandboxEngine, ATableInsideItselfIsRecordedOnce) {
    const auto run = LuaSandbox::run(
        "Ok.level", level({"setLightSpecular(player, {1, {2}})"}, {"player = {}", "for i = 1, 3 do player[i] = player end"}),
        {1'000'000, 16u * 1024 * 1024, true});
    // While player is being written, each of its three entries leads back to it and is shown as
    // {...}; following them would never end.
    EXPECT_EQ(run.players, "{{...}, {...}, {...}}");
    ASSERT_EQ(run.calls.back().name, "setLightSpecular");
    // The same short form is used for a call's argument, while {1, {2}}, which does not contain
    // itself, is written out in full.
    EXPECT_EQ(run.calls.back().arguments, (Lines{"{{...}, {...}, {...}}", "{1, {2}}"}));
}

// Each expression of the game's Lua 4, evaluated by a level into levelDesc.
TEST(LuaSandboxLua4, GlobalsBehaveAsInTheGame) {
    // Some results differ from what a reader of later Lua expects. The angle functions work in
    // degrees, so sin(30) * 1000 gives 500 and atan2(1, -1) gives 135. format cuts fractions off
    // towards zero for %d, %i and %x, so -2.7 is written as -2. getn takes the field n if there is
    // one and otherwise the largest index: 3, 7 and 5 make "375". strfind gives the place of the
    // match first, and tostring keeps that alone: 6 and 9 make "69".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"format(\"%d\", 2.7)", "2"},
        {"format(\"%d|%i|%x\", -2.7, 9.99, 255.5)", "-2|9|ff"},
        {"format(\"%s and %5.1f\", 4 / 2, 2.25)", "2 and   2.2"},
        {"tostring(4 / 2)", "2"},
        {"tostring(10 / 4)", "2.5"},
        {"tostring(floor(sin(30) * 1000 + 0.5))", "500"},
        {"tostring(floor(cos(60) * 1000 + 0.5) + floor(tan(45) * 1000 + 0.5))", "1500"},
        {"tostring(floor(asin(1) + 0.5)) .. \",\" .. tostring(floor(acos(0) + 0.5))", "90,90"},
        {"tostring(floor(atan(1) + 0.5)) .. \",\" .. tostring(floor(atan2(1, -1) + 0.5))", "45,135"},
        {"tostring(deg(PI)) .. \",\" .. tostring(rad(180))", "180,3.1415926535898"},
        {"tostring(sqrt(16) + abs(-1) + mod(7, 4) + pow(2, 3) + ceil(0.2) + max(1, 5) + min(1, 5))", "23"},
        {"tostring(floor(exp(0) + log(1) + log10(1000)))", "4"},
        {"tostring(ldexp(frexp(48)))", "48"},
        {"tostring(getn({1, 2, 3})) .. tostring(getn({n = 7})) .. tostring(getn({[1] = 1, [5] = 5}))", "375"},
        {"(function() local t = {} tinsert(t, \"a\") tinsert(t, 1, \"b\") return t[1] .. t[2] .. tostring(t.n) "
         "end)()",
         "ba2"},
        {"(function() local t = {\"a\", \"b\", \"c\"} local r = tremove(t, 1) return r .. t[1] .. "
         "tostring(getn(t)) end)()",
         "ab2"},
        {"(function() local t = {3, 1, 2} sort(t) local s = \"\" foreachi(t, function(i, v) s = s .. v end) "
         "return s end)()",
         "123"},
        {"(function() local n = 0 foreach({a = 1, b = 2}, function(k, v) n = n + v end) return tostring(n) end)()",
         "3"},
        {"call(function(a, b) return a .. b end, {\"x\", \"y\"})", "xy"},
        {"(function() setglobal(\"zz\", \"set\") return getglobal(\"zz\") .. tostring(globals().zz == zz) end)()",
         "settrue"},
        {"tostring(strfind(\"StartPos3\", \"Pos\")) .. tostring(strfind(\"StartPos3\", \"%d\"))", "69"},
        {"strsub(\"Homeworld\", 1, 4) .. strlen(\"abc\") .. strupper(\"a\") .. strlower(\"B\") .. strrep(\"-\", 3) "
         ".. strchar(strbyte(\"Z\"))",
         "Home3Ab---Z"},
        {"type(tonumber(\"12\")) .. type(nil)", "numbernil"},
    };
    for (const auto& [expression, expected] : cases) {
        // Declared outside the try block because the result is compared after it.
        SandboxRun run;
        const std::string text = level({}, {"levelDesc = " + expression});
        try {
            run = LuaSandbox::run("Lua4.level", text, kSmall);
        } catch (const LevelReadError& error) {
            ADD_FAILURE() << expression << ": " << error.what();
            // A refused expression is reported and the loop goes on, so one failure does not hide
            // the results of the expressions after it.
            continue;
        }
        EXPECT_EQ(run.levelDesc.value_or("(none)"), expected) << expression;
    }
    // A pattern that could run for ages is refused, not run.
    EXPECT_NE(refusal(level({"strfind(\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\", \"a-a-a-b\")"})).find("strfind:"),
              std::string::npos);
}

TEST(LuaSandboxLibraries, DofilepathRunsTheGamesLibraryOrRefusesTheLevelNamingIt) {
    platform::test::TempFolder folder;
    const std::string game = folder.path().string() + "/game/";
    // Does two things at different times: it defines a function the level calls later, and it
    // places a point as soon as it is loaded.
    folder.write("game/Data/scripts/rings.lua",
                 "function pebbleRing(n)\n  for i = 1, n do addPebble(\"p\", {i, 0, 0}, 0, 0, 0) end\nend\n"
                 "addPoint(\"Marker\", {0, 0, 0}, {0, 0, 0})\n");
    const std::string uses = level({"pebbleRing(3)"}, {"dofilepath(\"data:scripts/rings.lua\")"});
    const auto run = LuaSandbox::run("Ring.level", uses, kSmall, game);
    // One point from the loading of the library and three pebbles from pebbleRing(3).
    ASSERT_EQ(run.objects.size(), 4u);
    EXPECT_EQ(run.objects[0].kind, Kind::StartPoint);
    // What a library places while it is being loaded counts for the chunk that loaded it, here the
    // level's top lines. The pebbles count for DetermChunk, where the function is called, though
    // it was defined in the library.
    EXPECT_EQ(run.objects[0].chunk, LevelChunk::Load);
    EXPECT_EQ(run.objects[3].chunk, LevelChunk::Determ);

    const std::vector<std::tuple<std::string, std::string, std::string>> refused{
        {"missing file", level({}, {"dofilepath(\"data:scripts/missing.lua\")"}),
         "Bad.level:1: the level needs the library \"data:scripts/missing.lua\", which is not in the game folder"},
        {"missing, the level's pcall around it", level({}, {"pcall(dofilepath, \"data:scripts/gone.lua\")"}),
         "needs the library \"data:scripts/gone.lua\""},
        {"out of the Data folder", level({}, {"dofilepath(\"data:../secret.lua\")"}),
         "leads out of the game's Data folder"},
        {"not the Data folder", level({}, {"dofilepath(\"player:profile.lua\")"}), "not in the game's Data folder"},
        // Refused once is refused for good: the loop stops at its first turn,
        // and the message shows the start of a name that long.
        {"a long missing name again and again under pcall",
         level({}, {"local p = \"data:\" .. strrep(\"a\", 100000)", "while 1 do pcall(dofilepath, p) end"}),
         "needs the library \"data:aaaa"},
        {"an error inside the library, again and again under pcall",
         level({}, {"for i = 1, 20 do pcall(dofilepath, \"data:scripts/broken.lua\") end",
                    "dofilepath(\"data:scripts/rings.lua\")", "error(\"library loaded\")"}),
         "Bad.level:3: library loaded"},
    };
    // Written after the table but before its levels are run, which is when the file is needed.
    folder.write("game/Data/scripts/broken.lua", "error(\"broken library\")\n");
    for (const auto& [what, text, expected] : refused)
        EXPECT_NE(refusal(text, game).find(expected), std::string::npos) << what << ": " << refusal(text, game);
    // Entry 4 is the name with 100000 letters, so the table's order matters here. The message has
    // to stay short although it quotes that name.
    EXPECT_LT(refusal(std::get<1>(refused[4]), game).size(), 1000u);
    // Without a game folder the library cannot be found either.
    EXPECT_NE(refusal(uses).find("no game folder is named"), std::string::npos) << refusal(uses);
}

} // namespace
} // namespace mapwright
