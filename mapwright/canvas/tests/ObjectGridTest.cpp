/*
 * Holds the grid's nearest-point search against a plain scan over the same points, then checks
 * filtering, rectangle listing and odd input on small grids. Both searches answer with an index
 * into the point list, so the order in which points are added decides the expected numbers.
 */
#include "canvas/ObjectGrid.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace mapwright;

namespace {

// What the grid must agree with: a look at every point.
std::optional<std::size_t> scan(const std::vector<ObjectGrid::Point>& points, double x, double y, double reach) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = (points[i].x - x) * (points[i].x - x) + (points[i].y - y) * (points[i].y - y);
        // The reach is inclusive, so reach 0 still finds a point exactly at the spot. On equal
        // distances <= lets the later index win.
        if (d <= reach * reach && (!best || d <= bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

TEST(ObjectGrid, FindsWhatAScanFinds) {
    platform::Random random;
    std::vector<ObjectGrid::Point> points;
    // Indices 0 to 4999 are the scattered points, 5000 to 5199 the repeats, 5200 to 5399 the line
    // and 5400 the far point; the checks after the loop rely on this layout.
    for (int i = 0; i < 5000; ++i)
        points.push_back({double(random.draw(100000)) - 50000, double(random.draw(100000)) - 50000});
    // Clusters and repeats: many on one spot, a line, far-away scenery.
    for (int i = 0; i < 200; ++i)
        points.push_back({1000, 1000});
    for (int i = 0; i < 200; ++i)
        points.push_back({double(i), -3000});
    points.push_back({9e14, -9e14});
    const ObjectGrid grid(points);
    for (int q = 0; q < 3000; ++q) {
        const double x = double(random.draw(120000)) - 60000, y = double(random.draw(120000)) - 60000;
        const double reach = double(random.draw(3000));
        ASSERT_EQ(grid.nearest(x, y, reach), scan(points, x, y, reach)) << x << "," << y << " reach " << reach;
    }
    EXPECT_EQ(grid.nearest(1000, 1000, 0), 5000u + 199); // the last of the repeats, drawn on top
    EXPECT_EQ(grid.nearest(9e14, -9e14, 1), points.size() - 1);
}

TEST(ObjectGrid, PassesOverHiddenPointsAndListsARectangle) {
    const std::vector<ObjectGrid::Point> points{{0, 0}, {10, 0}, {20, 0}, {0, 30}};
    const ObjectGrid grid(points);
    EXPECT_EQ(grid.nearest(1, 0, 15), 0u);
    // From (1, 0) the first point is 1 away and the second 9, so rejecting index 0 leaves index 1,
    // still within the reach of 15.
    EXPECT_EQ(grid.nearest(1, 0, 15, [](std::size_t i) { return i != 0; }), 1u);
    EXPECT_EQ(grid.nearest(100, 100, 5), std::nullopt);
    // A multiset would show a point reported twice, which a set would hide. The rectangle is given
    // as low corner, then high corner, so (20, 0) falls outside x = 15.
    std::multiset<std::size_t> seen;
    grid.within(-1, -1, 15, 31, [&](std::size_t i) { seen.insert(i); });
    EXPECT_EQ(seen, (std::multiset<std::size_t>{0, 1, 3}));
    seen.clear();
    grid.within(5, 5, 6, 6, [&](std::size_t i) { seen.insert(i); });
    EXPECT_TRUE(seen.empty());

    const ObjectGrid none(std::vector<ObjectGrid::Point>{});
    EXPECT_EQ(none.nearest(0, 0, 1e9), std::nullopt);
    const ObjectGrid odd(std::vector<ObjectGrid::Point>{{std::nan(""), std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(odd.nearest(0, 0, 1), 0u); // a value that is no number is held at 0
}
