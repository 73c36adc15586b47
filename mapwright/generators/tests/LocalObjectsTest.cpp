#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/ObjectTypes.h"
#include "generators/CollectingSink.h"
#include "generators/DocumentSink.h"
#include "generators/LocalObjects.h"
#include "generators/LocalStatements.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mapwright;
using Rows = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

namespace {

class LocalObjectsTest : public ::testing::Test {
protected:
    void selectType(const std::string& type) {
        const auto& entries = local.types().entries();
        auto found = std::find(entries.begin(), entries.end(), type);
        ASSERT_NE(found, entries.end()) << type;
        local.types().select(static_cast<int>(found - entries.begin()));
    }
    // A click in the type list on `type`.
    void clickType(const std::string& type) {
        selectType(type);
        local.typeClicked();
    }
    void click(int x, int y, int z) {
        local.placementStep(sink);
        local.place(x, y, z, PlacementKind::Click, sink);
    }
    void setClass(const std::string& text) {
        local.localTemplate().classSelectorText = text;
        local.classChosen();
    }

    ObjectIdCounter counter;
    LocalObjects local{counter};
    CollectingSink sink;
};

const std::string scout1001 = "local hgn_scout1001={hgn_scout1001={class=\"Squadron\",name=\"hgn_scout1001\","
                              "type=\"hgn_scout\",rotation={0,random(0,360),0,},player=-1,number=1,},}";

} // namespace

TEST(ObjectTypes, FourHundredEighteenDistinctNamesInOrder) {
    const auto& types = builtInObjectTypes();
    ASSERT_EQ(types.size(), 418u);
    EXPECT_EQ(types.front(), "asteroid_3_grey_nosalvage");
    EXPECT_EQ(types[13], "callisto");
    EXPECT_EQ(types[301], "objects.bat");
    EXPECT_EQ(types.back(), "zeon_ms18e");
    auto sorted = types;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count(types.begin(), types.end(), ""), 0);
}

TEST_F(LocalObjectsTest, StartsWithTheBuiltInTypesAndOneEmptyEntryUnselected) {
    EXPECT_EQ(local.types().count(), 419);
    EXPECT_EQ(local.types().at(417), "zeon_ms18e");
    EXPECT_EQ(local.types().at(418), "");
    EXPECT_FALSE(local.types().hasSelection());
    EXPECT_EQ(local.idLabel(), "local, object ID = 0");
    EXPECT_EQ(local.preview(), "");
    EXPECT_FALSE(local.stepIdEnabled());
    EXPECT_EQ(local.localTemplate().size(), 25000);
    EXPECT_EQ(local.localTemplate().sizeText(), "25000");
}

TEST_F(LocalObjectsTest, WorkedExampleAfterApplyingOneThousand) {
    local.applyId("1000");
    local.localTemplate().rotation(LocalTemplate::Y).setRandom(true);
    clickType("hgn_scout");
    click(5000, -2500, 0);
    EXPECT_EQ(sink.logLines, Lines{"1001"});
    EXPECT_EQ(sink.rows, (Rows{{"local", scout1001},
                               {"asteroidADD", "asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1001, 0, 0, 0, 0, 0)"}}));
    EXPECT_EQ(local.preview(), scout1001);
    EXPECT_EQ(local.idLabel(), "local, object ID = 1001");
}

TEST_F(LocalObjectsTest, FirstClickAfterStart) {
    clickType("hgn_scout");
    click(10, 20, -30);
    EXPECT_EQ(counter.value(), 1);
    EXPECT_EQ(sink.logLines, Lines{"1"});
    EXPECT_EQ(sink.rows,
              (Rows{{"local", "local hgn_scout1={hgn_scout1={class=\"Squadron\",name=\"hgn_scout1\",type=\"hgn_scout\","
                              "rotation={0,0,0,},player=-1,number=1,},}"},
                    {"asteroidADD", "asteroidAdd(10,20,-30,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)"}}));
}

TEST_F(LocalObjectsTest, NebulaFormAndCompanion) {
    local.localTemplate().classSelectorText = "Nebula";
    local.localTemplate().playerSelectorText = "3"; // the nebula form has no player
    clickType("ghost");
    local.localTemplate().sizeEditChanged("40000");
    click(-100, 200, 300);
    EXPECT_EQ(sink.rows,
              (Rows{{"local", "local ghost1={ghost1={class=\"Nebula\",kind=\"ghost1\",type=\"ghost\",color={1,1,1,1},"
                              "size=40000,number=1,},}"},
                    {"asteroidADD", "asteroidAdd(-100,200,300,\"Box\",ghost1,random(6000, 18000), random(6000, 18000), "
                                    "random(6000, 18000), random(0, 360), random(0, 360))"}}));
    EXPECT_EQ(local.idLabel(), "local function, object ID = 1");
}

