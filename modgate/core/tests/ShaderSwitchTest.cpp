/*
 * Checks the switch between the launcher's two shader sets, from the exact text of the batches to
 * the report the player sees. A switch writes a first batch to learn the launcher's folder through
 * folder.txt, checks that answer and the folders involved, then writes and runs a second batch
 * that removes the old shaders and copies the set. The result is judged by the files installed
 * afterwards. As the second batch deletes a folder, most of the tests arrange something wrong and
 * demand that the old shaders stay.
 */
#include "core/ShaderSwitch.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"
#include "platform/interpreter/BatchInterpreter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace modgate {
namespace {

using test::FakeInterpreter;
namespace fs = std::filesystem;

TEST(ShaderSwitch, CopyBatchBytes) {
    EXPECT_EQ(launcherFolderBatch(), "chdir >folder.txt\r\n");
    // The first flag adds the rmdir line, for a game that already has shaders; the second adds the
    // final pause.
    EXPECT_EQ(shaderCopyBatch("C:\\games\\Homeworld2\\", "C:\\modgate", ShaderSet::PerPixel, true, false),
              "cd /d C:\\games\\Homeworld2\\data\\\r\n"
              "rmdir \"C:\\games\\Homeworld2\\data\\shaders\" /s /q\r\n"
              "xcopy \"C:\\modgate\\shaders\\perpixel\\shaders\" \"C:\\games\\Homeworld2\\data\\shaders\\\" /e\r\n");
    EXPECT_EQ(shaderCopyBatch("C:\\games\\Homeworld2\\", "C:\\modgate", ShaderSet::Normal, false, false),
              "cd /d C:\\games\\Homeworld2\\data\\\r\n"
              "xcopy \"C:\\modgate\\shaders\\hw2normal\\shaders\" \"C:\\games\\Homeworld2\\data\\shaders\\\" /e\r\n");
    // Names with blanks need quotes, also after cd. A percent sign is doubled because a batch
    // would otherwise take it for the start of a variable, while "&" is harmless inside quotes.
    EXPECT_EQ(shaderCopyBatch("C:\\My Games\\HW2\\", "C:\\tools\\100% & more", ShaderSet::Normal, true, true),
              "cd /d \"C:\\My Games\\HW2\\data\\\"\r\n"
              "rmdir \"C:\\My Games\\HW2\\data\\shaders\" /s /q\r\n"
              "xcopy \"C:\\tools\\100%% & more\\shaders\\hw2normal\\shaders\" \"C:\\My Games\\HW2\\data\\shaders\\\" /e\r\n"
              "pause\r\n");
}

// A game on drive C: and a launcher folder beside it with both sets; the fake
// interpreter answers the first batch with the launcher folder and plays the
// copy of the per-pixel set for the second.
struct ShaderWorkspace {
    ShaderWorkspace() {
        folder.mapDrive('c', "drive_c");
        folder.write("drive_c/hw2/bin/release/Homeworld2.exe", "");
        folder.write("drive_c/hw2/data/shaders/fp_arb/badge.fp", "old");
        folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "pp");
        folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "n");
        // The function holds a pointer to this workspace, so the workspace must stay where it was
        // built and not be copied.
        interpreter.effect = [this](const FakeInterpreter::Run& run) {
            if (run.batch == launcherFolderBatch()) {
                folder.write("folder.txt", answer);
            } else if (run.batch.find("perpixel") != std::string::npos) {
                // The same outcome as rmdir followed by xcopy: the old badge.fp is gone and the
                // set's file is there. A batch for the normal set has no effect here.
                fs::remove_all(folder.path() / "drive_c/hw2/data/shaders");
                folder.write("drive_c/hw2/data/shaders/vp_arb/asteroid0.vp", "pp");
            }
        };
    }

    platform::test::TempFolder folder;
    FakeInterpreter interpreter;
    // Built from the folder, so it has to be declared after it. The effect reads it when a batch
    // runs, which lets a test change the answer after construction.
    std::string answer = folder.path().string() + "\r\n";
};

