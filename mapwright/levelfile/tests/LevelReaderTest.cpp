#include "LevelReader.h"

#include "DerivedValues.h"
#include "LevelDocument.h"
#include "LevelScriptWriter.h"
#include "OptionStore.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include "../../document/tests/LuaSyntax.h"
#include "TempFolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;
using Kind = PlacedObject::Kind;

std::string crlf(const Lines& lines) {
    return platform::joinLines(lines, platform::FinalBreak::Yes);
}

std::string levelWith(const Lines& determ, const Lines& top = {}) {
    Lines lines = top;
    lines.push_back("function DetermChunk()");
    lines.insert(lines.end(), determ.begin(), determ.end());
    lines.push_back("end");
    return crlf(lines);
}

std::string refusal(const std::string& text, const SandboxLimits& limits = {1'000'000, 16u * 1024 * 1024}) {
    try {
        LevelReader::read("Bad.level", text, std::nullopt, limits);
    } catch (const LevelReadError& error) {
        return error.what();
    }
    return "read without complaint";
}

TEST(LevelReaderSandbox, RefusesWhatALevelMayNotDoNamingFileAndLine) {
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01", 16);
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"endless loop", levelWith({"local n = 0", "while true do n = n + 1 end"}),
         "Bad.level:3: the level runs too long"},
        {"a string grown a byte at a time, each step copying it all",
         levelWith({"local s = \"x\"", "while true do s = s .. 3 end"}), "Bad.level:3: the level runs too long"},
        {"endless loop hiding in pcall",
         levelWith({"while true do", "  pcall(function() while true do end end)", "end"}), "runs too long"},
        {"os.execute", levelWith({"os.execute(\"touch hacked\")"}),
         "Bad.level:2: attempt to index a nil value (global 'os')"},
        {"io.open", levelWith({"", "io.open(\"x\", \"w\")"}),
         "Bad.level:3: attempt to index a nil value (global 'io')"},
        {"require", levelWith({"require(\"os\")"}),
         "Bad.level:2: attempt to call a nil value (global 'require')"},
        {"load", levelWith({"load(\"return 1\")()"}),
         "Bad.level:2: attempt to call a nil value (global 'load')"},
        {"dofile", levelWith({"dofile(\"/etc/passwd\")"}),
         "Bad.level:2: attempt to call a nil value (global 'dofile')"},
        {"string patterns", levelWith({"string.find(\"aaaa\", \"a-a-b\")"}),
         "Bad.level:2: attempt to call a nil value"},
        {"memory bomb", levelWith({"local s = \"x\"", "while true do s = s .. s end"}),
         "Bad.level:3: the level needs more memory than a level may use (16 MB)"},
        {"one huge string", levelWith({"local s = string.rep(\"x\", 1 << 30)"}),
         "Bad.level:2: the level needs more memory"},
        {"picture", jpeg, "Bad.level: not a level: it is not Lua text"},
        {"precompiled chunk", "\x1bLua\x54", "Bad.level: not a level: attempt to load a binary chunk"},
        {"syntax error", levelWith({"addPebble(\"rock\", {1,2,3}, 0,0,0", "x = = 1"}), "Bad.level:3:"},
        {"position of the wrong type", levelWith({"addPoint(\"StartPos0\", 5, {0,0,0})"}),
         "Bad.level:2: addPoint: argument 2 must be a table of three numbers, not number"},
        {"position with a text", levelWith({"addPebble(\"rock\", {1,\"2\",3}, 0,0,0)"}),
         "Bad.level:2: addPebble: argument 2 must be a table of three numbers"},
        {"size as text", levelWith({"addDustCloud(\"polySurface1\",\"d\",{0,0,0},{1,1,1,1},0,\"big\")"}),
         "Bad.level:2: addDustCloud: argument 6 must be a number, not string"},
        {"unknown engine call", levelWith({"spawnDragon(1)"}),
         "Bad.level:2: attempt to call a nil value (global 'spawnDragon')"},
        {"no DetermChunk", "levelDesc=\"x\"\r\n",
         "Bad.level: not a level: it defines no function DetermChunk"},
        {"error in the chunk", "error(\"broken header\")\r\n", "Bad.level:1: broken header"},
    };
    for (const auto& [what, text, expected] : cases)
        EXPECT_NE(refusal(text).find(expected), std::string::npos) << what << ": " << refusal(text);

    // What the stand-ins record counts against the memory too, and a pcall of the
    // level's own cannot hide that it ran out.
    const SandboxLimits longRun{20'000'000, 2u * 1024 * 1024};
    for (const std::string& text :
         {levelWith({"for i = 1, 10000000 do addPebble(\"r\", {1,2,3}, 0, 0, 0) end"}),
          levelWith({"pcall(function() local t = {} while true do t[#t + 1] = 1 end end)"})})
        EXPECT_NE(refusal(text, longRun).find("needs more memory"), std::string::npos) << refusal(text, longRun);
}

