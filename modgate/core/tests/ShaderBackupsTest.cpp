/*
 * Checks that the player's own shaders are copied aside before a switch overwrites them and can be
 * put back. A switch first asks the interpreter for the launcher's folder, then keeps the current
 * shaders, then runs the copy batch; an error while keeping must stop it before that last step.
 * Folders equal to one of the launcher's sets are not kept, since they can be had again. Times are
 * passed in by the tests that call keep or restore themselves, which makes the names of the copies
 * predictable.
 */
#include "core/ShaderBackups.h"
#include "core/ShaderSwitch.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace modgate {
namespace {

using test::FakeInterpreter;
namespace fs = std::filesystem;
using Clock = ShaderBackups::Clock;

// A game on drive C: whose shaders are the player's own, and the two sets
// beside the launcher.
struct Game {
    Game() {
        folder.mapDrive('c', "drive_c");
        folder.write("drive_c/hw2/bin/release/Homeworld2.exe", "");
        folder.write("drive_c/hw2/data/shaders/fp_arb/badge.fp", "own badge");
        // The length is given because the text contains a zero byte: built from the literal alone,
        // the string would end after "own". The bytes show that copies are binary and leave CRLF
        // as it is.
        folder.write("drive_c/hw2/data/shaders/vp_arb/ship.vp", std::string("own\0ship\r\n", 10));
        folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "pp");
        folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "n");
    }
    // Builds a new object at each call, so the copies one call finds do not depend on what an
    // earlier object remembered. The listed folders are the sets whose content need not be kept.
    ShaderBackups backups() const {
        return ShaderBackups("C:\\hw2\\", {folder.path() / "shaders/perpixel/shaders",
                                           folder.path() / "shaders/hw2normal/shaders"});
    }
    // The game's shaders replaced as the copy batch would.
    void replaceBy(const char* set) const {
        // Removed first, because the player's badge.fp would otherwise stay beside the per-pixel
        // files and the folder would no longer equal the set.
        fs::remove_all(folder.path() / "drive_c/hw2/data/shaders");
        fs::copy(folder.path() / "shaders" / set / "shaders", folder.path() / "drive_c/hw2/data/shaders",
                 fs::copy_options::recursive);
    }
    std::string shaders(const char* file) const { return folder.read(std::string("drive_c/hw2/data/shaders/") + file); }

    platform::test::TempFolder folder;
};

