#include "core/BatchValue.h"

#include "platform/Error.h"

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
        {"caf\xE9 \x80.big", BatchPlace::Bare, "\"caf\xE9 \x80.big\""},
        {"tab\tname.big", BatchPlace::Bare, "\"tab\tname.big\""},
        // A program reads \" as a quote: the backslashes before the closing quote are doubled.
        {"a b\\", BatchPlace::ProgramArgument, "\"a b\\\\\""},
        {"a b\\\\", BatchPlace::ProgramArgument, "\"a b\\\\\\\\\""},
        {"a\\b c", BatchPlace::ProgramArgument, "\"a\\b c\""},
        {"mod\\", BatchPlace::ProgramArgument, "mod\\"},
        {"C:\\My Games\\", BatchPlace::Bare, "\"C:\\My Games\\\""},
        // Inside the fixed quotes of a line only the percent signs need care.
        {"C:\\My Games\\launcher", BatchPlace::InsideQuotes, "C:\\My Games\\launcher"},
        {"C:\\a&b\\100%", BatchPlace::InsideQuotes, "C:\\a&b\\100%%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchValue(c.value, c.place), c.written) << c.value;
}

TEST(BatchValue, RefusesWhatNoBatchLineCanCarry) {
    struct Refused {
        std::string value;
        const char* message;
    };
    const Refused cases[] = {
        {"D:\\q\"x\\", "Cannot use the game folder D:\\q\"x\\ in a batch file: it holds a double quote."},
        {"q\"&start x&\".big", "Cannot use the game folder q\"&start x&\".big in a batch file: it holds a double quote."},
        {"D:\\a\nb\\", "Cannot use the game folder D:\\a?b\\ in a batch file: it holds a line break."},
        {"D:\\a\rb\\", "Cannot use the game folder D:\\a?b\\ in a batch file: it holds a line break."},
        {std::string("D:\\a\0b", 6), "Cannot use the game folder D:\\a?b in a batch file: it holds a NUL character."},
        {"D:\\\x81\\",
         "Cannot use the game folder D:\\\x81\\ in a batch file: it holds a character that has no Windows-1252 form."},
        {"\x9D", "Cannot use the game folder \x9D in a batch file: it holds a character that has no Windows-1252 form."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(batchValueTrouble(c.value));
        try {
            requireBatchValue("the game folder", c.value);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_THROW(batchValue(c.value), platform::Error);
        EXPECT_THROW(batchValue(c.value, BatchPlace::InsideQuotes), platform::Error);
    }
    // Every other byte of the code page is carried.
    for (int b = 1; b < 256; ++b) {
        const std::string value(1, static_cast<char>(b));
        const bool refused = b == '"' || b == '\r' || b == '\n' || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
                             b == 0x9D;
        EXPECT_EQ(batchValueTrouble(value).has_value(), refused) << b;
    }
}

} // namespace
} // namespace modgate
