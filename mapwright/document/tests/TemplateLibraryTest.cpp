#include "document/Log.h"
#include "document/TemplateLibrary.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include "document/tests/JpegFile.h"
#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

std::string errorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "";
}

// The scripts folder is the current folder, with its template folder.
struct Templates : ::testing::Test {
    platform::test::TempFolder folder;
    Log log;
    TemplateLibrary library{log};
    fs::path templates = folder.path() / "scripts" / "asteroidADD";

    Templates() {
        fs::create_directories(templates);
        platform::setCurrentFolder("scripts");
    }
    std::string read(const std::string& name) const { return folder.read("scripts/asteroidADD/" + name); }
};

TEST_F(Templates, SaveWritesTheTemplateAndTheListOfIniFilesSorted) {
    folder.write("scripts/asteroidADD/b_rock.INI", "x\r\n");
    folder.write("scripts/asteroidADD/rock.jpg", "");
    folder.write("scripts/asteroidADD/notes.txt", "");
    fs::create_directories(templates / "folder.ini");
    TemplateLibrary::save("A_carrier", "\"Box\", hgn_carrier, 0, 0, 0, 0, 0)");

    EXPECT_EQ(read("A_carrier.ini"), "\"Box\", hgn_carrier, 0, 0, 0, 0, 0)\r\n");
    EXPECT_EQ(read("asteroidADD.txt"), "A_carrier.ini\r\nb_rock.INI\r\n");
    EXPECT_EQ(library.refresh(), (Lines{"A_carrier.ini", "b_rock.INI"}));
    EXPECT_EQ(log.lines(), (Lines{"soubor objects nalezena"}));

    // An empty name saves ".ini", listed first.
    TemplateLibrary::save("", "x");
    EXPECT_EQ(read(".ini"), "x\r\n");
    EXPECT_EQ(read("asteroidADD.txt"), ".ini\r\nA_carrier.ini\r\nb_rock.INI\r\n");
}

TEST_F(Templates, DeleteRemovesTheFileKeepsThePictureAndListsTheRest) {
    TemplateLibrary::save("rock", "r");
    TemplateLibrary::save("ice", "i");
    folder.write("scripts/asteroidADD/rock.jpg", "picture");
    EXPECT_TRUE(TemplateLibrary::remove("rock.ini"));
    EXPECT_FALSE(fs::exists(templates / "rock.ini"));
    EXPECT_TRUE(fs::exists(templates / "rock.jpg"));
    EXPECT_EQ(read("asteroidADD.txt"), "ice.ini\r\n");

    // A vanished file: nothing happens, the list file stays as it is.
    folder.write("scripts/asteroidADD/asteroidADD.txt", "stale.ini\r\n");
    EXPECT_FALSE(TemplateLibrary::remove("stale.ini"));
    EXPECT_EQ(read("asteroidADD.txt"), "stale.ini\r\n");
}

TEST_F(Templates, NamesThatLeaveTheTemplateFolderAreRefused) {
    folder.write("scripts/keep.ini", "k");
    EXPECT_EQ(errorOf([] { TemplateLibrary::save("..\\keep", "x"); }),
              "'..\\keep' cannot be used as a file name");
    EXPECT_EQ(errorOf([] { TemplateLibrary::remove("..\\keep.ini"); }),
              "'..\\keep.ini' cannot be used as a file name");
    EXPECT_EQ(folder.read("scripts/keep.ini"), "k");
    EXPECT_FALSE(fs::exists(templates / "asteroidADD.txt"));
}

TEST_F(Templates, AMissingTemplateFolderCannotBeWrittenAndTheListStaysMissing) {
    fs::remove_all(templates);
    EXPECT_EQ(errorOf([] { TemplateLibrary::save("rock", "x"); }),
              "Cannot create file asteroidADD\\rock.ini");
    EXPECT_EQ(library.refresh(), std::nullopt);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Templates, SelectTakesTheLinesWithCrLfThePreviewAndLogsNameAndBase) {
    folder.write("scripts/asteroidADD/two.ini",
                 "\"Box\", meg_tanis, 0, 0, 0, 0, 0)\nasteroidAdd(0,0,0,\"Box\", ba,0)");
    ASSERT_TRUE(test::writeJpeg(templates / "two.jpg", 6, 4, 200, 20, 20));
    ASSERT_TRUE(test::writeJpeg(templates / "empty.jpg", 2, 2, 0, 0, 0));

    TemplateSelection selection;
    library.select("two.ini", selection);
    EXPECT_EQ(selection.templateText,
              "\"Box\", meg_tanis, 0, 0, 0, 0, 0)\r\nasteroidAdd(0,0,0,\"Box\", ba,0)\r\n");
    EXPECT_EQ(selection.preview.width, 6);
    EXPECT_EQ(selection.preview.height, 4);
    EXPECT_NEAR(selection.preview.pixels[0], 200, 8);
    EXPECT_EQ(log.lines(), (Lines{"two.ini", "two"}));

    // Without its own picture the template shows empty.jpg; a vanished file keeps the text.
    library.select("gone.ini", selection);
    EXPECT_EQ(selection.templateText,
              "\"Box\", meg_tanis, 0, 0, 0, 0, 0)\r\nasteroidAdd(0,0,0,\"Box\", ba,0)\r\n");
    EXPECT_EQ(selection.preview.width, 2);
    EXPECT_EQ(log.lines(), (Lines{"two.ini", "two", "gone.ini", "gone"}));
}

TEST_F(Templates, APictureThatCannotBeShownIsReportedAfterTheTextWasTaken) {
    folder.write("scripts/asteroidADD/rock.ini", "rock\r");
    TemplateSelection selection{"previous\r\n", {}};
    selection.preview.width = 7;

    EXPECT_EQ(errorOf([&] { library.select("rock.ini", selection); }),
              "Cannot open file ..\\scripts\\asteroidADD\\empty.jpg");
    EXPECT_EQ(selection.templateText, "rock\r\n");
    EXPECT_EQ(selection.preview.width, 7);

    folder.write("scripts/asteroidADD/rock.jpg", "not a picture at all");
    const std::string message = errorOf([&] { library.select("rock.ini", selection); });
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("Cannot open file"), std::string::npos) << message;
    EXPECT_EQ(selection.preview.width, 7);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace mapwright
