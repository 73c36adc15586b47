/*
 * Checks which texts tryParseInt accepts as 32-bit whole numbers and what error parseInt throws
 * for others.
 */
#include "platform/Error.h"
#include "platform/WholeNumber.h"

#include <gtest/gtest.h>

using platform::parseInt;
using platform::tryParseInt;

TEST(WholeNumber, AcceptsTheOriginalForms) {
    // Leading spaces, a sign and leading zeros are allowed, and both ends of the range still fit.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},          {"50000", 50000},           {" 20000", 20000},           {"-7", -7},
        {"+12", 12},       {"007", 7},                 {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"   -3", -3},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(tryParseInt(text), value) << text;
}

TEST(WholeNumber, RefusesEverythingElse) {
    // A trailing space or leading tab is refused, as are the numbers one past each end; the
    // longest exceeds 64 bits too.
    for (const char* text : {"", " ", "-", "Value", "12 ", "1e3", "2147483648", "-2147483649", "0x10", "1,5",
                             "\t5", "99999999999999999999"})
        EXPECT_FALSE(tryParseInt(text)) << '"' << text << '"';
}

TEST(WholeNumber, MessageNamesTheText) {
    try {
        parseInt("abc");
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}
