/*
 * Runs TemplateList against real files in a temporary folder. The fixture makes that folder's
 * "scripts" the current folder, so the list finds "asteroidADD" by relative path, and it counts
 * the reset notices a view would get. The last test needs no folder, as it only sets a text and
 * reads it back.
 */
#include "session/TemplateList.h"

#include "document/Log.h"

#include "platform/Error.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

// The scripts folder as the current folder, with its template folder.
struct TemplateFolder : ::testing::Test {
    platform::test::TempFolder folder;
    Log log;
    TemplateList templates{log};
    int resets = 0;
    // Declared after templates, so it is destroyed first and the subscription ends while the list
    // still exists.
    Subscription view = templates.listed().reset.subscribe([this] { ++resets; });

    TemplateFolder() {
        std::filesystem::create_directories(folder.path() / "scripts" / "asteroidADD");
        // The current folder belongs to the whole process, so it stays changed after the test.
        std::filesystem::current_path(folder.path() / "scripts");
    }
    Lines listed() const { return templates.listed().names().entries(); }
};

TEST_F(TemplateFolder, RefreshListsTheListFileOnlyWhenThereIsOne) {
    templates.listed().show({"kept.ini"});
    templates.refresh();
    EXPECT_EQ(listed(), Lines{"kept.ini"});
    EXPECT_TRUE(log.lines().empty());

    folder.write("scripts/asteroidADD/asteroidADD.txt", "rock.ini\r\nice.ini\r\n");
    templates.refresh();
    EXPECT_EQ(listed(), (Lines{"rock.ini", "ice.ini"}));
    EXPECT_EQ(log.lines(), Lines{"soubor objects nalezena"});
    // One show() and two refreshes give two resets: a refresh that finds no list file leaves the
    // shown names alone.
    EXPECT_EQ(resets, 2);
}

TEST_F(TemplateFolder, ASavedTemplateIsListedAndTheChosenOneDeleted) {
    templates.save("rock", "\"Box\", ba, 0, 0, 0, 0, 0)");
    EXPECT_EQ(folder.read("scripts/asteroidADD/rock.ini"), "\"Box\", ba, 0, 0, 0, 0, 0)\r\n");
    EXPECT_EQ(listed(), Lines{"rock.ini"});

    // A name that climbs out of the template folder is refused with an exception, and the list
    // stays as it was.
    EXPECT_THROW(templates.save("..\\..\\escape", "x"), platform::Error);
    EXPECT_EQ(listed(), Lines{"rock.ini"});

    // Without a choice the removal does nothing; it must not fall back to the first entry.
    templates.removeSelected();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "scripts/asteroidADD/rock.ini")) << "none chosen";
    templates.listed().select(0);
    templates.removeSelected();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "scripts/asteroidADD/rock.ini"));
    EXPECT_TRUE(listed().empty());
}

TEST(TemplateList, ThePlacedTextEndsEveryLineWithCrLf) {
    Log log;
    TemplateList templates(log);
    for (const auto& [shown, placed] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"\"Box\", ba, 0, 0, 0, 0, 0)", "\"Box\", ba, 0, 0, 0, 0, 0)\r\n"},
             {"a\n", "a\r\n"},
             {"a\nb", "a\r\nb\r\n"},
             {"a\r\n\nb\n", "a\r\n\r\nb\r\n"},
         }) {
        // The rows cover an empty text that stays empty, a missing last line end that is added, a
        // lone LF that becomes CRLF, and a CRLF that is not doubled.
        templates.setText(shown);
        EXPECT_EQ(templates.text(), shown);
        EXPECT_EQ(templates.placedText(), placed) << shown;
    }
}

} // namespace
} // namespace mapwright
