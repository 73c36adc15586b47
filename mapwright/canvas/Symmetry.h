#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mapwright {

// How a placement is repeated around the map centre for a fair map.
enum class Symmetry {
    Off,
    MirrorLeftRight, // X negated
    MirrorTopBottom, // Y negated
    Rotational2,
    Rotational3,
    Rotational4,
    Rotational5,
    Rotational6,
};

// A place on the map plane relative to its centre: level units, or picture
// pixels from the picture's middle.
struct PlanePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const PlanePoint&) const = default;
};

// The captions of the "Symmetry" control, in the order of the enumeration,
// and what each means, for its tooltip.
const std::vector<std::string>& symmetryCaptions();
const std::vector<std::string>& symmetryDescriptions();

// n for rotational n-fold symmetry, 0 for the others.
int rotationOrder(Symmetry symmetry);

// The places a symmetric placement fills: the point itself first, then its
// images in order (rotations by 360/n degrees turning clockwise on the map,
// where Y grows downward). Each image is rounded to the nearest whole unit,
// halves away from zero; quarter and half turns are exact.
std::vector<PlanePoint> symmetryImages(Symmetry symmetry, PlanePoint point);

// Inside the inner world bounds the level script sets: X and Y each within
// `extent` (the level size) of the centre.
bool insideInnerBounds(PlanePoint point, std::int64_t extent);

// The heading of image `image` (0 is the point itself) of a thing whose own
// heading is `degrees`, on the map's compass (0 at the top, clockwise): turned
// with the image, or mirrored with it. The result lies in 0 to 359.
std::int32_t imageAngle(Symmetry symmetry, std::size_t image, std::int32_t degrees);

} // namespace mapwright
