#include "canvas/Symmetry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace mapwright {

const std::vector<std::string>& symmetryCaptions() {
    // Short enough for the narrow column; symmetryDescriptions() says them in full.
    static const std::vector<std::string> captions{"Off",    "Mirror L-R", "Mirror T-B", "2-fold",
                                                   "3-fold", "4-fold",     "5-fold",     "6-fold"};
    return captions;
}

const std::vector<std::string>& symmetryDescriptions() {
    static const std::vector<std::string> descriptions{
        "No symmetry",
        "Mirror left-right: each placement also at its mirror image across the vertical axis",
        "Mirror top-bottom: each placement also at its mirror image across the horizontal axis",
        "Rotational, 2-fold: each placement also turned by 180 degrees around the map centre",
        "Rotational, 3-fold: each placement also turned by 120 and 240 degrees around the map centre",
        "Rotational, 4-fold: each placement also turned by 90, 180 and 270 degrees around the map centre",
        "Rotational, 5-fold: each placement also turned by multiples of 72 degrees around the map centre",
        "Rotational, 6-fold: each placement also turned by multiples of 60 degrees around the map centre",
    };
    return descriptions;
}

int rotationOrder(Symmetry symmetry) {
    switch (symmetry) {
    case Symmetry::Rotational2:
        return 2;
    case Symmetry::Rotational3:
        return 3;
    case Symmetry::Rotational4:
        return 4;
    case Symmetry::Rotational5:
        return 5;
    case Symmetry::Rotational6:
        return 6;
    default:
        return 0;
    }
}

namespace {

// cos or sin of a turn, snapped to 0, +-1/2 or +-1 where it is one of them, so
// those products are exact and their halves round the same way on every turn.
long double exactWhereRational(long double value) {
    const long double halves = std::round(value * 2);
    return std::fabs(value * 2 - halves) < 1e-12L ? halves / 2 : value;
}

std::int64_t nearest(long double value) {
    return std::llround(value);
}

PlanePoint turn(PlanePoint p, int k, int n) {
    // Quarter and half turns in integers.
    if (4 * k % n == 0) {
        switch (4 * k / n % 4) {
        case 1:
            return {-p.y, p.x};
        case 2:
            return {-p.x, -p.y};
        case 3:
            return {p.y, -p.x};
        default:
            return p;
        }
    }
    const long double angle = 2 * std::numbers::pi_v<long double> * k / n;
    const long double c = exactWhereRational(std::cos(angle));
    const long double s = exactWhereRational(std::sin(angle));
    const auto x = static_cast<long double>(p.x), y = static_cast<long double>(p.y);
    return {nearest(x * c - y * s), nearest(x * s + y * c)};
}

} // namespace

std::vector<PlanePoint> symmetryImages(Symmetry symmetry, PlanePoint point) {
    std::vector<PlanePoint> images{point};
    switch (symmetry) {
    case Symmetry::Off:
        break;
    case Symmetry::MirrorLeftRight:
        images.push_back({-point.x, point.y});
        break;
    case Symmetry::MirrorTopBottom:
        images.push_back({point.x, -point.y});
        break;
    default: {
        const int n = rotationOrder(symmetry);
        for (int k = 1; k < n; ++k)
            images.push_back(turn(point, k, n));
    }
    }
    return images;
}

bool insideInnerBounds(PlanePoint point, std::int64_t extent) {
    extent = extent < 0 ? -extent : extent;
    // Beyond 62 bits no level reaches; such a point is outside whatever the extent.
    constexpr std::int64_t far = std::int64_t{1} << 62;
    if (point.x <= -far || point.x >= far || point.y <= -far || point.y >= far)
        return false;
    return std::llabs(point.x) <= extent && std::llabs(point.y) <= extent;
}

std::int32_t imageAngle(Symmetry symmetry, std::size_t image, std::int32_t degrees) {
    std::int64_t angle = degrees;
    if (image > 0) {
        switch (symmetry) {
        case Symmetry::Off:
            break;
        case Symmetry::MirrorLeftRight: // across the vertical axis: left turns become right turns
            angle = -angle;
            break;
        case Symmetry::MirrorTopBottom: // across the horizontal axis: up becomes down
            angle = 180 - angle;
            break;
        default:
            angle += 360 * static_cast<std::int64_t>(image) / rotationOrder(symmetry);
        }
    }
    angle %= 360;
    return static_cast<std::int32_t>(angle < 0 ? angle + 360 : angle);
}

} // namespace mapwright
