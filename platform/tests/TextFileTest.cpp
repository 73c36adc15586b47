#include "TempFolder.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace platform;

TEST(TextFile, SplitsAtEveryLineEnd) {
    using Lines = std::vector<std::string>;
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(splitLines(text), lines) << text;
}

TEST(TextFile, JoinsWithCrLf) {
    EXPECT_EQ(joinLines({"a", "b"}, FinalBreak::Yes), "a\r\nb\r\n");
    EXPECT_EQ(joinLines({"a", "b"}, FinalBreak::No), "a\r\nb");
    EXPECT_EQ(joinLines({}, FinalBreak::Yes), "");
    EXPECT_EQ(joinLines({""}, FinalBreak::Yes), "\r\n");
}

TEST(TextFile, WriteReplacesWholeAndKeepsBytes) {
    test::TempFolder temp;
    const std::string bytes("x=\x80\xff\r\nend", 9);
    writeFile("sub\\..\\out.txt", "old old old");
    writeFile("out.txt", bytes);
    EXPECT_EQ(temp.read("out.txt"), bytes);
    EXPECT_EQ(readFile("OUT.TXT"), bytes);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
    test::TempFolder temp;
    temp.write("locked.ini", "keep");
    std::filesystem::permissions(temp.path() / "locked.ini", std::filesystem::perms::owner_read);

    struct Case {
        const char* path;
        const char* message;
    };
    for (const Case& c : {Case{"locked.ini", "Cannot create file locked.ini"},
                          Case{"missing\\out.txt", "Cannot create file missing\\out.txt"},
                          Case{"Q:\\unmapped\\x.txt", "Cannot create file Q:\\unmapped\\x.txt"}}) {
        try {
            writeFile(c.path, "new");
            ADD_FAILURE() << c.path << " was written";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(temp.read("locked.ini"), "keep");
}

TEST(TextFile, ReadingAMissingFileFails) {
    test::TempFolder temp;
    EXPECT_THROW(readFile("nothing.txt"), Error);
}
