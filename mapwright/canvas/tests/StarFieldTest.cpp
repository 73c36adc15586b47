#include "canvas/StarField.h"

#include "canvas/MapRaster.h"
#include "document/Log.h"
#include "generators/LocalTemplate.h"
#include "generators/ObjectIdCounter.h"

#include "platform/Error.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace mapwright;

namespace {

constexpr Pixel kGround = 0xFF101010, kWhite = 0xFFFFFFFF;

// The shared state a star operation reads and changes, with the generator
// seeded so every draw is known.
struct Sky {
    StarSigns signs;
    platform::Random random;
    MarkStyle style;
    MapPosition position;
    MapCanvas canvas{position};
    LocalTemplate localTemplate;
    ObjectIdCounter counter;
    Log log;
    StarOptions options;

    explicit Sky(std::uint32_t seed) : random(seed) { canvas.picture = MapRaster(600, 600, kGround); }
    StarField field() { return {signs, random, style, canvas, localTemplate, counter, log, options}; }
};

struct Expected {
    std::int64_t x, y, z;
    StarSigns signs;
    PixelPosition mark;
};

void expectStar(const Star& star, const StarSigns& signs, const Expected& expected, int index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(star.x, expected.x);
    EXPECT_EQ(star.y, expected.y);
    EXPECT_EQ(star.z, expected.z);
    EXPECT_EQ(signs, expected.signs);
    ASSERT_TRUE(star.mark);
    EXPECT_EQ(*star.mark, expected.mark);
}

// Draws of seed 1 at level size 50000 (k, s, radius draw, a, two height draws):
//   2 0  9930 31316 31384  6409   sx = -1, R 34930, b 15472, d 24975
//   2 1 11848 36176 23776 15563   R 36848, b 7005, d 8213
//   5 1  8180 32073 41169 19610   sz = -1, R 33180, b 8499, d 21559
// One pixel is 166 level units (50000 div 300).
TEST(StarField, OuterStarsFollowTheDrawsWithBothSwapsAndTheKeptSigns) {
    Sky sky(1);
    StarField field = sky.field();
    field.begin();
    const std::vector<Expected> expected{
        // s = 0: X from a and sx (real division for the mark), Y from b and sy (whole division).
        {-313160, 154720, -249750, {-1, 1, 1}, {111, 393}},
        // s = 1: X from b and sy, Y from a and sx.
        {70050, -361760, -82130, {-1, 1, 1}, {342, 82}},
        // sz turned negative turns the height's sign; sx stays negative.
        {84990, -320730, 215590, {-1, 1, -1}, {351, 106}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Star star = field.step(StarBand::Outer, "star_sol");
        expectStar(star, sky.signs, expected[i], static_cast<int>(i));
        EXPECT_EQ(sky.canvas.pixel, expected[i].mark);
        EXPECT_EQ(sky.canvas.picture.pixel(expected[i].mark.x, expected[i].mark.y), kWhite);
    }
    EXPECT_EQ(sky.localTemplate.currentType, "star_sol");
}

TEST(StarField, StatementNamesTheTypesLocalDefinition) {
    Sky sky(1);
    EXPECT_EQ(sky.field().step(StarBand::Outer, "star_sol").statement,
              "asteroidAdd(-313160,154720,-249750,\"Box\",star_solStar, 0, 0, 0, 0, 0)");
}

// Seed 2 first draws k = 0 (sy = -1) and s = 1, so the star's X carries the
// negative sign: R 38917, a 11793, b 37087, d 4236 - 35005.
TEST(StarField, NegativeYSignMovesToXWhenSwapped) {
    Sky sky(2);
    StarField field = sky.field();
    expectStar(field.step(StarBand::Outer, "t"), sky.signs, {-370870, 117930, 307690, {1, -1, 1}, {77, 371}},
               0);
}

// Seed 1 in the inner band: radius draws below 18750 plus 6250, so the first
// two stars have R 16180 (a 3026, b 15894) and R 24348 (a 12400, b 20953);
// the heights draw as in the outer band.
TEST(StarField, InnerBandAndTheInnerRingsHeight) {
    struct Case {
        StarBand band;
        std::int64_t z1, z2;
    };
    for (const Case& c :
         {Case{StarBand::Inner, -249750, -82130}, Case{StarBand::InnerRing, -149875, -66065}}) {
        Sky sky(1);
        StarField field = sky.field();
        const Star first = field.step(c.band, "t");
        const Star second = field.step(c.band, "t");
        EXPECT_EQ(first.x, -30260);
        EXPECT_EQ(first.y, 158940);
        EXPECT_EQ(first.z, c.z1);
        EXPECT_EQ(second.x, 209530);
        EXPECT_EQ(second.y, -124000);
        EXPECT_EQ(second.z, c.z2);
        EXPECT_EQ(*first.mark, (PixelPosition{281, 395}));
    }
}

// Seed 3 draws k = 5 first (sz = -1) and d = 28101 - 30068: the inner ring's
// height ignores the sign, trunc(-5 x -1967 - 25000).
TEST(StarField, InnerRingHeightHasNoSign) {
    Sky sky(3);
    StarField field = sky.field();
    const Star ring = field.step(StarBand::InnerRing, "t");
    EXPECT_EQ(sky.signs.z, -1);
    EXPECT_EQ(ring.z, -15165);
}

// Seed 28329 draws a = 0 for its first outer star (R 42909): the star lies on
// the Y axis at ten times b = R, and its mark on the picture's middle column.
TEST(StarField, OuterStarWithAZeroLiesStraightAlongOneAxis) {
    Sky sky(28329);
    const Star star = sky.field().step(StarBand::Outer, "t");
    EXPECT_EQ(star.x, 0);
    EXPECT_EQ(star.y, 429090);
    EXPECT_EQ(star.z, -281260);
    EXPECT_EQ(*star.mark, (PixelPosition{300, 558}));
}

TEST(StarField, BeginSetsWhiteMarksOfTwoAndTheStarIdText) {
    Sky sky(1);
    sky.style.autoColour = 0xFF0000;
    sky.style.autoRadius = 50;
    sky.counter.set(1000);
    sky.counter.refreshIdText();
    EXPECT_EQ(sky.field().begin(), "Brush size: 4 px");
    EXPECT_EQ(sky.style.autoColour, 0xFFFFFFu);
    EXPECT_EQ(sky.style.autoRadius, 2);
    EXPECT_EQ(sky.style.markRadius, 2);
    EXPECT_EQ(sky.counter.idText(), "Star");
    EXPECT_EQ(sky.counter.value(), 1000);

    // Without "Auto size" the size slider gives the radius.
    sky.options.autoSize = false;
    sky.options.sizeSlider = 7;
    EXPECT_EQ(sky.field().begin(), "Brush size: 14 px");
    EXPECT_EQ(sky.style.markRadius, 7);

    // The painted mark is white, 2 x radius across, with "Auto Color".
    sky.options.autoSize = true;
    StarField field = sky.field();
    field.begin();
    const Star star = field.step(StarBand::Outer, "t");
    EXPECT_EQ(sky.canvas.picture.pixel(star.mark->x - 1, star.mark->y - 1), kWhite);
    EXPECT_EQ(sky.canvas.picture.pixel(star.mark->x - 3, star.mark->y), kGround);
}

TEST(StarField, WithoutPaintingNoMarkAndNoPixel) {
    Sky sky(1);
    sky.options.painting = false;
    sky.canvas.pixel = {5, 6};
    const Star star = sky.field().step(StarBand::Outer, "t");
    EXPECT_FALSE(star.mark);
    EXPECT_EQ(sky.canvas.pixel, (PixelPosition{5, 6}));
    EXPECT_EQ(sky.canvas.picture.pixel(111, 393), kGround);
}

// Below a level size of 300 a pixel is more than a level size wide: the
// statements are written, the marks skipped, and the log says so once per
// operation. Seed 1 at 299: a 24, b 175, d 192 - 211.
TEST(StarField, TinyLevelWritesStarsWithoutMarksAndLogsOncePerOperation) {
    Sky sky(1);
    sky.options.levelSize = 299;
    sky.canvas.pixel = {5, 6};
    StarField field = sky.field();
    const Star first = field.step(StarBand::Outer, "t");
    field.step(StarBand::Outer, "t");
    EXPECT_EQ(first.statement, "asteroidAdd(-240,1750,190,\"Box\",tStar, 0, 0, 0, 0, 0)");
    EXPECT_FALSE(first.mark);
    EXPECT_EQ(sky.canvas.pixel, (PixelPosition{5, 6}));
    ASSERT_EQ(sky.log.lines().size(), 1u);

    sky.field().step(StarBand::Inner, "t");
    EXPECT_EQ(sky.log.lines().size(), 2u) << "a new operation says it again";
}

TEST(StarField, LevelSizeOneDrawsOnlyZeros) {
    Sky sky(1);
    sky.options.levelSize = 1;
    for (StarBand band : {StarBand::Outer, StarBand::Inner, StarBand::InnerRing}) {
        const Star star = sky.field().step(band, "t");
        EXPECT_EQ(star.x, 0);
        EXPECT_EQ(star.y, 0);
        EXPECT_EQ(star.z, 0);
    }
}

TEST(StarField, HugeLevelSizeWritesDistancesBeyondTheIntegerRange) {
    Sky sky(28329);
    sky.options.levelSize = 2000000000;
    const Star star = sky.field().step(StarBand::Outer, "t");
    EXPECT_GT(std::max(std::abs(star.x), std::abs(star.y)), std::int64_t{INT32_MAX});
    EXPECT_NE(star.statement.find(std::to_string(star.y)), std::string::npos);
}

TEST(StarField, RingReadsTheCountBeforeEveryStar) {
    Sky sky(1);
    StarField field = sky.field();
    std::int32_t count = 5;
    int reads = 0;
    std::vector<std::string> lines;
    const auto placed = field.ring(
        StarBand::Outer, "t", [&] { return ++reads, count; },
        [&](const Star& star) {
            lines.push_back(star.statement);
            if (lines.size() == 2)
                count = 3; // changed during the loop
            return true;
        });
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(lines[0], "asteroidAdd(-313160,154720,-249750,\"Box\",tStar, 0, 0, 0, 0, 0)");

    for (std::int32_t none : {0, -4}) {
        const StarSigns signs = sky.signs;
        int stars = 0;
        EXPECT_EQ(field.ring(
                      StarBand::Outer, "t", [&] { return none; }, [&](const Star&) { return ++stars, true; }),
                  0);
        EXPECT_EQ(stars, 0);
        EXPECT_EQ(sky.signs, signs);
    }
}

TEST(StarField, RingEndsWhenTheCountTextFailsOrThePlacerStops) {
    Sky sky(1);
    StarField field = sky.field();
    int reads = 0;
    int stars = 0;
    EXPECT_THROW(field.ring(
                     StarBand::Outer, "t",
                     [&]() -> std::int32_t {
                         if (++reads == 3)
                             throw platform::Error("'x' is not a valid integer value");
                         return 10;
                     },
                     [&](const Star&) { return ++stars, true; }),
                 platform::Error);
    EXPECT_EQ(stars, 2);

    stars = 0;
    EXPECT_EQ(field.ring(
                  StarBand::Outer, "t", [] { return 2000000000; }, [&](const Star&) { return ++stars < 4; }),
              4);
}

TEST(StarField, LocalDefinitionOfAStarType) {
    LocalTemplate localTemplate;
    ObjectIdCounter counter;
    localTemplate.className = "Nebula";
    localTemplate.player = "3";
    const std::string definition = starLocalDefinition("star_sol", localTemplate, counter);
    EXPECT_EQ(definition, "local star_solStar={star_solStar={class=\"Squadron\",name=\"star_solStar\","
                          "type=\"star_sol\",rotation={0,0,0,},player=-1,number=1,},}");
    EXPECT_EQ(localTemplate.lastLocalStatement, definition);
    EXPECT_EQ(localTemplate.currentType, "star_sol");
    EXPECT_EQ(localTemplate.className, "Squadron");
    EXPECT_EQ(localTemplate.player, "-1");
    EXPECT_EQ(counter.idText(), "Star");
    EXPECT_EQ(starLocalDefinition("star_sol", localTemplate, counter), definition);
}

} // namespace
