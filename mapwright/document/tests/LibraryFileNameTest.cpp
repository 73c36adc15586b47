#include "document/LibraryFileName.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace mapwright {
namespace {

TEST(LibraryFileName, KeepsEveryNameAFileCanHold) {
    EXPECT_EQ(libraryFileName("temp_file", ".obx"), "temp_file.obx");
    EXPECT_EQ(libraryFileName("", ".obx"), ".obx");
    EXPECT_EQ(libraryFileName("..", ".ini"), "...ini");
    EXPECT_EQ(libraryFileName("caf\xE9 field", ".txt"), "caf\xE9 field.txt");
}

TEST(LibraryFileName, RefusesNamesThatLeaveTheFolderOrNoFileCanHold) {
    for (const std::string& name : std::initializer_list<std::string>{"..\\x", "a/b", "C:x", "a\"b", "a*",
                                                                      "what?", "a|b", "<a>", "a\nb"}) {
        try {
            libraryFileName(name, ".obx");
            ADD_FAILURE() << "accepted " << name;
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()), "'" + name + "' cannot be used as a file name");
        }
    }
    EXPECT_THROW(libraryFileName(std::string("a\0b", 3), ".obx"), platform::Error);
}

TEST(LibraryFileName, RefusesNamesWindowsKeepsForDevicesOrWouldShorten) {
    struct Case {
        std::string name, extension;
    };
    const Case refused[] = {
        {"CON", ".obx"},  {"con", ".txt"},  {"Prn", ".ini"},   {"AUX", ".obx"},     {"nul", ""},
        {"COM1", ".obx"}, {"com9", ".txt"}, {"LPT1", ".ini"},  {"lpt9", ".obx"},    {"CON.backup", ".obx"},
        {"NUL ", ".txt"}, {"   ", ".obx"},  {" ", ""},         {"star.", ""},       {"star ", ""},
        {"..", ""},       {"COM\xB9", ".txt"},
    };
    for (const Case& c : refused) {
        try {
            libraryFileName(c.name, c.extension);
            ADD_FAILURE() << "accepted " << c.name << c.extension;
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()), "'" + c.name + "' cannot be used as a file name");
        }
    }
    // Names that only begin like a device, and dots or blanks inside, are files like any other.
    for (const Case& c : std::initializer_list<Case>{{"CONSOLE", ".obx"}, {"COM10", ".txt"}, {"COM0", ".obx"},
                                                     {"xcon", ".ini"}, {"a. b", ".obx"}, {"star.", ".txt"},
                                                     {"rock ", ".obx"}, {"LPT", ".ini"}})
        EXPECT_EQ(libraryFileName(c.name, c.extension), c.name + c.extension);
}

// A file name holds 255 characters on Windows and 255 bytes on the host: a
// longer name is refused with why, before any file is tried.
TEST(LibraryFileName, RefusesNamesTooLongForAFile) {
    EXPECT_EQ(libraryFileName(std::string(251, 's'), ".txt"), std::string(251, 's') + ".txt");
    for (const std::string& name : {std::string(252, 's'), std::string(300, 's'), std::string(130, '\xE9')}) {
        try {
            libraryFileName(name, ".txt");
            ADD_FAILURE() << "accepted " << name.size();
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + name + "' is too long for a file name: with \".txt\" it may have 255 characters");
        }
    }
}

} // namespace
} // namespace mapwright
