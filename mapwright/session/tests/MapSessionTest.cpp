/*
 * Runs a whole map session against files in a temporary folder, with a recording reporter in place
 * of the user's messages. Start-up is checked by the lists it fills, the notices it sends and the
 * message it reports when it stops early. The other tests use the shared fixture: one lets a
 * recorded step throw halfway and undoes it, the other gathers the notices of the local objects in
 * a single list, so that their order counts as well as their content.
 */
#include "session/MapSession.h"

#include "platform/Error.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

struct Session : ::testing::Test {
    platform::test::TempFolder folder;
    platform::test::RecordingReporter reporter;
    // Declared after the reporter, so it is destroyed first and the pointer it holds stays valid
    // for its whole life.
    MapSession session;

    Session() { session.reporter = &reporter; }
};

TEST(MapSession, StartUpListsWhatItFoundUpToAFailure) {
    struct Case {
        const char* name;
        bool scriptsFolder;
        std::string levelSize;
        Lines scripts, objectSets, templates, stars;
        Lines messages;
    };
    const Lines templates{"rock.ini"}, stars{"Star_A"};
    // The second case fails after the lists are filled, so they must keep their entries; the third
    // fails on the missing folder, so all four stay empty.
    for (const Case& c : std::vector<Case>{
             {"all of it", true, "20000", {"Alpha.txt", "zeta.txt"}, {"set.obx"}, templates, stars, {}},
             {"a level size refused after the lists",
              true,
              "big",
              {"Alpha.txt", "zeta.txt"},
              {"set.obx"},
              templates,
              stars,
              {"'big' is not a valid integer value"}},
             {"no scripts folder", false, "20000", {}, {}, {}, {}, {"scripts"}},
         }) {
        SCOPED_TRACE(c.name);
        platform::test::TempFolder workspace;
        if (c.scriptsFolder) {
            workspace.write("scripts/zeta.txt", "");
            workspace.write("scripts/Alpha.txt", "");
            workspace.write("scripts/set.obx", "");
            workspace.write("scripts/asteroidADD/asteroidADD.txt", "rock.ini\r\n");
            workspace.write("scripts/starfield.dat", "Star_A\r\n");
            // With "big" the text is no integer: one message is reported and the callback given to
            // startUp is not called.
            workspace.write("scripts/option.ini", "Level Size=" + c.levelSize + "\r\n");
        }
        platform::test::RecordingReporter shown;
        MapSession s;
        s.reporter = &shown;
        // The views of a page made before start-up hear of every list.
        Lines heard;
        // The returned subscriptions are kept in variables because a view is called only while its
        // subscription lives.
        auto a = s.scripts.reset.subscribe([&] { heard.push_back("scripts"); });
        auto b = s.objectSets.reset.subscribe([&] { heard.push_back("object sets"); });
        auto t = s.templates.listed().reset.subscribe([&] { heard.push_back("templates"); });
        auto d = s.stars.reset.subscribe([&] { heard.push_back("stars"); });
        auto o = s.optionsChanged.subscribe([&] { heard.push_back("options"); });
        std::optional<std::int32_t> height;
        s.startUp([&](std::int32_t size) { height = size; });

        Lines names;
        for (const auto& item : s.scripts.items())
            names.push_back(item.name);
        EXPECT_EQ(names, c.scripts);
        EXPECT_EQ(s.objectSets.names().entries(), c.objectSets);
        EXPECT_EQ(s.templates.listed().names().entries(), c.templates);
        EXPECT_EQ(s.stars.names().entries(), c.stars);
        // The same five notices, in this order, are expected of every case: a failed start-up must
        // still tell the views, even about lists left empty.
        EXPECT_EQ(heard, (Lines{"scripts", "object sets", "templates", "stars", "options"}));
        // Stops here on a wrong count, since the next check reads the first message by index.
        ASSERT_EQ(shown.messages.size(), c.messages.size());
        if (!c.messages.empty()) {
            EXPECT_NE(shown.messages[0].find(c.messages[0]), std::string::npos) << shown.messages[0];
        }
        // The height is set only by the callback, so an empty value proves it did not run, while
        // 20000 proves the option's number reached it.
        EXPECT_EQ(height, c.messages.empty() ? std::optional<std::int32_t>(20000) : std::nullopt);
    }
}

TEST_F(Session, AStepThatFailsIsReportedAndWhatItDidCanBeTakenBack) {
    // The exception does not leave recordStep: it comes back as false, with its text passed to the
    // reporter. The row appended before the throw stays in the document and is recorded under the
    // step's name, so undoing that step empties the document again.
    const bool done = session.recordStep("merge object set", [&] {
        session.document.append("ringADD", "{1,2,3},");
        throw platform::Error("Cannot open file set.obx");
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(reporter.messages, Lines{"Cannot open file set.obx"});
    EXPECT_EQ(session.history.undoName(), "merge object set");
    session.history.undo();
    EXPECT_TRUE(session.document.empty());
}

TEST_F(Session, WhatTheLocalObjectsChangeReachesEveryView) {
    Lines heard;
    auto label =
        session.localNotices.labelChanged.subscribe([&](const std::string& text) { heard.push_back(text); });
    auto preview = session.localNotices.previewTextChanged.subscribe(
        [&](const std::string& text) { heard.push_back(text); });
    auto types = session.localNotices.typesReplaced.subscribe([&] { heard.push_back("types"); });
    auto group = session.localNotices.groupChanged.subscribe([&] { heard.push_back("group"); });

    session.localObjects.applyId("5");
    session.localObjects.types().select(0);
    session.localObjects.showChanges();
    session.localObjects.addToGroup();
    folder.write("custom_items.dat", "planet_blue\r\n");
    session.localObjects.loadCustomItems();

    // The checks below index up to the third entry and build a range from the fourth, so a shorter
    // list has to end the test here.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[0], "local, object ID = 5");
    EXPECT_EQ(heard[1], "local function, object ID = 5");
    EXPECT_EQ(heard[2], session.localObjects.preview());
    EXPECT_EQ(heard[2].rfind("local ", 0), 0u) << heard[2];
    // The last two notices follow the order of the calls: adding to the group, then loading the
    // custom items.
    EXPECT_EQ(Lines(heard.begin() + 3, heard.end()), (Lines{"group", "types"}));
}

} // namespace
} // namespace mapwright
