#include "Symmetry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace mapwright {

const std::vector<std::string>& symmetryCaptions() {
    static const std::vector<std::string> captions{
        "Off",          "Mirror left-right", "Mirror top-bottom", "Rotational 2",
        "Rotational 3", "Rotational 4",      "Rotational 5",      "Rotational 6",
    };
    return captions;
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

bool insideInnerBounds(PlanePoint point, std::int32_t levelSize) {
    const std::int64_t extent = std::llabs(std::int64_t{levelSize});
    return std::llabs(point.x) <= extent && std::llabs(point.y) <= extent;
}

} // namespace mapwright