TEST(LevelReaderSandbox, LuaFourGlobalsWorkAndEachPlacementIsRecordedInMapUnits) {
    const auto level = LevelReader::read(
        "Ok.level",
        levelWith({
            "addPoint(\"StartPos0\",{100,200,300},{0,0,0})",
            "addPebble(\"p\",{1,2,3},0,0,0)",
            "addDustCloud(\"polySurface1\",\"d\",{4,5,6},{1,1,1,1},0,7000)",
            "addAsteroid(\"a\",{7,8,9},100,100,100,100,100)",
            "ringAdd(10,11,12,5000,10)",
            "addNebula(\"n\",\"t\",{13,14,15},{1,1,1,1},0,9000)",
            "local t = {1, 2}",
            "tinsert(t, 3)",
            "asteroidAdd(floor(sin(90) * getn(t)),mod(7, 4),sqrt(16),\"Box\",nil,0,0,0,0,0)",
            "for k, v in {a = 1} do addPebble(k, {v, 0, 0}, 0, 0, 0) end",
            "for i, v in ipairs({5}) do addPebble(\"p\", {v, 0, i}, 0, 0, 0) end",
        }),
        std::nullopt);
    const std::vector<std::tuple<Kind, double, double, double, double, std::size_t>> expected{
        {Kind::StartPoint, 100, 300, 200, 0, 2}, {Kind::Pebble, 1, 3, 2, 0, 3},
        {Kind::DustCloud, 4, 6, 5, 7000, 4},     {Kind::Asteroid, 7, 9, 8, 0, 5},
        {Kind::Ring, 10, 11, 12, 0, 6},          {Kind::Nebula, 13, 15, 14, 9000, 7},
        {Kind::Template, 3, 3, 4, 0, 10},        {Kind::Pebble, 1, 0, 0, 0, 11},
        {Kind::Pebble, 5, 1, 0, 0, 12},
    };
    ASSERT_EQ(level.objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& object = level.objects[i];
        EXPECT_EQ(std::tuple(object.kind, object.x, object.y, object.z, object.size, object.line),
                  expected[i])
            << i;
    }
}

// Levels written by the writer, then read back and written again.
struct RoundTrip : ::testing::Test {
    platform::test::TempFolder folder;
    OptionStore options;
    LevelDocument document;
    std::string editor;

    RoundTrip() {
        std::filesystem::create_directories(folder.path() / "scripts");
        platform::setCurrentFolder("scripts");
    }

    static std::string generate(const OptionStore& store, const LevelDocument& rows, bool header,
                                const std::vector<ScriptListItem>& scripts, std::string& editorText) {
        DerivedValues derived;
        derived.deriveLevelSize(store);
        LevelScriptWriter writer(store, derived, rows);
        writer.generate(header, scripts, editorText);
        return writer.script();
    }

    // Opens the text as a level and generates it again as the window would:
    // the options and rows replaced, the kept script ticked alone.
    std::string reopen(const std::string& text, const std::string& name = "Map.level",
                       OpenedLevel* out = nullptr) {
        std::optional<std::string> header;
        if (platform::fileExists(LevelScriptWriter::kHeaderScript))
            header = platform::readFile(LevelScriptWriter::kHeaderScript);
        OpenedLevel level = LevelReader::read(name, text, header);
        OptionStore reopened;
        LevelDocument rows;
        LevelReader::apply(level, reopened, rows);
        std::vector<ScriptListItem> scripts;
        if (!level.customScript.empty())
            scripts.push_back(
                {LevelReader::keepCustomScript(LevelReader::levelName(name), level.customScript), true});
        std::string editorText;
        const std::string again = generate(reopened, rows, level.headerScript, scripts, editorText);
        if (out)
            *out = std::move(level);
        return again;
    }
};

