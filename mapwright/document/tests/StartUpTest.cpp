#include "document/DerivedValues.h"
#include "document/Log.h"
#include "document/OptionStore.h"
#include "document/StartUp.h"

#include "platform/Error.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

// A program folder with its scripts folder; start-up runs from it.
struct StartUpFixture : ::testing::Test {
    platform::test::TempFolder folder;
    OptionStore options;
    DerivedValues derived;
    Log log;
    StartUpLists lists;
    std::optional<std::int32_t> heightRange;

    StartUpFixture() { std::filesystem::create_directories(folder.path() / "scripts"); }

    void start() {
        startUp(options, derived, log, lists, [this](std::int32_t size) { heightRange = size; });
    }
    void apply() {
        applyOptions(options, derived, log, [this](std::int32_t size) { heightRange = size; });
    }
    std::string failureOf(void (StartUpFixture::*step)()) {
        try {
            (this->*step)();
        } catch (const platform::Error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(StartUpFixture, WithoutOptionIniKeepsTheDefaultsAndLogsTheDerivedValues) {
    folder.write("scripts/b.TXT", "");
    folder.write("scripts/A.txt", "");
    folder.write("scripts/set.obx", "");
    folder.write("scripts/notes.md", "");
    start();

    EXPECT_EQ(std::filesystem::current_path(), folder.path() / "scripts");
    EXPECT_EQ(options.rows(), OptionStore::defaultRows());
    EXPECT_EQ(lists.scripts, (Lines{"A.txt", "b.TXT"}));
    EXPECT_EQ(lists.objectSets, (Lines{"set.obx"}));
    EXPECT_TRUE(lists.templates.empty());
    EXPECT_TRUE(lists.stars.empty());
    EXPECT_EQ(derived.levelSizeText, "50000");
    EXPECT_EQ(derived.levelSizeNumber, 50000);
    EXPECT_EQ(heightRange, 50000);
    EXPECT_EQ(derived.levelFileName, "TempMap");
    EXPECT_EQ(derived.gameFolderPath, "D:\\homeworld2\\");
    EXPECT_EQ(log.lines(), (Lines{"50000", "TempMap", "D:\\homeworld2\\"}));
}

TEST_F(StartUpFixture, LoadsOptionIniAsItIsAndTheTemplateAndStarLists) {
    folder.write("scripts/option.ini",
                 "level size=1234\r\nno equals\nFILENAME=Mine\rHw2 Morvane Dir.=/games/hw2/\r\n");
    folder.write("scripts/asteroidADD/asteroidADD.txt", "rock.txt\r\nice.txt\r\n");
    folder.write("scripts/starfield.dat", "Star_A\nStar_B\n");
    start();

    EXPECT_EQ(options.rows(),
              (Lines{"level size=1234", "no equals", "FILENAME=Mine", "Hw2 Morvane Dir.=/games/hw2/"}));
    EXPECT_EQ(lists.templates, (Lines{"rock.txt", "ice.txt"}));
    EXPECT_EQ(lists.stars, (Lines{"Star_A", "Star_B"}));
    EXPECT_EQ(derived.levelSizeNumber, 1234);
    EXPECT_EQ(log.lines(), (Lines{"soubor objects nalezena", "1234", "Mine", "/games/hw2/"}));
    EXPECT_EQ(options.lookup("Description"), "Value");
}

TEST_F(StartUpFixture, MissingScriptsFolderStopsStartUpWithNothingLoaded) {
    std::filesystem::remove(folder.path() / "scripts");
    EXPECT_NE(failureOf(&StartUpFixture::start), "");
    EXPECT_EQ(options.rows(), OptionStore::defaultRows());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(heightRange);
    EXPECT_EQ(derived.levelFileName, "");
}

// A level size that is not a whole number, or is below 1, is refused: the text
// is taken, the number and slider range stay, the names are not derived.
struct BadLevelSize {
    std::string optionRows, message;
};

const std::vector<BadLevelSize> kBadLevelSizes{
    {"Level Size=abc\r\n", "'abc' is not a valid integer value"},
    {"Level Size=12.5\r\n", "'12.5' is not a valid integer value"},
    {"FileName=x\r\n", "'Value' is not a valid integer value"},
    {"Level Size=0\r\n", "'0' is not a valid level size: the level size must be at least 1"},
    {"Level Size=-50000\r\n", "'-50000' is not a valid level size: the level size must be at least 1"},
};

TEST_F(StartUpFixture, RefusesABadLevelSizeAtStartUp) {
    for (const auto& bad : kBadLevelSizes) {
        folder.write("scripts/option.ini", bad.optionRows);
        options = OptionStore();
        derived = DerivedValues();
        heightRange.reset();
        std::filesystem::current_path(folder.path());
        const std::size_t logged = log.lines().size();

        EXPECT_EQ(failureOf(&StartUpFixture::start), bad.message);
        EXPECT_EQ(derived.levelSizeText, "1") << bad.optionRows; // refused: text and number stay together
        EXPECT_EQ(derived.levelSizeNumber, 1) << bad.optionRows;
        EXPECT_FALSE(heightRange) << bad.optionRows;
        EXPECT_EQ(derived.levelFileName, "");
        EXPECT_EQ(derived.gameFolderPath, "");
        EXPECT_EQ(log.lines().size(), logged);
    }
}

TEST_F(StartUpFixture, RefusesABadLevelSizeAtApplyAndSavesNothing) {
    start();
    for (const auto& bad : kBadLevelSizes) {
        folder.write("scripts/option.ini", bad.optionRows);
        options.load("option.ini");
        std::filesystem::remove("option.ini");
        const std::size_t logged = log.lines().size();

        EXPECT_EQ(failureOf(&StartUpFixture::apply), bad.message);
        EXPECT_EQ(derived.levelSizeText, "50000"); // the world bounds the next level gets
        EXPECT_EQ(derived.levelSizeNumber, 50000);
        EXPECT_EQ(heightRange, 50000);
        EXPECT_EQ(derived.levelFileName, "TempMap");
        EXPECT_EQ(log.lines().size(), logged);
        EXPECT_FALSE(std::filesystem::exists("option.ini"));
    }
}

TEST_F(StartUpFixture, ApplyDerivesLogsAndWritesEveryRowWithCrLf) {
    start();
    options.setValue("Level Size", " 20000");
    options.setValue("FileName", "Arena");
    options.append("just a note");
    EXPECT_EQ(derived.levelFileName, "TempMap") << "grid edits wait for apply";
    apply();

    EXPECT_EQ(derived.levelSizeText, " 20000");
    EXPECT_EQ(derived.levelSizeNumber, 20000);
    EXPECT_EQ(heightRange, 20000);
    EXPECT_EQ(derived.levelFileName, "Arena");
    EXPECT_EQ(Lines(log.lines().end() - 2, log.lines().end()), (Lines{"Arena", "D:\\homeworld2\\"}));
    EXPECT_EQ(
        folder.read("scripts/option.ini"),
        "Hw2 Morvane Dir.=D:\\homeworld2\\\r\nFileName=Arena\r\nDescription=Kx9generator\r\nPlayers=2\r\n"
        "Background=m04\r\nMusic=\r\nLevel Size= 20000\r\nFogSetActive=0\r\nGlareIntensity=0\r\n"
        "LevelShadowColour=0, 0, 0, 1\r\nCameraDistances=61000, 120000\r\njust a note\r\n");

    // The saved store loads back row for row.
    OptionStore reloaded;
    reloaded.load("option.ini");
    EXPECT_EQ(reloaded.rows(), options.rows());
}

TEST_F(StartUpFixture, UnwritableOptionIniIsReportedAndLeftAlone) {
    folder.write("scripts/option.ini", "Level Size=100\r\nFileName=Old\r\n");
    std::filesystem::permissions(folder.path() / "scripts/option.ini", std::filesystem::perms(0444));
    start();
    options.setValue("FileName", "New");
    const Lines before = options.rows();

    EXPECT_EQ(failureOf(&StartUpFixture::apply), "Cannot create file option.ini");
    EXPECT_EQ(folder.read("scripts/option.ini"), "Level Size=100\r\nFileName=Old\r\n");
    EXPECT_EQ(options.rows(), before);
}

} // namespace
} // namespace mapwright