TEST_F(LocalObjectsTest, SquadronTakesClassAndPlayerFromTheSelectorsWhenBuilt) {
    clickType("hgn_scout");
    local.localTemplate().classSelectorText = "Squadron";
    local.localTemplate().playerSelectorText = "4";
    local.localTemplate().className = "Other"; // set by another tool meanwhile
    local.localTemplate().rotation(LocalTemplate::Z).setFixedText("-90");
    click(0, 0, 0);
    ASSERT_EQ(sink.rows.size(), 2u);
    EXPECT_NE(sink.rows[0].second.find("class=\"Squadron\""), std::string::npos);
    EXPECT_NE(sink.rows[0].second.find("rotation={0,0,-90,},player=4,"), std::string::npos);
}

TEST_F(LocalObjectsTest, FrozenPlacementsWriteOnlyCompanionsNamingOneDefinition) {
    clickType("hgn_scout");
    click(1, 1, 1);
    local.setFrozen(true);
    sink = {};
    click(2, 2, 2);
    click(3, 3, 3);
    EXPECT_EQ(sink.logLines, (Lines{"1", "1"}));
    EXPECT_EQ(sink.rows, (Rows{{"asteroidADD", "asteroidAdd(2,2,2,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)"},
                               {"asteroidADD", "asteroidAdd(3,3,3,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)"}}));
}

TEST_F(LocalObjectsTest, EmptyLastEntryNamesTheLocalByTheIdTextAlone) {
    local.types().select(418);
    local.typeClicked();
    click(0, 0, 0);
    EXPECT_EQ(sink.rows,
              (Rows{{"local", "local 1={1={class=\"Squadron\",name=\"1\",type=\"\",rotation={0,0,0,},player=-1,number=1,},}"},
                    {"asteroidADD", "asteroidAdd(0,0,0,\"Box\",1, 0, 0, 0, 0, 0)"}}));
}

TEST_F(LocalObjectsTest, WithoutSelectionOrWithAnotherClassNothingIsPlaced) {
    for (const std::string cls : {"Squadron", "Nebula", "squadron", ""}) {
        local.localTemplate().classSelectorText = cls;
        click(0, 0, 0);
    }
    selectType("hgn_scout");
    local.localTemplate().classSelectorText = "Asteroid";
    click(0, 0, 0);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(sink.logLines, (Lines{"1", "2", "3", "4", "5"}));
}

TEST_F(LocalObjectsTest, IdLabelWordsPerOperation) {
    clickType("hgn_scout");
    local.localTemplate().classSelectorText = "Squadron";
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string label;
    };
    std::vector<Case> cases{
        {"click, squadron", [&] { click(0, 0, 0); }, "local, object ID = 1"},
        {"brush tick, squadron",
         [&] {
             local.placementStep(sink);
             local.place(0, 0, 0, PlacementKind::BrushTick, sink);
         },
         "local function, object ID = 2"},
        {"refresh", [&] { local.refresh(); }, "local, object ID = 2"},
        {"press OK", [&] { local.showChanges(); }, "local function, object ID = 2"},
        {"apply", [&] { local.applyId(" 70"); }, "local, object ID = 70"},
        {"type click", [&] { local.typeClicked(); }, "local function, object ID = 70"},
        {"click, nebula",
         [&] {
             local.localTemplate().classSelectorText = "Nebula";
             click(0, 0, 0);
         },
         "local function, object ID = 71"},
        {"brush tick, nebula",
         [&] {
             local.placementStep(sink);
             local.place(0, 0, 0, PlacementKind::BrushTick, sink);
         },
         "local function, object ID = 72"},
        {"refresh after a nebula", [&] { local.refresh(); }, "local, object ID = 72"},
    };
    for (const auto& c : cases) {
        c.run();
        EXPECT_EQ(local.idLabel(), c.label) << c.what;
    }
}

