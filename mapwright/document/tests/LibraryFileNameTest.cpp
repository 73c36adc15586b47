#include "LibraryFileName.h"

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

} // namespace
} // namespace mapwright
