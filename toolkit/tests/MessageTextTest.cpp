#include "toolkit/MessageText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace toolkit {
namespace {

std::size_t longestLine(const std::string& text) {
    std::istringstream lines(text);
    std::size_t longest = 0;
    for (std::string line; std::getline(lines, line);)
        longest = std::max(longest, line.size());
    return longest;
}

TEST(MessageText, CutsALongQuotedValueAndKeepsTheRest) {
    const MessageText fit;
    // 122 KB pasted into a number edit.
    const std::string pasted(122 * 1024, '7');
    const std::string shown = fit.fit("'" + pasted + "' is not a valid integer value");
    EXPECT_EQ(shown.substr(0, 1), "'");
    EXPECT_EQ(shown.substr(shown.size() - 30), "' is not a valid integer value");
    EXPECT_EQ(shown.substr(0, 120), "'" + std::string(119, '7'));
    EXPECT_NE(shown.find("\n" + std::string(81, '7') + "\x85'"), std::string::npos);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '7'), 200);
    EXPECT_LE(longestLine(shown), 120u);

    // Short values and messages without quotes stay as they are.
    for (const std::string& message : {std::string("'12a' is not a valid integer value"),
                                       std::string("Cannot create file tempaxis.bmp"),
                                       std::string("Can't read 'a'"), std::string("'" + std::string(200, 'x') + "'")})
        EXPECT_EQ((MessageText{1000, 2000, 1000}.fit(message)), message);
}

TEST(MessageText, HoldsEveryMessageToAReadableSize) {
    const MessageText fit;
    const std::string path(5000, 'p');
    const std::string shown = fit.fit("Cannot create file " + path);
    EXPECT_EQ(shown.size(), 2000u + 1 + 2000 / 120); // the text, its ellipsis, the breaks
    EXPECT_EQ(shown.back(), '\x85');
    EXPECT_LE(longestLine(shown), 120u);
    // A quote that opens but never closes is cut by the total alone.
    EXPECT_LE(fit.fit("'" + path).size(), 2020u);
}

TEST(MessageText, FitsHostTextByCharacters) {
    const MessageText fit;
    // A character beyond one byte counts once, and is never split.
    const std::u32string name(3000, U'\u65e5');
    const std::u32string shown = fit.fit(U"'" + name + U"' cannot be used");
    EXPECT_EQ(shown.substr(shown.size() - 17), U"\u2026' cannot be used");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), U'\u65e5'), 200);
    EXPECT_EQ(fit.fit(std::u32string(U"Cannot read '\u65e5'")), U"Cannot read '\u65e5'");
    const std::u32string path = fit.fit(U"Cannot create file " + name);
    EXPECT_EQ(path.size(), 2000u + 1 + 2000 / 120);
    EXPECT_EQ(path.back(), U'\u2026');
}

// Lines break between words, and a path too long for a line after its
// separators, never in the middle of a name when anything better fits.
TEST(MessageText, BreaksBetweenWordsAndAfterSeparators) {
    const MessageText fit{200, 2000, 40};
    struct Case {
        std::string message;
        std::string shown;
    };
    const Case cases[] = {
        {"Cannot create file C:\\games\\Homeworld2\\Data\\x.level",
         "Cannot create file\nC:\\games\\Homeworld2\\Data\\x.level"},
        {"Cannot create file /home/map/maker/levels/morvane/a_long_name.level",
         "Cannot create file\n/home/map/maker/levels/morvane/\na_long_name.level"},
        {"one two three four five six seven eight nine ten",
         "one two three four five six seven eight\nnine ten"},
        {std::string(50, 'w'), std::string(40, 'w') + "\n" + std::string(10, 'w')},
        {"short\r\nlines stay", "short\r\nlines stay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit.fit(c.message), c.shown) << c.message;
    EXPECT_EQ((MessageText{200, 2000, 30}.fit(
                  std::u32string(U"Cannot read /h\u00f6me/\u65e5\u672c/caf\u00e9 \u2713 \u661f.level"))),
              U"Cannot read /h\u00f6me/\u65e5\u672c/caf\u00e9 \u2713\n\u661f.level");
}

} // namespace
} // namespace toolkit