TEST_F(LocalObjectsTest, ChoosingAClassReloadsTheListAndClearsTheSelection) {
    platform::test::TempFolder folder;
    folder.write("nebula.dat", "neb_red\r\nneb_blue\r\n");
    clickType("hgn_scout");
    setClass("Nebula");
    EXPECT_EQ(local.types().entries(), (Lines{"neb_red", "neb_blue"}));
    EXPECT_FALSE(local.types().hasSelection());
    click(0, 0, 0);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(local.idLabel(), "local function, object ID = 1");

    // squadron.dat is missing: the list and its selection stay.
    local.types().select(1);
    setClass("Squadron");
    EXPECT_EQ(local.types().entries(), (Lines{"neb_red", "neb_blue"}));
    EXPECT_EQ(local.types().selectedIndex(), 1);

    folder.write("custom_items.dat", "my_rock\nmy_station");
    local.loadCustomItems();
    EXPECT_EQ(local.types().entries(), (Lines{"my_rock", "my_station"}));
    EXPECT_FALSE(local.types().hasSelection());
}

TEST_F(LocalObjectsTest, PressOkShowsTheSquadronFormWhateverTheClass) {
    local.localTemplate().classSelectorText = "Nebula";
    local.showChanges();
    EXPECT_EQ(local.preview(), "") << "no type selected";
    clickType("ghost");
    local.showChanges();
    EXPECT_EQ(local.preview(), "local ghost={ghost={class=\"Nebula\",name=\"ghost\",type=\"ghost\",rotation={0,0,0,},"
                               "player=-1,number=1,},}");
}

TEST_F(LocalObjectsTest, SizeEditAndSlider) {
    LocalTemplate& t = local.localTemplate();
    EXPECT_FALSE(t.sizeEditChanged("5"));
    EXPECT_EQ(t.size(), 25000);
    EXPECT_EQ(t.sizeText(), "25000");
    EXPECT_TRUE(t.sizeEditChanged("50"));
    EXPECT_EQ(t.size(), 50);
    EXPECT_EQ(t.sizeText(), "50");
    EXPECT_EQ(t.sizeSliderChanged(40000), "40000");
    EXPECT_EQ(t.size(), 40000);

    // Not a whole number: the message, the size kept, the text taken as typed.
    try {
        t.sizeEditChanged("4e4");
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "'4e4' is not a valid integer value");
    }
    EXPECT_EQ(t.size(), 40000);
    EXPECT_EQ(t.sizeText(), "4e4");
    t.currentType = "ghost";
    t.classSelectorText = "Nebula";
    EXPECT_NE(t.buildNebulaStatement("1").find(",size=4e4,"), std::string::npos);
}

TEST(RotationAxis, RandomBoxSwitchesBetweenRangeAndFixedText) {
    RotationAxis axis;
    EXPECT_EQ(axis.text(), "0");
    axis.setRandom(true);
    EXPECT_EQ(axis.text(), "random(0,360)");
    axis.setFromText(" 10");
    axis.setToText("");
    EXPECT_EQ(axis.text(), "random( 10,)");
    axis.setRandom(false);
    EXPECT_EQ(axis.text(), "0");
    axis.setFixedText("45");
    EXPECT_EQ(axis.text(), "45");
    axis.setRandom(true);
    EXPECT_EQ(axis.text(), "random( 10,)");
}

TEST_F(LocalObjectsTest, ApplyWithAnInvalidNumberKeepsTheCounter) {
    local.applyId("1000");
    EXPECT_THROW(
        {
            try {
                local.applyId("10x");
            } catch (const platform::Error& error) {
                EXPECT_STREQ(error.what(), "'10x' is not a valid integer value");
                throw;
            }
        },
        platform::Error);
    EXPECT_EQ(counter.value(), 1000);
    EXPECT_EQ(local.idLabel(), "local, object ID = 1000");
}

TEST_F(LocalObjectsTest, FreezeBoxAndStepIdByOne) {
    clickType("hgn_scout");
    local.refresh();
    // Being ticked with the local tool down and class "Squadron".
    local.freezeMouseDown(false, true);
    local.setFrozen(true);
    EXPECT_TRUE(local.stepIdEnabled());
    EXPECT_EQ(local.idLabel(), "local function, object ID = 0");

    local.stepIdByOne(true);
    EXPECT_EQ(counter.value(), 1);
    EXPECT_EQ(local.idLabel(), "local, object ID = 1");
    local.stepIdByOne(false); // tool up: the label stays
    EXPECT_EQ(counter.idText(), "2");
    EXPECT_EQ(local.idLabel(), "local, object ID = 1");

    local.freezeMouseDown(true, true); // being cleared
    local.setFrozen(false);
    EXPECT_FALSE(local.stepIdEnabled());

    local.localTemplate().classSelectorText = "Nebula";
    local.refresh();
    local.freezeMouseDown(false, true);
    EXPECT_TRUE(local.stepIdEnabled());
    EXPECT_EQ(local.idLabel(), "local, object ID = 2");
}

