/*
 * Checks how the launcher's settings are kept as plain lines addressed by position. Loading pads a
 * short file to eight lines and keeps the surplus of a long one; saving joins the lines with CRLF
 * and puts no break after the last. A failed save changes neither the record nor the file.
 */
#include "core/SettingsRecord.h"

#include "platform/Error.h"
#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace modgate {
namespace {

TEST(SettingsRecord, FreshRecordSavesSevenLineBreaks) {
    platform::test::TempFolder folder;
    SettingsRecord record;
    EXPECT_FALSE(record.loadIfExists());
    EXPECT_EQ(record.lines(), std::vector<std::string>(8));
    record.save();
    // Eight empty lines need seven breaks between them.
    EXPECT_EQ(folder.read("settings.ini"), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(SettingsRecord, ShortFileIsCompletedAndLongFileKept) {
    platform::test::TempFolder folder;
    // Two lines are padded to eight. Width is the seventh, so four empty lines precede 1024 and
    // one empty line follows it.
    folder.write("settings.ini", "D:\\hw2\\\nmorvane.big");
    SettingsRecord record;
    ASSERT_TRUE(record.loadIfExists());
    EXPECT_EQ(record.line(SettingsRecord::GameFolder), "D:\\hw2\\");
    EXPECT_EQ(record.line(SettingsRecord::LastUsedMod), "morvane.big");
    EXPECT_EQ(record.box(SettingsRecord::OverrideBigFile), std::nullopt);
    record.setLine(SettingsRecord::Width, "1024");
    record.save();
    EXPECT_EQ(folder.read("settings.ini"), "D:\\hw2\\\r\nmorvane.big\r\n\r\n\r\n\r\n\r\n1024\r\n");

    // A lone CR ends a line just like LF or CRLF, so "a\rb" is two lines and the file has ten.
    folder.write("settings.ini", "a\rb\r\n1\r\n0\r\nx\r\n\r\n\r\n\r\nninth\r\ntenth\r\n");
    ASSERT_TRUE(record.loadIfExists());
    EXPECT_EQ(record.lines().size(), 10u);
    // A box is true for "1" and false for "0"; other text, or an empty line as above, is nullopt.
    EXPECT_EQ(record.box(SettingsRecord::OverrideBigFile), true);
    EXPECT_EQ(record.box(SettingsRecord::NoMovies), false);
    EXPECT_EQ(record.box(SettingsRecord::HardwareCursor), std::nullopt);
    record.save();
    EXPECT_EQ(folder.read("settings.ini"), "a\r\nb\r\n1\r\n0\r\nx\r\n\r\n\r\n\r\nninth\r\ntenth");
}

TEST(SettingsRecord, ReadOnlyFileReportsAndKeepsTheRecord) {
    platform::test::TempFolder folder;
    const auto file = folder.write("settings.ini", "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    SettingsRecord record;
    record.setLine(SettingsRecord::GameFolder, "new");
    try {
        record.save();
        // Reached when save() returns normally; without it a missing error would pass unnoticed.
        FAIL() << "no error for a read-only settings file";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file settings.ini (" + (folder.path() / "settings.ini").string() +
                      "): the file is read-only.");
    }
    EXPECT_EQ(record.line(SettingsRecord::GameFolder), "new");
    EXPECT_EQ(folder.read("settings.ini"), "old");
}

} // namespace
} // namespace modgate