TEST_F(RoundTrip, EveryFormTheWriterWritesComesBackAsTheSameLevel) {
    folder.write("data/headerScript.ini",
                 "-- the mod's header\r\nfunction asteroidAdd(x, y, z, kind, t, a, b, c, d, e)\r\n"
                 "end\r\nringAdd = function() end\r\n");
    folder.write("scripts/pebble_ring.txt",
                 "-- pebbles every 30 degrees\r\nfor angle = 0, 330, 30 do\r\n"
                 "    addPebble(\"Pebble_1\", {24000 * cos(angle), 0, 24000 * sin(angle)}, 0, 0, 0)\r\n"
                 "end\r\n");
    folder.write("scripts/salvage.txt", "addSalvage(\"Slv\", {0, 0, 3000}, 100, 0, 0, 0, 0)\r\n");
    const Lines players{
        "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
        "Player1point=addPoint(\"StartPos1\",{20000,0,20000},{0,0,0})",
        "Player0=player[0]={id=0,name=\"Hiigaran\",resources=3000,raceID=1,startPos=0,}",
        "Player0point=addPoint(\"StartPos0\",{-20000,-1500,-20000},{0,0,0})",
    };
    const Lines rings{
        "ringADD=ringAdd(100,200,300,12000,24,\"morvane_asteroid_small\",0)\r\n",
        "ringADD=ringAdd(-100,-200,0,20000,36,\r\n\"morvane_asteroid_large\",1000)\r\n",
        "ringADD=addDustCloud(\"polySurface1\",\"DustCloud_NoRes\",{1200,0,-800},{1,1,1,1},45,10000)",
        "ringADD=addPebble(\"rock1\",{1200,3000,-800},0,0,0)",
        "ringADD=addAsteroid(\"Asteroid_3\",{-5,6,7},100,100,100,100,100)",
    };
    const Lines locals{
        "local=local hgn_scout1={hgn_scout1={class=\"Squadron\",name=\"hgn_scout1\",type=\"hgn_scout\","
        "rotation={0,random(0,360),0,},player=-1,number=1,},}",
        "asteroidADD=asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)",
        "local=local "
        "neb2={neb2={class=\"Nebula\",kind=\"neb2\",type=\"neb\",color={1,1,1,1},size=25000,number=1,},}",
        "asteroidADD=asteroidAdd(0,0,0,\"Box\",neb2,random(6000, 18000), random(6000, 18000), random(6000, "
        "18000), "
        "random(0, 360), random(0, 360))",
    };
    const Lines templates{
        "asteroidADD=asteroidAdd(-8000,6000,0,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, random(0, 360), "
        "random(0, 360))\r\n",
        "asteroidADD=asteroidAdd(1,2,3,\"Box\", hgn_carrier,\r\n 0, 0, 0, 0, 0)\r\n",
    };
    const Lines nebula{"Nebula=addNebula(\"Neb1\",\"M05_Nebula\",{0,0,0},{1,1,1,1},0,8000)"};
    const auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        const char* what;
        Lines rows;
        bool header;
        std::vector<ScriptListItem> scripts;
        Lines optionRows;
    };
    const std::vector<Case> cases{
        {"empty", {}, false, {}, {}},
        {"players", players, false, {}, {}},
        {"every ringADD form", rings, false, {}, {}},
        {"local squadrons and nebulae", locals, false, {}, {}},
        {"templates", templates, false, {}, {}},
        {"nebula rows", nebula, false, {}, {}},
        {"header script", players, true, {}, {}},
        {"ticked custom scripts",
         join({players, rings, locals}),
         true,
         {{"pebble_ring.txt", true}, {"salvage.txt", false}, {"salvage.txt", true}},
         {}},
        {"everything, options changed",
         join({locals, players, templates, rings, nebula}),
         true,
         {{"pebble_ring.txt", true}},
         {"Description=Twin Rings", "Players=4", "Level Size= 20000", "FogSetActive=1", "GlareIntensity=0.5",
          "LevelShadowColour=0.1, 0.2, 0.3, 1", "CameraDistances=50000, 90000", "Background=m07"}},
    };
    for (const auto& c : cases) {
        OptionStore store;
        for (const auto& row : c.optionRows)
            store.setValue(NameValueList::nameOf(row), NameValueList::valueOf(row));
        LevelDocument rows;
        rows.appendLines(c.rows);
        std::string editorText;
        const std::string written = generate(store, rows, c.header, c.scripts, editorText);
        ASSERT_TRUE(test::luaAccepts(written)) << c.what;
        OpenedLevel level;
        const std::string again = reopen(written, "Map.level", &level);
        EXPECT_EQ(again, written) << c.what;
        EXPECT_EQ(level.headerScript, c.header) << c.what;
        EXPECT_EQ(level.customScript.empty(),
                  std::none_of(c.scripts.begin(), c.scripts.end(), [](const auto& s) { return s.checked; }))
            << c.what;
        // The options the level sets come back under their names.
        for (const auto& row : c.optionRows) {
            const auto name = std::string(NameValueList::nameOf(row));
            const auto found = std::find_if(level.options.begin(), level.options.end(),
                                            [&](const auto& option) { return option.first == name; });
            ASSERT_NE(found, level.options.end()) << c.what << " " << name;
            EXPECT_EQ(found->second, NameValueList::valueOf(row)) << c.what << " " << name;
        }
    }
}

