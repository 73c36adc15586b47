/*
 * Exercises the list of scripts with its ticks and its one chosen row, first in memory and then
 * over a real folder. Listing replaces the items and drops both ticks and choice, which the folder
 * test relies on to tell whether a delete listed the folder again. Views are counted through the
 * reset and tick notices.
 */
#include "session/ScriptTicks.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

std::vector<bool> ticks(const ScriptTicks& scripts) {
    std::vector<bool> ticked;
    for (const auto& item : scripts.items())
        ticked.push_back(item.checked);
    return ticked;
}

std::vector<std::string> names(const ScriptTicks& scripts) {
    std::vector<std::string> listed;
    for (const auto& item : scripts.items())
        listed.push_back(item.name);
    return listed;
}

TEST(ScriptTicks, ListingAnewUnticksAllChoosesNoneAndTellsTheViews) {
    ScriptTicks scripts;
    int resets = 0;
    auto view = scripts.reset.subscribe([&] { ++resets; });
    scripts.list({"a.txt", "b.txt"});
    scripts.setTicked(1, true);
    scripts.select(0);
    ASSERT_TRUE(scripts.hasSelection());

    scripts.list({"b.txt", "c.txt"});
    EXPECT_EQ(names(scripts), (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_EQ(ticks(scripts), (std::vector<bool>{false, false}));
    EXPECT_FALSE(scripts.hasSelection());
    // One for each call of list; ticking and choosing a row send no reset.
    EXPECT_EQ(resets, 2);

    // Two scripts are listed, so the rows are 0 and 1, and 2 is the first one past the end.
    scripts.select(2);
    EXPECT_FALSE(scripts.hasSelection()) << "a row past the list chooses none";
}

TEST(ScriptTicks, TickOnlyTicksEveryScriptOfThatNameAndTellsOnlyTheRowsThatChanged) {
    struct Case {
        const char* name;
        std::vector<bool> before;
        std::vector<bool> after;
        std::vector<int> told;
    };
    // For "a.txt", rows 0 and 2 share the name: row 0 is ticked already and stays silent, row 2
    // becomes ticked, so only 2 is told. A name that matches nothing just clears the ticks.
    for (const Case& c : std::vector<Case>{
             {"b.txt", {true, false, true}, {false, true, false}, {0, 1, 2}},
             {"a.txt", {true, false, false}, {true, false, true}, {2}},
             {"none.txt", {false, true, false}, {false, false, false}, {1}},
             {"", {false, false, false}, {false, false, false}, {}},
         }) {
        SCOPED_TRACE(c.name);
        ScriptTicks scripts;
        scripts.list({"a.txt", "b.txt", "a.txt"});
        for (int row = 0; row < 3; ++row)
            scripts.setTicked(row, c.before[static_cast<std::size_t>(row)]);
        std::vector<int> told;
        // Subscribed after the starting ticks are set, so that only the changes made by tickOnly
        // are collected.
        auto view = scripts.tickChanged.subscribe([&](int row) { told.push_back(row); });
        scripts.tickOnly(c.name);
        EXPECT_EQ(ticks(scripts), c.after);
        EXPECT_EQ(told, c.told);
    }
}

TEST(ScriptTicks, TheFolderIsListedAndTheChosenScriptSavedOverAndDeleted) {
    platform::test::TempFolder folder;
    folder.write("zeta.txt", "");
    folder.write("Alpha.txt", "-- old\r\n");
    folder.write("notes.md", "");
    ScriptTicks scripts;
    scripts.listFolder();
    ASSERT_EQ(names(scripts), (std::vector<std::string>{"Alpha.txt", "zeta.txt"}));

    // Nothing chosen: "Save script" and "delete" do nothing.
    scripts.saveSelected("lost");
    scripts.removeSelected();
    EXPECT_EQ(folder.read("Alpha.txt"), "-- old\r\n");
    EXPECT_EQ(names(scripts).size(), 2u);

    scripts.select(0);
    scripts.saveSelected("fogSetActive(0)\nx = 2");
    // Each line is written with a carriage return and line feed, the last one too, though the text
    // given had no line end there.
    EXPECT_EQ(folder.read("Alpha.txt"), "fogSetActive(0)\r\nx = 2\r\n");

    scripts.setTicked(1, true);
    // The file goes behind the list's back. The tick on row 1 would be lost if the folder were
    // listed anew, so its survival shows the list was left alone.
    std::filesystem::remove(folder.path() / "Alpha.txt");
    scripts.removeSelected();
    EXPECT_EQ(ticks(scripts), (std::vector<bool>{false, true})) << "a vanished script changes nothing";

    scripts.select(1);
    scripts.removeSelected();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "zeta.txt"));
    // Both script files are gone by now and notes.md is not listed, so a fresh listing is empty.
    EXPECT_TRUE(names(scripts).empty()) << "listed anew";
}

} // namespace
} // namespace mapwright