TEST(ShaderSwitch, SwitchRunsBothBatchesAndReportsTheSetFound) {
    ShaderWorkspace w;
    const auto report = switchShaders(w.interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false);
    ASSERT_EQ(w.interpreter.runs.size(), 2u);
    // Both batches use the same file name, so the second overwrites the first; the fake keeps the
    // text of each run.
    EXPECT_EQ(w.interpreter.runs[0].arguments, (std::vector<std::string>{"/c", "shaders.bat"}));
    EXPECT_EQ(w.interpreter.runs[1].arguments, (std::vector<std::string>{"/c", "shaders.bat"}));
    // The rmdir line is expected because the workspace starts with a shaders folder in the game.
    EXPECT_EQ(w.interpreter.runs[1].batch,
              shaderCopyBatch("C:\\hw2\\", w.folder.path().string(), ShaderSet::PerPixel, true, false));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->text, "PerPixel shader load succes.");
    EXPECT_TRUE(report->success);

    // Asked for the normal set, the report still names what is installed.
    w.interpreter.effect = [&w](const FakeInterpreter::Run&) { w.folder.write("folder.txt", w.answer); };
    // The effect now answers the folder question and copies nothing, so the per-pixel files of the
    // first switch are still installed.
    const auto again = switchShaders(w.interpreter.runner(), "C:\\hw2\\", ShaderSet::Normal, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "PerPixel shader load succes.");
    const std::string& batch = w.interpreter.runs.back().batch;
    // Seven characters: "pause" and its CRLF, asked for by the last argument of the switch.
    EXPECT_EQ(batch.substr(batch.size() - 7), "pause\r\n");

    fs::remove_all(w.folder.path() / "drive_c/hw2/data/shaders");
    EXPECT_EQ(installedShaderReport("C:\\hw2\\").text, "something is wrong");
    // An empty file is enough: the report goes by the presence of badge.fp, not by its content.
    w.folder.write("drive_c/hw2/data/shaders/fp_arb/badge.fp", "");
    EXPECT_EQ(installedShaderReport("C:\\hw2\\").text, "hw2 normal shader load succes.");
}

TEST(ShaderSwitch, NoGameProgramDoesNothing) {
    ShaderWorkspace w;
    fs::remove(w.folder.path() / "drive_c/hw2/bin/release/Homeworld2.exe");
    // No report at all, unlike the refusals below, which return one with a text. Even shaders.bat
    // is not written.
    EXPECT_FALSE(switchShaders(w.interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false));
    EXPECT_TRUE(w.interpreter.runs.empty());
    EXPECT_FALSE(fs::exists(w.folder.path() / "shaders.bat"));
}