TEST_F(RoundTrip, RowsComeBackWithTheirKeysAndPlayersFromThePlayerTable) {
    LevelDocument rows;
    rows.appendLines({
        "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
        "Player0point=addPoint(\"StartPos0\",{-20000,0,-20000},{0,0,0})",
        "local=local "
        "a1={a1={class=\"Squadron\",name=\"a1\",type=\"a\",rotation={0,0,0,},player=-1,number=1,},}",
        "ringADD=ringAdd(1,2,3,5000,10)\r\n",
        "asteroidADD=asteroidAdd(1,2,3,\"Box\",a1, 0, 0, 0, 0, 0)",
    });
    std::string editorText;
    OpenedLevel level;
    reopen(generate(options, rows, false, {}, editorText), "Map.level", &level);
    EXPECT_EQ(level.rows, rows.rows());
    EXPECT_EQ(level.objects.size(), 3u);
    EXPECT_TRUE(level.notes.empty());
    EXPECT_EQ(level.options.back(), (std::pair<std::string, std::string>{"FileName", "Map"}));
}

TEST_F(RoundTrip, ALargeGeneratedLevelComesBackWhole) {
    LevelDocument rows;
    Lines all;
    for (int i = 0; i < 6; ++i) {
        all.push_back("Player" + std::to_string(i) + "=player[" + std::to_string(i) +
                      "]={id=" + std::to_string(i) +
                      ",name=\"Vaygr\",resources=1500,raceID=2,startPos=" + std::to_string(i) + ",}");
        all.push_back("Player" + std::to_string(i) + "point=addPoint(\"StartPos" + std::to_string(i) +
                      "\",{" + std::to_string(i * 1000) + ",0,-5000},{0,0,0})");
    }
    // Locals stay under Lua's 200 per function; each is placed many times,
    // as with the freeze box ticked.
    for (int i = 0; i < 150; ++i) {
        const std::string n = "hgn_scout" + std::to_string(i);
        all.push_back("local=local " + n + "={" + n + "={class=\"Squadron\",name=\"" + n +
                      "\",type=\"hgn_scout\",rotation={0,random(0,360),0,},player=-1,number=1,},}");
    }
    for (int i = 0; i < 6000; ++i) {
        const std::string at =
            std::to_string(i * 7 % 40000 - 20000) + "," + std::to_string(i * 13 % 40000 - 20000);
        all.push_back("asteroidADD=asteroidAdd(" + at + ",0,\"Box\",hgn_scout" + std::to_string(i % 150) +
                      ", 0, 0, 0, 0, 0)");
        all.push_back("ringADD=addPebble(\"rock1\",{" + at + ",100},0,0,0)");
        all.push_back("ringADD=addDustCloud(\"polySurface1\",\"dust\",{" + at + ",0},{1,1,1,1}," +
                      std::to_string(i % 360) + ",10000)");
        all.push_back("asteroidADD=asteroidAdd(" + at +
                      ",500,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, "
                      "random(0, 360), random(0, 360))\r\n");
    }
    rows.appendLines(all);
    std::string editorText;
    const std::string written = generate(options, rows, false, {}, editorText);
    ASSERT_TRUE(test::luaAccepts(written));
    OpenedLevel level;
    EXPECT_EQ(reopen(written, "Big.level", &level), written);
    EXPECT_EQ(level.objects.size(), 6u + 4 * 6000);
    EXPECT_TRUE(level.customScript.empty());
}

