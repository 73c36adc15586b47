#include "document/NameValueList.h"
#include "document/OptionStore.h"

#include <gtest/gtest.h>

namespace mapwright {
namespace {

TEST(NameValueList, SplitsAtTheFirstEqualsSign) {
    struct Case {
        std::string row, name, value;
    };
    for (const Case& c : std::vector<Case>{
             {"FileName=TempMap", "FileName", "TempMap"},
             {"a=b=c", "a", "b=c"},
             {"=value", "", "value"},
             {"no equals sign", "", "no equals sign"},
             {"", "", ""},
         }) {
        EXPECT_EQ(NameValueList::nameOf(c.row), c.name) << c.row;
        EXPECT_EQ(NameValueList::valueOf(c.row), c.value) << c.row;
    }
}

TEST(NameValueList, LookupIgnoresCaseTakesTheFirstAndNeverFindsRowsWithoutEquals) {
    NameValueList list({"level size", "LEVEL SIZE=111", "Level Size=222", "=333"});
    EXPECT_EQ(list.find("Level Size"), 1u);
    EXPECT_EQ(list.lookup("level size"), "111");
    EXPECT_FALSE(list.lookup("missing"));
    EXPECT_EQ(list.find(""), 3u) << "an empty name before \"=\" is still a name";
    EXPECT_FALSE(NameValueList({"level size"}).find("level size"));
}

TEST(NameValueList, EditsRebuildTheRowText) {
    NameValueList list({"a=1", "plain"});
    list.setValue(0, "x=y");
    list.setName(1, "key");
    EXPECT_EQ(list.rows(), (std::vector<std::string>{"a=x=y", "key=plain"}));
    EXPECT_TRUE(list.setValue("A", "2"));
    EXPECT_FALSE(list.setValue("b", "2"));
    EXPECT_EQ(list.row(0), "a=2");
}

TEST(OptionStore, StartsWithTheElevenDefaultsAndReadsMissingOptionsAsValue) {
    const OptionStore store;
    EXPECT_EQ(store.rows(), (std::vector<std::string>{
                                "Hw2 Morvane Dir.=D:\\homeworld2\\",
                                "FileName=TempMap",
                                "Description=Kx9generator",
                                "Players=2",
                                "Background=m04",
                                "Music=",
                                "Level Size=50000",
                                "FogSetActive=0",
                                "GlareIntensity=0",
                                "LevelShadowColour=0, 0, 0, 1",
                                "CameraDistances=61000, 120000",
                            }));
    EXPECT_EQ(store.lookup("camerADistances"), "61000, 120000");
    EXPECT_EQ(store.lookup("Music"), "");
    EXPECT_EQ(store.lookup("Nothing"), "Value");
}

} // namespace
} // namespace mapwright
