// The folder edit's Windows-1252 rule: the bytes a control's text becomes,
// which characters a game folder may hold, and what is kept when one cannot.
#include "core/ControlText.h"
#include "core/Launcher.h"
#include "core/TypedFolder.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace modgate {
namespace {

namespace fs = std::filesystem;

TEST(ControlText, ACharacterWithoutAWindows1252FormBecomesAByteNoBatchTakes) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"C:\\games\\Homeworld2\\", "C:\\games\\Homeworld2\\"},
        {u"C:\\Spiele\\Größe\\", "C:\\Spiele\\Gr\xF6\xDF" "e\\"},
        {u"\u20AC\u0152\u017E\u0178", "\x80\x8C\x9E\x9F"},   // the code page's own letters at 0x80 to 0x9F
        {u"\u0081", "\x81"},                                 // one of the five it leaves undefined, as itself
        {u"\u0080", "\x81"},                                 // a Unicode control, not the euro at 0x80
        {u"日本", "\x81\x81"},
        {u"C:\\\U0001F680\\", "C:\\\x81\\"},                 // a pair is one character
        {u"a\xD800" u"b", "a?b"},                            // half a character
        {u"\xDC00\xD800\xDC00", "?\x81"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchBytes(c.text), c.bytes) << testing::PrintToString(c.text);
}

TEST(ControlText, EveryByteComesBackFromTheControl) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(batchBytes(utf16FromCp1252(byte)), byte) << b;
    }
    EXPECT_EQ(utf16FromCp1252("\x80 \x81 \xE9 \x9F"), u"\u20AC \u0081 \u00E9 \u0178");
}

TEST(TypedFolder, TheReasonNamesTheCharacterAndTheFolderKept) {
    EXPECT_EQ(TypedFolder(u"C:\\games\\日本\\").unusableReason("C:\\games\\Homeworld2\\"),
              u"The game folder C:\\games\\日本\\ cannot be used: \"日\" has no Windows-1252 form, which the game "
              u"and its batch files need. The folder kept is C:\\games\\Homeworld2\\.");
    EXPECT_EQ(TypedFolder(u"C:\\Игры\\").unusableReason(""),
              u"The game folder C:\\Игры\\ cannot be used: \"И\" has no Windows-1252 form, which the game and its "
              u"batch files need. No folder is kept.");
}

TEST(TypedFolder, OnlyCharactersWithAWindows1252FormAreUsable) {
    struct Case {
        std::u16string typed;
        std::u16string named;   // empty: usable
    };
    const Case cases[] = {
        {u"C:\\Jeux\\Élan €\\", u""},
        {u"", u""},
        {u"C:\\\u0081\\", u""},   // has its byte; the batch writer refuses that byte by name
        {u"C:\\\u0080\\", u"\u0080"},
        {u"C:\\ok\\日\\本\\", u"日"},
        {u"C:\\\U0001F680\\\u0100", u"\U0001F680"},   // named whole
        {u"C:\\\xDC00\xD800", u"\xDC00"},
        {u"C:\\x\xD800", u"\xD800"},                 // a half at the end, alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.typed));
        const TypedFolder folder(c.typed);
        EXPECT_EQ(folder.usable(), c.named.empty());
        const auto reason = folder.unusableReason("C:\\Jeux\\\xC9lan\\");
        ASSERT_EQ(reason.has_value(), !c.named.empty());
        if (reason) {
            EXPECT_NE(reason->find(u": \"" + c.named + u"\" has no Windows-1252 form"), std::u16string::npos);
            EXPECT_TRUE(reason->ends_with(u" The folder kept is C:\\Jeux\\Élan\\.")) << "shown as the edit shows it";
        }
    }
}

TEST(TypedFolder, AnUnusableFolderIsNeverKept) {
    platform::test::TempFolder folder;
    test::FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    launcher.storeFolder(TypedFolder(u"C:\\Jeux\\Élan\\"), "C:\\before\\");
    EXPECT_EQ(launcher.settings().line(SettingsRecord::GameFolder), "C:\\Jeux\\\xC9lan\\");
    // Typed on from there: the folder applied before the typing is kept, not the half-typed text.
    launcher.storeFolder(TypedFolder(u"C:\\games\\"), "C:\\before\\");
    launcher.storeFolder(TypedFolder(u"C:\\games\\日本\\"), "C:\\before\\");
    EXPECT_EQ(launcher.settings().line(SettingsRecord::GameFolder), "C:\\before\\");
    launcher.storeFolder(TypedFolder(u""), "C:\\before\\");
    EXPECT_EQ(launcher.settings().line(SettingsRecord::GameFolder), "");
}

TEST(TypedFolder, ChecksAndBatchesSeeItAbsoluteWhereTheWorkingFolderHasAName) {
    platform::test::TempFolder folder;
    const fs::path drive = folder.mapDrive('c', "drive_c");
    fs::create_directories(drive / "games/tools");
    fs::create_directories(drive / "日本");
    fs::current_path(drive / "games/tools");
    EXPECT_EQ(TypedFolder(u"..\\hw2\\").absolute(), "C:\\games\\hw2\\");
    EXPECT_EQ(TypedFolder(u"C:\\Jeux\\..\\日\\").absolute(), "C:\\\x81\\");
    EXPECT_EQ(TypedFolder(u"..\\hw2\\").bytes(), "..\\hw2\\");

    fs::current_path(drive / "日本");
    EXPECT_EQ(TypedFolder(u"..\\hw2\\").absolute(), "..\\hw2\\") << "left as typed, for each batch to refuse";
    EXPECT_EQ(TypedFolder(u"C:\\hw2\\").absolute(), "C:\\hw2\\");
}

} // namespace
} // namespace modgate