TEST_F(RoundTrip, AHandWrittenLevelKeepsItsLogicAsACustomScriptThatPlacesTheSame) {
    const std::string handWritten = crlf({
        "-- Crossroads, by hand",
        "levelDesc = \"Cross\" .. \"roads\"",
        "maxPlayers = 2",
        "player = {}",
        "player[0] = { id = 0, name = \"Vaygr\", resources = 1000, raceID = 2, startPos = 0 }",
        "player[1] = { id = 1, name = \"Hiigaran\", resources = 1000, raceID = 1, startPos = 1 }",
        "local function ring(radius, count)",
        "    for i = 0, count - 1 do",
        "        addPebble(\"Pebble_1\", {radius * cos(i * 360 / count), 0, radius * sin(i * 360 / count)}, "
        "0, 0, 0)",
        "    end",
        "end",
        "function DetermChunk()",
        "    addPoint(\"StartPos0\", {-10000, 0, 0}, {0, 0, 0})",
        "    setWorldBoundsInner({0, 0, 0}, {30000, 30000, 30000})",
        "    addAsteroid(\"Asteroid_1\", {0, 0, 0}, 100, 0, 0, 0, 0)",
        "    ring(15000, 12)",
        "    if maxPlayers > 1 then",
        "        addPoint(\"StartPos1\", {10000, 0, 0}, {0, 0, 0})",
        "    end",
        "    addPebble(\"Pebble_0\", {500, 0, 500}, 0, 0, 0)",
        "",
        "    asteroidAdd(100, 200, 300, \"Box\", hgn_carrier, 0, 0, 0, 0, 0)",
        "end",
        "function NonDetermChunk()",
        "    fogSetActive(1)",
        "    loadBackground(\"m02\")",
        "    setGlareIntensity(0.3)",
        "    setGlareIntensity(0.4)",
        "end",
    });
    OpenedLevel level;
    const std::string again = reopen(handWritten, "Crossroads.level", &level);
    EXPECT_TRUE(test::luaAccepts(again)) << again;

    // Rows after the last custom code become rows; start points of plain
    // numbers anywhere, each after its player; everything else stays as code,
    // in order.
    EXPECT_EQ(
        level.rows,
        (Lines{
            "Player0=player[0] = { id = 0, name = \"Vaygr\", resources = 1000, raceID = 2, startPos = 0 }",
            "Player0point=addPoint(\"StartPos0\", {-10000, 0, 0}, {0, 0, 0})",
            "Player1=player[1] = { id = 1, name = \"Hiigaran\", resources = 1000, raceID = 1, startPos = 1 }",
            "ringADD=addPebble(\"Pebble_0\", {500, 0, 500}, 0, 0, 0)\r\n",
            "asteroidADD=asteroidAdd(100, 200, 300, \"Box\", hgn_carrier, 0, 0, 0, 0, 0)",
        }));
    // Code stays in the chunk it ran in: the level's own chunk, DetermChunk,
    // NonDetermChunk, each in a section of the kept script.
    EXPECT_EQ(level.customScript,
              crlf({
                  "--@load",
                  "-- Crossroads, by hand",
                  "levelDesc = \"Cross\" .. \"roads\"",
                  "local function ring(radius, count)",
                  "    for i = 0, count - 1 do",
                  "        addPebble(\"Pebble_1\", {radius * cos(i * 360 / count), 0, radius * "
                  "sin(i * 360 / count)}, 0, 0, 0)",
                  "    end",
                  "end",
                  "--@DetermChunk",
                  "    addAsteroid(\"Asteroid_1\", {0, 0, 0}, 100, 0, 0, 0, 0)",
                  "    ring(15000, 12)",
                  "    if maxPlayers > 1 then",
                  "        addPoint(\"StartPos1\", {10000, 0, 0}, {0, 0, 0})",
                  "    end",
                  "--@NonDetermChunk",
                  "    setGlareIntensity(0.4)",
              }));
    const auto option = [&](std::string_view name) {
        for (const auto& [known, value] : level.options)
            if (known == name)
                return value;
        return std::string("(none)");
    };
    EXPECT_EQ(option("Description"), "Crossroads");
    EXPECT_EQ(option("Players"), "2");
    EXPECT_EQ(option("Level Size"), "30000");
    EXPECT_EQ(option("FogSetActive"), "1");
    EXPECT_EQ(option("GlareIntensity"), "0.3");
    EXPECT_EQ(option("Background"), "m02");
    EXPECT_EQ(option("FileName"), "Crossroads");
    EXPECT_EQ(level.notes.size(), 1u);
    EXPECT_TRUE(platform::fileExists("Crossroads.txt"));

    // The level written again places exactly what the hand-written one placed.
    const auto placed = [](std::vector<PlacedObject> objects) {
        std::vector<std::tuple<Kind, double, double, double>> all;
        for (const auto& o : objects)
            all.emplace_back(o.kind, std::round(o.x), std::round(o.y), std::round(o.z));
        std::sort(all.begin(), all.end());
        return all;
    };
    OpenedLevel second;
    const std::string third = reopen(again, "Crossroads.level", &second);
    EXPECT_EQ(placed(second.objects), placed(level.objects));
    EXPECT_EQ(level.objects.size(), 17u);
    // And reading it once more changes nothing: the kept script is reused.
    EXPECT_EQ(third, again);
    EXPECT_FALSE(platform::fileExists("Crossroads_2.txt"));
}