// Each case spoils one condition of the copy. All must end the same way: a failed report, no copy
// batch and the old shaders untouched.
TEST(ShaderSwitch, RefusesWhenTheCopyCouldRemoveTheWrongFolder) {
    struct Case {
        const char* name;
        // Runs on a finished workspace, just before the switch.
        std::function<void(ShaderWorkspace&)> arrange;
        const char* shadersLeft;   // where the game's old shaders must still be
    };
    const char* const inData = "drive_c/hw2/data/shaders/fp_arb/badge.fp";
    const Case cases[] = {
        {"no answer from the interpreter", [](ShaderWorkspace& w) { w.interpreter.effect = nullptr; }, inData},
        {"a stale answer of an earlier switch",
         [](ShaderWorkspace& w) {
             // A valid answer already lies in folder.txt while the interpreter writes none. Taking
             // it would mean trusting a folder that this run did not confirm.
             w.folder.write("folder.txt", w.answer);
             w.interpreter.effect = nullptr;
         },
         inData},
        {"an empty answer", [](ShaderWorkspace& w) { w.answer = "\r\n"; }, inData},
        {"no interpreter at all", [](ShaderWorkspace& w) { w.interpreter.program.clear(); }, inData},
        {"the set is not beside the launcher",
         [](ShaderWorkspace& w) { fs::remove_all(w.folder.path() / "shaders/perpixel"); }, inData},
        {"no data folder in the game",
         [](ShaderWorkspace& w) {
             // Renamed rather than deleted, so that the old shaders can still be checked, at their
             // new place.
             fs::rename(w.folder.path() / "drive_c/hw2/data", w.folder.path() / "drive_c/hw2/old");
         },
         "drive_c/hw2/old/shaders/fp_arb/badge.fp"},
        {"the set lies inside the game's shaders",
         [](ShaderWorkspace& w) {
             // Here the launcher's folder is the game's shaders folder itself. The set does exist,
             // but rmdir would delete it before xcopy could read it.
             w.folder.write("drive_c/hw2/data/shaders/shaders/perpixel/shaders/x.vp", "");
             w.answer = (w.folder.path() / "drive_c/hw2/data/shaders").string() + "\r\n";
         },
         inData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workspace for each case, so that no files or answers carry over.
        ShaderWorkspace w;
        c.arrange(w);
        const auto report = switchShaders(w.interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->text, "something is wrong");
        EXPECT_FALSE(report->success);
        // One run for the folder question, or none where the interpreter is missing.
        EXPECT_LE(w.interpreter.runs.size(), 1u) << "the copy batch ran";
        // The file still holds the first batch, so the copy batch was not even written.
        EXPECT_EQ(w.folder.read("shaders.bat"), launcherFolderBatch());
        EXPECT_EQ(w.folder.read(c.shadersLeft), "old");
        // Reading a missing file gives an empty text, which is what the case without the set has
        // to expect.
        EXPECT_EQ(w.folder.read("shaders/perpixel/shaders/vp_arb/asteroid0.vp"),
                  fs::exists(w.folder.path() / "shaders/perpixel") ? "pp" : "");
    }
}

// Should the change into the data folder fail, the interpreter stays in the
// launcher's folder: the batch must not remove or fill anything there.
TEST(ShaderSwitch, CopyBatchActsOnTheGameFolderOnlyWhenItsFolderChangeFails) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "pp");
    folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "n");
    std::ostringstream out;
    platform::wincmd::Console console{&out, &out, {}};
    // The real batch interpreter rather than the fake, because what counts is how the lines behave
    // after a failed cd.
    platform::wincmd::BatchInterpreter interpreter(console);
    // C:\gone does not exist, and a batch goes on after a failed line. The rmdir and xcopy lines
    // name full paths; a relative "shaders" would hit the launcher's own sets.
    interpreter.runText(shaderCopyBatch("C:\\gone\\", folder.path().string(), ShaderSet::PerPixel, true, false));
    EXPECT_EQ(folder.read("shaders/perpixel/shaders/vp_arb/asteroid0.vp"), "pp") << out.str();
    EXPECT_EQ(folder.read("shaders/hw2normal/shaders/fp_arb/badge.fp"), "n");
    // A copy into a relative "shaders" would put vp_arb directly under it, beside the two sets.
    EXPECT_FALSE(fs::exists(folder.path() / "shaders/vp_arb")) << "the set was copied into the launcher's folder";
}

TEST(ShaderSwitch, FolderThatNoBatchCanNameIsRefusedBeforeAnyBatch) {
    {
        ShaderWorkspace w;
        // The whole game folder is renamed, so the game program is still found and the refusal is
        // due to the quote. Without the program the result would be an empty report, not an error.
        fs::rename(w.folder.path() / "drive_c/hw2", w.folder.path() / "drive_c/h\"w");
        EXPECT_THROW(switchShaders(w.interpreter.runner(), "C:\\h\"w\\", ShaderSet::PerPixel, false), platform::Error);
        EXPECT_TRUE(w.interpreter.runs.empty());
        EXPECT_FALSE(fs::exists(w.folder.path() / "shaders.bat"));
    }
    {
        // The interpreter's answer is checked as well: the copy batch is not written.
        ShaderWorkspace w;
        // A quote inside the answer would end the quoted path in the xcopy line too early.
        w.answer = "C:\\la\"uncher\r\n";
        EXPECT_THROW(switchShaders(w.interpreter.runner(), "C:\\hw2\\", ShaderSet::PerPixel, false), platform::Error);
        EXPECT_EQ(w.interpreter.runs.size(), 1u);
        EXPECT_EQ(w.folder.read("shaders.bat"), launcherFolderBatch());
        EXPECT_EQ(w.folder.read("drive_c/hw2/data/shaders/fp_arb/badge.fp"), "old");
    }
}

} // namespace
} // namespace modgate

