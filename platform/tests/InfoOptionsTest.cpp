/*
 * Checks the answers to --help and --version that a program gives before it starts. A status means
 * that the program should end with it; no status lets it start, with nothing printed. The helper
 * answer runs each command line against string streams, so that both outputs can be compared.
 */
#include "platform/InfoOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

const platform::ProgramInfo info{"tool", "1.2.3", "Usage: tool [--help | --version]\n"};

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome answer(std::vector<const char*> arguments) {
    // The program's path takes the first place, as in argv. The expected texts say "tool" because
    // the name comes from info.
    arguments.insert(arguments.begin(), "/usr/bin/tool");
    std::ostringstream out;
    std::ostringstream err;
    const auto status =
        platform::answerInfoOptions(static_cast<int>(arguments.size()), arguments.data(), info, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(InfoOptions, HelpAndVersionAnswerOnStandardOutput) {
    const Outcome help = answer({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, "Usage: tool [--help | --version]\n");
    EXPECT_EQ(help.err, "");

    const Outcome version = answer({"-platform", "offscreen", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tool 1.2.3\n");
    EXPECT_EQ(version.err, "");
}

TEST(InfoOptions, UnknownDoubleDashOptionIsRefusedWithTheUsage) {
    // The misspelt option comes first and decides the outcome: the --help after it is not
    // answered.
    const Outcome outcome = answer({"--verison", "--help"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tool: unknown option '--verison'\nUsage: tool [--help | --version]\n");
}

TEST(InfoOptions, OtherArgumentsLetTheProgramStart) {
    // A "--" ends the options, so the --help behind it is an ordinary argument, and words with a
    // single dash are left to the program.
    for (const auto& arguments : std::vector<std::vector<const char*>>{
             {}, {"-platform", "offscreen"}, {"level.level"}, {"--", "--help"}, {"-", "-help"}}) {
        const Outcome outcome = answer(arguments);
        EXPECT_EQ(outcome.status, std::nullopt) << arguments.size();
        EXPECT_EQ(outcome.out + outcome.err, "");
    }
}