TEST_F(LocalObjectsTest, PasteForSelectionWritesOneDefinitionOnly) {
    local.pasteForSelection(sink);
    EXPECT_TRUE(sink.rows.empty());
    local.applyId("7");
    clickType("hgn_scout");
    local.pasteForSelection(sink);
    local.localTemplate().classSelectorText = "Nebula";
    local.pasteForSelection(sink);
    EXPECT_EQ(sink.rows, (Rows{{"local", "local hgn_scout7={hgn_scout7={class=\"Squadron\",name=\"hgn_scout7\","
                                         "type=\"hgn_scout\",rotation={0,0,0,},player=-1,number=1,},}"},
                               {"local", "local hgn_scout7={hgn_scout7={class=\"Nebula\",kind=\"hgn_scout7\","
                                         "type=\"hgn_scout\",color={1,1,1,1},size=25000,number=1,},}"}}));
    EXPECT_TRUE(sink.logLines.empty());
    EXPECT_EQ(counter.value(), 7);
}

// Random groups

TEST_F(LocalObjectsTest, PasteForRandomListWritesOneDefinitionPerEntry) {
    local.applyId("1000");
    for (const char* type : {"a", "b", "a"}) {
        local.localTemplate().currentType = type;
        local.addToGroup();
    }
    clickType("hgn_scout");
    local.pasteForRandomList(sink);
    EXPECT_EQ(sink.logLines, (Lines{"a", "g0", "0", "b", "g1", "1", "a", "g2", "2"}));
    ASSERT_EQ(sink.rows.size(), 3u);
    EXPECT_EQ(sink.rows[0], (std::pair<std::string, std::string>{
                                "local", "local a1000g0={a1000g0={class=\"Squadron\",name=\"a1000g0\",type=\"a\","
                                         "rotation={0,0,0,},player=-1,number=1,},}"}));
    EXPECT_NE(sink.rows[1].second.find("local b1000g1={b1000g1="), std::string::npos);
    EXPECT_NE(sink.rows[2].second.find("local a1000g2={a1000g2="), std::string::npos);
    EXPECT_EQ(counter.value(), 1000);
    EXPECT_EQ(counter.idText(), "1000g2");
    EXPECT_EQ(local.localTemplate().currentType, "a");
    EXPECT_EQ(local.preview(), "local hgn_scout1000={hgn_scout1000={class=\"Squadron\",name=\"hgn_scout1000\","
                               "type=\"hgn_scout\",rotation={0,0,0,},player=-1,number=1,},}");
}

TEST_F(LocalObjectsTest, PasteForRandomListWithoutSelectionOnlyLogs) {
    local.localTemplate().currentType = "a";
    local.addToGroup();
    local.pasteForRandomList(sink);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(sink.logLines, (Lines{"a", "g0", "0"}));
}

TEST_F(LocalObjectsTest, FrozenRandomPlacementsNameTheGroupDefinitionPicked) {
    platform::Random random(7);
    local.applyId("1000");
    clickType("hgn_scout");
    for (const char* type : {"a", "b", "c"}) {
        local.localTemplate().currentType = type;
        local.addToGroup();
    }
    local.setFrozen(true);
    local.setRandomizing(true);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        local.groupTick(random);
        sink = {};
        click(5000, -2500, 0);
        const int pick = local.group().lastPick();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 3);
        ++seen[static_cast<std::size_t>(pick)];
        const std::string type = local.group().list().at(pick);
        EXPECT_EQ(local.localTemplate().currentType, type);
        EXPECT_EQ(sink.rows, (Rows{{"asteroidADD", "asteroidAdd(5000,-2500,0,\"Box\"," + type + "1000g" +
                                                       std::to_string(pick) + ", 0, 0, 0, 0, 0)"}}));
    }
    EXPECT_GT(*std::min_element(seen.begin(), seen.end()), 0);
    // The next refresh puts the counter's text back.
    local.refresh();
    EXPECT_EQ(counter.idText(), "1000");
}