namespace modgate {
namespace {

// "something is wrong" alone does not say what to mend: each refusal names it.
TEST(ShaderSwitch, ARefusalSaysWhatIsWrong) {
    // Like the refusal table above, but with the set to ask for and the full reason expected.
    struct Case {
        const char* name;
        std::function<void(ShaderWorkspace&)> arrange;
        ShaderSet set;
        std::string reason;   // {launcher} stands for the launcher folder
    };
    const Case cases[] = {
        {"no folder.txt", [](ShaderWorkspace& w) { w.interpreter.program.clear(); }, ShaderSet::PerPixel,
         "The command interpreter did not tell the launcher's folder: folder.txt was not written, so the shader "
         "sets beside the launcher cannot be found."},
        {"the set is missing", [](ShaderWorkspace& w) { fs::remove_all(w.folder.path() / "shaders/perpixel"); },
         ShaderSet::PerPixel, "The shader set {launcher}\\shaders\\perpixel\\shaders is not there."},
        {"no data folder",
         [](ShaderWorkspace& w) { fs::rename(w.folder.path() / "drive_c/hw2/data", w.folder.path() / "drive_c/hw2/x"); },
         ShaderSet::PerPixel, "The game has no data folder C:\\hw2\\data\\."},
        {"the set inside the folder removed",
         [](ShaderWorkspace& w) {
             // Puts the set where the switch would delete it, and the next line makes that folder
             // the launcher's.
             w.folder.write("drive_c/hw2/data/shaders/shaders/perpixel/shaders/x.vp", "");
             w.answer = (w.folder.path() / "drive_c/hw2/data/shaders").string() + "\r\n";
         },
         ShaderSet::PerPixel,
         "The shader set {launcher}\\shaders\\perpixel\\shaders lies inside C:\\hw2\\data\\shaders, which the switch "
         "removes before it copies."},
        {"no set after the copy",
         [](ShaderWorkspace& w) { fs::remove(w.folder.path() / "drive_c/hw2/data/shaders/fp_arb/badge.fp"); },
         ShaderSet::Normal,
         "Neither C:\\hw2\\data\\shaders\\vp_arb\\asteroid0.vp nor C:\\hw2\\data\\shaders\\fp_arb\\badge.fp is there: "
         "no shader set is installed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderWorkspace w;
        c.arrange(w);
        // Taken after arrange, which may have changed the answer; the last two characters are its
        // CRLF.
        std::string launcher = w.answer.substr(0, w.answer.size() - 2);
        std::string expected = c.reason;
        // Ten is the length of "{launcher}". Reasons without the placeholder are compared as they
        // stand.
        if (const auto at = expected.find("{launcher}"); at != std::string::npos)
            expected.replace(at, 10, launcher);
        // In the last case the normal set is asked for, for which the fake copies nothing. With
        // badge.fp removed beforehand, neither marker file is there after the copy batch.
        const auto report = switchShaders(w.interpreter.runner(), "C:\\hw2\\", c.set, false);
        ASSERT_TRUE(report);
        // The short text is the same in all cases, so the reason alone tells them apart.
        EXPECT_EQ(report->text, "something is wrong");
        EXPECT_EQ(report->reason, expected);
    }
}

} // namespace
} // namespace modgate
