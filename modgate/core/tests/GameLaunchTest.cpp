/*
 * Checks how a launch turns a trigger, a mod name and the options into a command line, then into a
 * batch, then into an interpreter run. launchLine and launchBatch are compared as exact text. The
 * two launch functions run against FakeInterpreter, which keeps the batch as it was on disk at the
 * moment of the run. The cases also fix where the triggers differ and that a value the batch
 * cannot hold stops the launch before anything is written.
 */
#include "core/GameLaunch.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace modgate {
namespace {

using test::FakeInterpreter;

// A fresh LaunchOptions has both of these on, as the "defaults" row shows, so they are switched
// off to get a line with no switches.
LaunchOptions none() {
    LaunchOptions options;
    options.noMovies = false;
    options.hardwareCursor = false;
    return options;
}

struct LineCase {
    const char* name;
    LaunchTrigger trigger;
    std::string mod;
    LaunchOptions options;
    std::string line;
};

TEST(GameLaunch, LaunchLineTable) {
    // Each call starts from a new none(), so no row sees what another row changed.
    auto with = [](auto change) {
        LaunchOptions options = none();
        change(options);
        return options;
    };
    const auto dbl = LaunchTrigger::DoubleClick;
    const auto run = LaunchTrigger::RunButton;
    // Switches come in a fixed order: -mod, -overridebigfile, -nomovies, -hardwarecursor, the
    // resolution, then the ticked parameters. The resolution appears only when both edits are
    // filled. A value with a blank or an ampersand is quoted, because the interpreter would split
    // the line there, and a percent sign is doubled, because a single one starts a variable in a
    // batch: 50%.big becomes 50%%.big. Override drops -mod for the Run button only.
    const LineCase cases[] = {
        {"nothing ticked", dbl, "morvane.big", none(), "start Homeworld2.exe -mod morvane.big"},
        {"defaults", dbl, "morvane.big", LaunchOptions{},
         "start Homeworld2.exe -mod morvane.big -nomovies -hardwarecursor"},
        {"override on a double click keeps the mod", dbl, "morvane.big",
         with([](LaunchOptions& o) { o.overrideBigFile = o.noMovies = true; }),
         "start Homeworld2.exe -mod morvane.big -overridebigfile -nomovies"},
        {"override from the Run button drops the mod", run, "morvane.big",
         with([](LaunchOptions& o) { o.overrideBigFile = o.hardwareCursor = true; }),
         "start Homeworld2.exe -overridebigfile -hardwarecursor"},
        {"Run button without override", run, "morvane.big", none(), "start Homeworld2.exe -mod morvane.big"},
        {"Run button with nothing to launch", run, "", none(), "start Homeworld2.exe -mod "},
        {"both resolution edits", dbl, "m.big",
         with([](LaunchOptions& o) { o.width = "1024"; o.height = "768"; }),
         "start Homeworld2.exe -mod m.big -w 1024 -h 768"},
        {"only the width", dbl, "m.big", with([](LaunchOptions& o) { o.width = "1024"; }),
         "start Homeworld2.exe -mod m.big"},
        {"only the height", dbl, "m.big", with([](LaunchOptions& o) { o.height = "768"; }),
         "start Homeworld2.exe -mod m.big"},
        {"typed resolution with odd text", dbl, "m.big",
         with([](LaunchOptions& o) { o.width = "10 24"; o.height = "7%"; }),
         "start Homeworld2.exe -mod m.big -w \"10 24\" -h 7%%"},
        {"first and third parameter after the resolution", dbl, "m.big",
         with([](LaunchOptions& o) {
             o.hardwareCursor = true;
             o.width = "800";
             o.height = "600";
             // Ticked parameters are added as they stand, each after one blank. Quoting them would
             // turn "-luatrace -debug" into a single argument, and an empty one leaves just its
             // blank.
             o.tickedParameters = {"-windowed", "-luatrace -debug"};
         }),
         "start Homeworld2.exe -mod m.big -hardwarecursor -w 800 -h 600 -windowed -luatrace -debug"},
        {"an empty parameter adds one blank", dbl, "m.big",
         with([](LaunchOptions& o) { o.tickedParameters = {""}; }), "start Homeworld2.exe -mod m.big "},
        {"mod name with a blank", dbl, "my mod.big", none(), "start Homeworld2.exe -mod \"my mod.big\""},
        {"mod name with an ampersand", dbl, "a&b.big", none(), "start Homeworld2.exe -mod \"a&b.big\""},
        {"mod name with a percent sign", run, "50%.big", none(), "start Homeworld2.exe -mod 50%%.big"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(launchLine(c.trigger, c.mod, c.options), c.line) << c.name;
}

TEST(GameLaunch, RunButtonPrefersTheSelectedEntry) {
    // An entry that is selected wins even though the label names another mod; the label counts
    // only when there is no selection.
    EXPECT_EQ(runButtonMod(std::string("selected.big"), "label.big"), "selected.big");
    EXPECT_EQ(runButtonMod(std::nullopt, "label.big"), "label.big");
}

TEST(GameLaunch, BatchBytes) {
    EXPECT_EQ(launchBatch("C:\\games\\Homeworld2\\", "start Homeworld2.exe -mod m.big"),
              "cd /d C:\\games\\Homeworld2\\bin\\release\\\r\nstart Homeworld2.exe -mod m.big");
    // Quotes do not stop the interpreter from expanding percent signs, so 100% is doubled inside
    // them too.
    EXPECT_EQ(launchBatch("C:\\Sierra (x86)\\100%\\", "x"), "cd /d \"C:\\Sierra (x86)\\100%%\\bin\\release\\\"\r\nx");
}

TEST(GameLaunch, DoubleClickWritesAndRunsEvenWithoutTheGame) {
    platform::test::TempFolder folder;
    FakeInterpreter interpreter;
    // A double click does not look for the program first: this folder does not exist and the batch
    // is still written and run.
    launchByDoubleClick(interpreter.runner(), "C:\\nowhere\\", "m.big", none());
    ASSERT_EQ(interpreter.runs.size(), 1u);
    // The batch name is passed in quotes; FakeInterpreter takes them off before it opens the file.
    EXPECT_EQ(interpreter.runs[0].arguments, (std::vector<std::string>{"/c", "\"hw2.bat\""}));
    EXPECT_EQ(interpreter.runs[0].batch, "cd /d C:\\nowhere\\bin\\release\\\r\nstart Homeworld2.exe -mod m.big");
}

TEST(GameLaunch, RunButtonNeedsTheGameProgram) {
    platform::test::TempFolder folder;
    // Makes C: lead to drive_c in the temp folder, where the program is put further down.
    folder.mapDrive('c', "drive_c");
    FakeInterpreter interpreter;
    // With the program absent the launch returns false before it writes, so no batch is left
    // either.
    EXPECT_FALSE(launchByRunButton(interpreter.runner(), "C:\\hw2\\", "m.big", none()));
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "hw2.bat"));

    folder.write("drive_c/hw2/bin/release/Homeworld2.exe", "");
    EXPECT_TRUE(launchByRunButton(interpreter.runner(), "C:\\hw2\\", "m.big", none()));
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].batch, "cd /d C:\\hw2\\bin\\release\\\r\nstart Homeworld2.exe -mod m.big");

    // Without an interpreter the batch is still written and the launcher goes on.
    interpreter.program.clear();
    // The result is true although nothing ran, so it tells that the program was there, not that
    // the interpreter started. The run count stays at the 1 from before, while the batch on disk
    // now names x.big.
    EXPECT_TRUE(launchByRunButton(interpreter.runner(), "C:\\hw2\\", "x.big", none()));
    EXPECT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(folder.read("hw2.bat"), "cd /d C:\\hw2\\bin\\release\\\r\nstart Homeworld2.exe -mod x.big");
}