// A fixed start plus some seconds: different arguments give different names, and the same argument
// twice forces a clash.
Clock::time_point at(int second) { return Clock::from_time_t(1'700'000'000 + second); }

TEST(ShaderBackups, TheSwitchKeepsThePlayersShadersBeforeItsCopyBatch) {
    Game g;
    FakeInterpreter interpreter;
    std::string keptWhenCopied;
    // Stands in for the interpreter: the first batch gets the launcher's folder as its answer, the
    // other one is taken as the copy batch.
    interpreter.effect = [&](const FakeInterpreter::Run& run) {
        if (run.batch == launcherFolderBatch()) {
            g.folder.write("folder.txt", g.folder.path().string() + "\r\n");
            return;
        }
        // Looked up while the copy batch "runs" and before the shaders are replaced, so a copy
        // made too late would leave this empty.
        const auto copies = g.backups().copies();
        keptWhenCopied = copies.empty() ? "" : copies.back();
        g.replaceBy("perpixel");
    };
    const auto report = switchShaders(interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->text, "PerPixel shader load succes.");
    ASSERT_EQ(g.backups().copies().size(), 1u);
    EXPECT_EQ(report->kept, g.backups().copies()[0]);
    EXPECT_EQ(keptWhenCopied, report->kept) << "the copy was made after the batch";
    // rfind from position 0 tests the beginning of the name; the rest depends on the clock.
    EXPECT_EQ(report->kept.rfind("C:\\hw2\\data\\shaders-before-", 0), 0u) << report->kept;

    // The set's own copy is not kept again: the set still holds it.
    ASSERT_TRUE(switchShaders(interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false));
    // The count is still one because the folder now equals the per-pixel set.
    EXPECT_EQ(g.backups().copies().size(), 1u);

    // The time would name a copy of the replaced folder, but that folder is a set's, so none is
    // made. The restored copy is used up, hence the empty list below.
    EXPECT_EQ(g.backups().restore(at(9)), report->kept);
    EXPECT_EQ(g.shaders("fp_arb/badge.fp"), "own badge");
    EXPECT_EQ(g.shaders("vp_arb/ship.vp"), std::string("own\0ship\r\n", 10));
    EXPECT_FALSE(fs::exists(g.folder.path() / "drive_c/hw2/data/shaders/vp_arb/asteroid0.vp"));
    EXPECT_TRUE(g.backups().copies().empty());
}

TEST(ShaderBackups, TheNewestFewAreKeptAndRestoreKeepsWhatItReplaces) {
    Game g;
    const ShaderBackups backups = g.backups();
    std::vector<std::string> made;
    for (int i = 1; i <= 4; ++i) {
        g.folder.write("drive_c/hw2/data/shaders/fp_arb/badge.fp", "version " + std::to_string(i));
        // Changing badge.fp in each round makes the folder differ from the newest copy; an
        // unchanged folder gives back the name of the existing copy, even 100 seconds later.
        const auto copy = backups.keep(at(i));
        ASSERT_TRUE(copy);
        made.push_back(*copy);
        // The same folder again makes no second copy.
        EXPECT_EQ(backups.keep(at(i + 100)), copy);
    }
    // Four copies were made and three remain: the oldest, made[0], was dropped. The list runs from
    // old to new.
    EXPECT_EQ(backups.copies(), std::vector<std::string>(made.begin() + 1, made.end()));

    // Two copies in one second get names that still sort by age.
    g.folder.write("drive_c/hw2/data/shaders/fp_arb/badge.fp", "version 5");
    // The same second as made[3]. The suffix makes the name longer with the same beginning, so it
    // sorts after the one without it.
    const auto fifth = backups.keep(at(4));
    ASSERT_TRUE(fifth);
    EXPECT_EQ(*fifth, made[3] + "-02");
    EXPECT_EQ(backups.copies().back(), *fifth);

    // Changed by hand since, the folder is kept before the restore replaces it.
    g.folder.write("drive_c/hw2/data/shaders/fp_arb/badge.fp", "edited");
    // The edited folder is kept under second 50, yet the copy put back is the one that was newest
    // before that.
    EXPECT_EQ(backups.restore(at(50)), *fifth);
    EXPECT_EQ(g.shaders("fp_arb/badge.fp"), "version 5");
    EXPECT_EQ(backups.restore(at(51)), backups.copies().back());
    // A second restore undoes the first: the edit returns because it had been kept.
    EXPECT_EQ(g.shaders("fp_arb/badge.fp"), "edited");

    // A set's copy is not kept, and a restore with nothing kept says where it looked.
    g.replaceBy("hw2normal");
    EXPECT_FALSE(backups.keep(at(60)));
    // A separate game with shaders of its own but no copies: there must be something to restore
    // from, not just something to replace.
    Game empty;
    try {
        empty.backups().restore(at(1));
        ADD_FAILURE() << "restored from nothing";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()), "No shaders were kept before a switch in C:\\hw2\\data\\.");
    }
}

TEST(ShaderBackups, AFolderThatCannotBeCopiedStopsTheSwitchAndLeavesNoPart) {
    Game g;
    // A pipe is no file a copy can take, even for root.
    ASSERT_EQ(::mkfifo((g.folder.path() / "drive_c/hw2/data/shaders/pipe").c_str(), 0600), 0);
    FakeInterpreter interpreter;
    interpreter.effect = [&](const FakeInterpreter::Run& run) {
        if (run.batch == launcherFolderBatch())
            g.folder.write("folder.txt", g.folder.path().string() + "\r\n");
    };
    EXPECT_THROW(switchShaders(interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false), platform::Error);
    // The one run is the question for the launcher's folder. The error came between the two
    // batches.
    EXPECT_EQ(interpreter.runs.size(), 1u) << "the copy batch ran";
    EXPECT_EQ(g.shaders("fp_arb/badge.fp"), "own badge");
    std::vector<std::string> data;
    for (const auto& entry : fs::directory_iterator(g.folder.path() / "drive_c/hw2/data"))
        data.push_back(entry.path().filename().string());
    // Not even a half-filled shaders-before folder may remain, as it could later be restored as if
    // it were complete.
    EXPECT_EQ(data, std::vector<std::string>{"shaders"});
}

TEST(ShaderBackups, TheQuestionSaysWhatTheSwitchReplaces) {
    Game g;
    // Two files are badge.fp and ship.vp, counted through the subfolders.
    EXPECT_EQ(shaderSwitchQuestion("C:\\hw2\\", ShaderSet::Normal),
              "The switch replaces C:\\hw2\\data\\shaders (2 files) by the set shaders\\hw2normal\\shaders beside the "
              "launcher. The folder as it is now is kept beside it as shaders-before-<date>-<time>, and \"Restore "
              "the shaders from before\" puts it back. Switch now?");
    // With no folder to replace, the question must not promise a copy or a restore.
    fs::remove_all(g.folder.path() / "drive_c/hw2/data/shaders");
    EXPECT_EQ(shaderSwitchQuestion("C:\\hw2\\", ShaderSet::PerPixel),
              "The switch copies the set shaders\\perpixel\\shaders beside the launcher into C:\\hw2\\data\\shaders. "
              "Switch now?");
}

} // namespace
} // namespace modgate
