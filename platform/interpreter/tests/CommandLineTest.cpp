/*
 * Table-driven checks of three parsing steps: splitting an argument string into arguments,
 * separating a command's name from what follows it, and cutting a line into commands with their
 * redirections and connectors. The tables print the failing input next to the mismatch, so one bad
 * row can be told from the others.
 */
#include "platform/interpreter/CommandLine.h"

#include <gtest/gtest.h>

using namespace platform::wincmd;

namespace {

TEST(WindowsArguments, SplitLikeTheWindowsCRuntime) {
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    // Backslashes are special only in front of a quote: a pair gives one backslash, and an odd one
    // left over makes the quote literal. The pair in a\\b therefore stays as it is, while \\\"c
    // gives \"c.
    const Case cases[] = {
        {"", {}},
        {"  -mod  a.big\t-nomovies ", {"-mod", "a.big", "-nomovies"}},
        {"-mod \"my mod.big\"", {"-mod", "my mod.big"}},
        {"\"C:\\my games\\\" next", {"C:\\my games\" next"}},   // \" is an escaped quote
        {"\"C:\\my games\\\\\" next", {"C:\\my games\\", "next"}}, // \\" is a backslash, then the quote
        {"a\\\\b \\\\\\\"c", {"a\\\\b", "\\\"c"}},
        {"\"say \"\"hi\"\"\" x", {"say \"hi\"", "x"}},
        {"\"\"", {""}},
        {"50%.big a&b", {"50%.big", "a&b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsArguments(c.line), c.arguments) << c.line;
}

TEST(SplitCommandName, SeparatesNamesTheWayTheInterpreterDoes) {
    struct Case {
        const char* text;
        const char* name;
        const char* rest;
    };
    // The rest keeps its leading blank or separator, because the split only ends the name and
    // drops nothing after it. "echoes" guards against matching "echo" as a prefix.
    const Case cases[] = {
        {"  @cd /d C:\\x", "cd", " /d C:\\x"},
        {"cd..", "cd", ".."},
        {"cd\\games", "cd", "\\games"},
        {"echo.", "echo", "."},
        {"dir/b", "dir", "/b"},
        {"\"my tool\" -x", "my tool", " -x"},
        {"echoes", "echoes", ""},
    };
    for (const Case& c : cases) {
        const CommandName command = splitCommandName(c.text);
        EXPECT_EQ(command.name, c.name) << c.text;
        EXPECT_EQ(command.rest, c.rest) << c.text;
    }
}

TEST(SplitLine, RedirectionTargetsAndRemarks) {
    const auto commands = splitLine("dir *.big /b 2>\"err file.txt\" >>list.txt & rem a > b & c");
    ASSERT_EQ(commands.size(), 2u);
    // Three blanks are left at the end: the ones before 2>, between the two redirections and
    // before the &.
    EXPECT_EQ(commands[0].text, "dir *.big /b   ");
    ASSERT_EQ(commands[0].redirections.size(), 2u);
    EXPECT_EQ(commands[0].redirections[0].handle, 2);
    EXPECT_EQ(commands[0].redirections[0].target, "err file.txt");
    EXPECT_EQ(commands[0].redirections[1].kind, Redirection::Kind::Append);
    EXPECT_EQ(commands[0].redirections[1].target, "list.txt");
    EXPECT_EQ(commands[0].next, Connector::Always);
    // A remark keeps the rest of the line, separators and signs included.
    EXPECT_EQ(commands[1].text, " rem a > b & c");
    EXPECT_TRUE(commands[1].redirections.empty());
}

} // namespace