// A value no batch line can carry is named and nothing is written or run.
TEST(GameLaunch, ValuesNoBatchCanCarryWriteNothing) {
    platform::test::TempFolder folder;
    folder.mapDrive('d', "drive_d");
    // The program exists in both folders, so the Run button gets past its check for it and the
    // refusal can only come from the value.
    folder.write("drive_d/q\"x/bin/release/Homeworld2.exe", "");
    folder.write("drive_d/hw2/bin/release/Homeworld2.exe", "");
    FakeInterpreter interpreter;
    // ADD_FAILURE notes a launch that went through and carries on, so the checks below still run.
    // They show after each refusal that the batch was neither run nor left on disk.
    auto expectRefused = [&](const std::function<void()>& launch, const std::string& message) {
        try {
            launch();
            ADD_FAILURE() << "launched";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_TRUE(interpreter.runs.empty());
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "hw2.bat"));
    };
    // A double quote is allowed in a Linux file name, but inside a quoted batch argument it would
    // end the quotes early.
    const std::string quoted = "Cannot use the game folder D:\\q\"x\\ in a batch file: it holds a double quote.";
    expectRefused([&] { launchByDoubleClick(interpreter.runner(), "D:\\q\"x\\", "m.big", none()); }, quoted);
    expectRefused([&] { launchByRunButton(interpreter.runner(), "D:\\q\"x\\", "m.big", none()); }, quoted);
    // Written as it is, the text after the break would become a batch line of its own and run as a
    // command. The message shows the break as a question mark so that it stays on one line.
    expectRefused([&] { launchByDoubleClick(interpreter.runner(), "D:\\hw2\\", "a\nstart evil", none()); },
                  "Cannot use the mod name a?start evil in a batch file: it holds a line break.");
    // Both edits have to be filled, since a lone height is left off the line. The width is fine,
    // so the message must name the height; a carriage return counts as a line break just like a
    // line feed.
    LaunchOptions typed = none();
    typed.width = "1024";
    typed.height = "7\r68";
    expectRefused([&] { launchByRunButton(interpreter.runner(), "D:\\hw2\\", "m.big", typed); },
                  "Cannot use the height 7?68 in a batch file: it holds a line break.");
}

} // namespace
} // namespace modgate
