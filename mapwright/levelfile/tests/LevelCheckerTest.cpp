/*
 * Puts option values through LevelChecker::startDistanceOf and checks the distance returned
 * together with the problems it appends. A number is taken and adds no problem; any other value
 * that is present falls back to the default and adds one warning that quotes it.
 */
#include "levelfile/LevelChecker.h"

#include "levelfile/LevelCheck.h"

#include "document/OptionStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mapwright {
namespace {

// The option "Start Distance" is read as the game's Lua reads a number; any
// other value keeps the default and says so.
TEST(LevelChecker, TakesTheStartDistanceFromTheOptionWhenItIsANumber) {
    struct Case {
        std::optional<std::string> value;
        double distance;
        bool warned;
    };
    const std::vector<Case> cases{
        {std::nullopt, LevelCheck::kStartDistance, false},
        {"50000", 50000, false},
        {" 7000 ", 7000, false},
        {"1e4", 10000, false},
        {"abc", LevelCheck::kStartDistance, true},
        {"0x10", LevelCheck::kStartDistance, true},
        {"", LevelCheck::kStartDistance, true},
    };
    for (const auto& c : cases) {
        OptionStore options;
        // An absent option and an empty one are different cases: nullopt leaves the store without
        // the line and stays quiet, while "" appends the name with nothing after the "=" and is
        // warned about.
        if (c.value)
            options.append(std::string(LevelCheck::kStartDistanceOption) + "=" + *c.value);
        std::vector<Problem> problems;
        const std::string what = c.value.value_or("(none)");
        EXPECT_EQ(LevelChecker::startDistanceOf(options, problems), c.distance) << what;
        if (!c.warned) {
            EXPECT_TRUE(problems.empty()) << what;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << what;
        EXPECT_EQ(problems[0].severity, Problem::Severity::Warning);
        EXPECT_EQ(problems[0].message, "the option \"Start Distance\" is \"" + *c.value +
                                           "\", not a number; start points are held 5000 units apart");
        EXPECT_EQ(problems[0].line, 0u);
        EXPECT_TRUE(problems[0].rows.empty());
    }
}

} // namespace
} // namespace mapwright