TEST_F(RoundTrip, AScriptOfTheSameNameIsNotOverwritten) {
    folder.write("scripts/Map.txt", "-- someone's own script\r\n");
    EXPECT_EQ(LevelReader::keepCustomScript("Map", "x = 1\r\n"), "Map_2.txt");
    EXPECT_EQ(platform::readFile("Map.txt"), "-- someone's own script\r\n");
    EXPECT_EQ(platform::readFile("Map_2.txt"), "x = 1\r\n");
    EXPECT_EQ(LevelReader::keepCustomScript("Map", "x = 1\r\n"), "Map_2.txt");
    EXPECT_EQ(LevelReader::keepCustomScript("What?", "y = 2\r\n"), "opened_level.txt");
    EXPECT_EQ(platform::readFile("opened_level.txt"), "y = 2\r\n");
}

TEST(LevelReaderIds, TheHighestIdOfTheLevelsLocalObjectsIsFound) {
    OpenedLevel level;
    level.rows = {
        "local=local hgn_scout7={hgn_scout7={class=\"Squadron\",name=\"hgn_scout7\",type=\"hgn_scout\",}}",
        "local=local hgn_scout12={hgn_scout12={class=\"Squadron\",name=\"hgn_scout12\",type=\"hgn_scout\",}}",
        // Names the tools did not build: a star, a group suffix, a hand-made name, a number beyond 32 bits.
        "local=local star_solStar={star_solStar={class=\"Squadron\",type=\"star_sol\",}}",
        "local=local neb900={neb900={class=\"Nebula\",type=\"mist\",}}",
        "local=local hgn_scout99999999999={x={type=\"hgn_scout\",}}",
        "ringADD=addPebble(\"hgn_scout500\",{0,0,0},0,0,0)",
    };
    EXPECT_EQ(LevelReader::highestObjectId(level), 12);
    EXPECT_EQ(LevelReader::highestObjectId(OpenedLevel{}), 0);
}

TEST(LevelReaderName, IsTheFileNameWithoutFolderAndExtension) {
    EXPECT_EQ(LevelReader::levelName("D:\\hw2\\Data\\TempMap.level"), "TempMap");
    EXPECT_EQ(LevelReader::levelName("/tmp/x/Twin.LEVEL"), "Twin");
    EXPECT_EQ(LevelReader::levelName("notes.lua"), "notes.lua");
}

} // namespace
} // namespace mapwright
