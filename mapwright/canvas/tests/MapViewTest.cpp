#include "canvas/MapCoordinates.h"
#include "canvas/MapView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mapwright;

// At 1x the view is the picture mapping itself, for every pixel and level size.
TEST(MapView, UnzoomedIsThePictureMapping) {
    const MapView view;
    for (const std::int32_t levelSize : {1, 777, 50000, 2000000000})
        for (const bool x10 : {false, true})
            for (int px = -20; px < 620; px += 7) {
                const MapPosition at = view.levelAt({double(px), double(599 - px)}, levelSize, x10);
                ASSERT_EQ(at.x, levelCoordinate(px, 600, levelSize, x10)) << px << " LS " << levelSize;
                ASSERT_EQ(at.y, levelCoordinate(599 - px, 600, levelSize, x10)) << px << " LS " << levelSize;
            }
}

// Zooming about a point keeps the picture under it; control and picture
// points go there and back exactly; a level position's control point maps
// back to that position within one control pixel's worth of units.
TEST(MapView, RoundTripsAtSeveralZooms) {
    for (const double zoom : {1.0, 1.5, 2.0, 4.0, 7.3, 16.0, 32.0}) {
        for (const ViewPoint pointer : {ViewPoint{0, 0}, ViewPoint{300, 300}, ViewPoint{451, 97}, ViewPoint{599, 599}}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at " << pointer.x << "," << pointer.y);
            MapView view;
            view.panBy(0, 0);
            const ViewPoint under = view.toPicture(pointer);
            view.zoomAbout(pointer, zoom);
            EXPECT_EQ(view.zoom(), zoom);
            const ViewPoint after = view.toPicture(pointer);
            // Held inside the picture, the point under the pointer stays (the
            // picture's corners and middle never need holding).
            EXPECT_NEAR(after.x, under.x, 1e-9);
            EXPECT_NEAR(after.y, under.y, 1e-9);
            view.panBy(-37, 12);
            for (int c = 0; c < 600; c += 53) {
                const ViewPoint control{double(c), double(599 - c)};
                const ViewPoint back = view.toControl(view.toPicture(control));
                EXPECT_NEAR(back.x, control.x, 1e-9);
                EXPECT_NEAR(back.y, control.y, 1e-9);
            }
            for (const std::int32_t levelSize : {50000, 123457})
                for (const bool x10 : {false, true})
                    for (const double units : {-49000.0, -166.0, 0.0, 1234.0, 48999.0}) {
                        const ViewPoint control = view.controlOf(units, -units, levelSize, x10);
                        const MapPosition back = view.levelAt(control, levelSize, x10);
                        const double slack = view.unitsPerControlPixel(levelSize, x10) + 1;
                        EXPECT_NEAR(back.x, units, slack);
                        EXPECT_NEAR(back.y, -units, slack);
                        // And what a click on a whole control pixel places is drawn under that
                        // pixel: truncation moves it by less than one level unit (ten in x10 mode).
                        const ViewPoint pixel{std::floor(control.x), std::floor(control.y)};
                        const MapPosition placed = view.levelAt(pixel, levelSize, x10);
                        const ViewPoint drawn = view.controlOf(placed.x, placed.y, levelSize, x10);
                        const double unit = (x10 ? 10 : 1) / view.unitsPerControlPixel(levelSize, x10) + 1e-9;
                        EXPECT_LE(std::abs(drawn.x - pixel.x), unit);
                        EXPECT_LE(std::abs(drawn.y - pixel.y), unit);
                    }
        }
    }
}

TEST(MapView, HoldsZoomAndPanWithinThePicture) {
    MapView view;
    view.zoomAbout({300, 300}, 100);
    EXPECT_EQ(view.zoom(), 32.0);
    view.zoomAbout({300, 300}, 0.25);
    EXPECT_EQ(view.zoom(), 1.0);
    EXPECT_EQ(view.origin(), (ViewPoint{0, 0}));
    view.panBy(100, 100); // nothing beyond the edges at 1x
    EXPECT_EQ(view.origin(), (ViewPoint{0, 0}));

    view.zoomAbout({0, 0}, 4); // about the top-left corner
    EXPECT_EQ(view.origin(), (ViewPoint{0, 0}));
    view.panBy(-10000, -10000); // dragged far left and up: the far corner at most
    EXPECT_EQ(view.origin(), (ViewPoint{450, 450}));
    EXPECT_EQ(view.toPicture({600, 600}), (ViewPoint{600, 600}));
    view.panBy(40, -8); // a drag of 40 control pixels is 10 picture pixels at 4x
    EXPECT_EQ(view.origin(), (ViewPoint{440, 450}));

    view.reset();
    EXPECT_EQ(view.zoom(), 1.0);
    EXPECT_EQ(view.origin(), (ViewPoint{0, 0}));
}

// At 4x a control pixel is a quarter of a picture pixel: placements get finer,
// still truncated toward zero like the picture mapping.
TEST(MapView, ZoomedPlacementIsFiner) {
    MapView view;
    view.zoomAbout({300, 300}, 4);
    // Control 300 is picture 300 again; each control pixel is 41.67 units.
    EXPECT_EQ(view.levelAt({300, 300}, 50000, false), (MapPosition{0, 0, 0}));
    EXPECT_EQ(view.levelAt({301, 299}, 50000, false), (MapPosition{41, -41, 0}));
    EXPECT_EQ(view.levelAt({304, 300}, 50000, false), (MapPosition{166, 0, 0}));
    EXPECT_EQ(view.levelAt({301, 300}, 50000, true), (MapPosition{410, 0, 0}));
}
