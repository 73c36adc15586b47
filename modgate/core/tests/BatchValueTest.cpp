#include "BatchValue.h"

#include <gtest/gtest.h>

namespace modgate {
namespace {

struct Case {
    const char* value;
    BatchPlace place;
    const char* written;
};

TEST(BatchValue, WritesValuesSoTheInterpreterTakesThemLiterally) {
    const Case cases[] = {
        {"C:\\games\\Homeworld2\\data", BatchPlace::Bare, "C:\\games\\Homeworld2\\data"},
        {"", BatchPlace::Bare, ""},
        {"morvane.big", BatchPlace::Bare, "morvane.big"},
        {"my mod.big", BatchPlace::Bare, "\"my mod.big\""},
        {"C:\\Program Files\\Sierra\\Homeworld2\\data", BatchPlace::Bare,
         "\"C:\\Program Files\\Sierra\\Homeworld2\\data\""},
        {"a&b.big", BatchPlace::Bare, "\"a&b.big\""},
        {"50%.big", BatchPlace::Bare, "50%%.big"},
        {"%PATH%", BatchPlace::Bare, "%%PATH%%"},
        {"50% off.big", BatchPlace::Bare, "\"50%% off.big\""},
        {"a|b", BatchPlace::Bare, "\"a|b\""},
        {"a<b", BatchPlace::Bare, "\"a<b\""},
        {"a>b", BatchPlace::Bare, "\"a>b\""},
        {"a^b", BatchPlace::Bare, "\"a^b\""},
        {"x (86)", BatchPlace::Bare, "\"x (86)\""},
        {"(", BatchPlace::Bare, "\"(\""},
        {")", BatchPlace::Bare, "\")\""},
        {"1024", BatchPlace::Bare, "1024"},
        {"-windowed,!;=", BatchPlace::Bare, "-windowed,!;="},
        // A double quote must not end the quoting: doubled, and the value quoted.
        {"q\"&start x&\".big", BatchPlace::Bare, "\"q\"\"&start x&\"\".big\""},
        {"a\"b", BatchPlace::Bare, "\"a\"\"b\""},
        {"C:\\x\"&y", BatchPlace::InsideQuotes, "C:\\x\"\"&y"},
        // Inside the fixed quotes of a line only the percent signs need care.
        {"C:\\My Games\\launcher", BatchPlace::InsideQuotes, "C:\\My Games\\launcher"},
        {"C:\\a&b\\100%", BatchPlace::InsideQuotes, "C:\\a&b\\100%%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchValue(c.value, c.place), c.written) << c.value;
}

} // namespace
} // namespace modgate