TEST_F(LocalObjectsTest, UnfrozenRandomPlacementsWriteFreshDefinitionsWithoutSuffix) {
    platform::Random random;
    clickType("hgn_scout");
    local.localTemplate().currentType = "b";
    local.addToGroup();
    local.setRandomizing(true);
    local.groupTick(random);
    click(0, 0, 0);
    EXPECT_EQ(sink.rows[0].second.substr(0, 12), "local b1={b1");
    EXPECT_EQ(sink.rows[1].second, "asteroidAdd(0,0,0,\"Box\",b1, 0, 0, 0, 0, 0)");
}

TEST_F(LocalObjectsTest, NebulaPlacementsTakeNoGroupSuffix) {
    platform::Random random;
    local.localTemplate().classSelectorText = "Nebula";
    clickType("ghost");
    local.addToGroup();
    local.setFrozen(true);
    local.setRandomizing(true);
    local.groupTick(random);
    click(0, 0, 0);
    ASSERT_EQ(sink.rows.size(), 1u);
    EXPECT_EQ(sink.rows[0].second.substr(0, 32), "asteroidAdd(0,0,0,\"Box\",ghost0,r");
}

TEST_F(LocalObjectsTest, GroupEditingAndClearWhileRunning) {
    platform::Random random;
    clickType("hgn_scout");
    local.setRandomizing(true);
    local.groupTick(random); // empty group: nothing changes
    EXPECT_EQ(local.localTemplate().currentType, "hgn_scout");

    for (const char* type : {"a", "b", "c"}) {
        local.localTemplate().currentType = type;
        local.addToGroup();
    }
    local.removeFromGroup(); // none selected
    EXPECT_EQ(local.group().list().entries(), (Lines{"a", "b", "c"}));
    local.group().list().select(1);
    local.removeFromGroup();
    EXPECT_EQ(local.group().list().entries(), (Lines{"a", "c"}));

    local.groupTick(random);
    EXPECT_NE(local.localTemplate().currentType, "hgn_scout");
    // ">>" while running adds the last pick.
    const std::string picked = local.localTemplate().currentType;
    local.addToGroup();
    EXPECT_EQ(local.group().list().entries().back(), picked);

    local.clearGroup();
    EXPECT_FALSE(local.group().randomizing());
    EXPECT_EQ(local.group().list().count(), 0);
    EXPECT_EQ(local.localTemplate().currentType, "hgn_scout");
}

TEST_F(LocalObjectsTest, StoppingWithoutSelectedTypeKeepsThePick) {
    platform::Random random;
    local.localTemplate().currentType = "a";
    local.addToGroup();
    local.setRandomizing(true);
    local.localTemplate().currentType = "x";
    local.groupTick(random);
    local.setRandomizing(false);
    EXPECT_EQ(local.localTemplate().currentType, "a");
}

TEST_F(LocalObjectsTest, TypeClickOutcomeByClass) {
    EXPECT_EQ(local.typeClicked(), TypeClickOutcome::Squadron) << "no entry selected still sets the tools";
    EXPECT_EQ(local.localTemplate().currentType, "");
    EXPECT_EQ(local.preview(), "");
    selectType("ghost");
    local.localTemplate().classSelectorText = "Nebula";
    EXPECT_EQ(local.typeClicked(), TypeClickOutcome::Nebula);
    EXPECT_EQ(local.localTemplate().currentType, "ghost");
    local.refresh();
    selectType("hgn_scout");
    local.localTemplate().classSelectorText = "nebula";
    EXPECT_EQ(local.typeClicked(), TypeClickOutcome::None);
    EXPECT_EQ(local.localTemplate().currentType, "ghost");
    EXPECT_EQ(local.idLabel(), "local, object ID = 0");
}

TEST_F(LocalObjectsTest, DocumentSinkAppendsRowsAndLogLines) {
    LevelDocument document;
    Log log;
    DocumentSink documentSink(document, log);
    document.append("Player0", "x");
    clickType("hgn_scout");
    local.placementStep(documentSink);
    local.place(1, 2, 3, PlacementKind::Click, documentSink);
    ASSERT_EQ(document.size(), 3u);
    EXPECT_EQ(document.key(1), "local");
    EXPECT_EQ(document.key(2), "asteroidADD");
    EXPECT_EQ(document.value(2), "asteroidAdd(1,2,3,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)");
    EXPECT_EQ(log.lines(), Lines{"1"});
}
