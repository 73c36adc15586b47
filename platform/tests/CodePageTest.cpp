/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, including all 256
 * byte values and a character that the code page lacks.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)), all);
}

TEST(CodePage, MapsTheWindowsCharacters) {
    EXPECT_EQ(utf8FromCp1252("\x80"), "\u20ac");
    EXPECT_EQ(utf8FromCp1252("\xe9t\xe9"), "\u00e9t\u00e9");
    EXPECT_EQ(cp1252FromUtf8("\u201chi\u201d"), "\x93hi\x94");
    EXPECT_EQ(cp1252FromUtf8("\u4e2d"), "?");
}
