#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mapwright {

// A uniform grid over points of the map (level units, X across, Y down), so
// the object under the pointer is found by looking at a few cells, not at
// every object. Built once per set of points; moving a point rebuilds it.
class ObjectGrid {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    ObjectGrid() = default;
    explicit ObjectGrid(const std::vector<Point>& points) { build(points); }

    void build(const std::vector<Point>& points);
    std::size_t size() const { return points_.size(); }

    // The point nearest to (x, y) within `reach` (inclusive), the one listed
    // last among equally near ones (drawn last, so on top); nothing when none
    // is that near. `accept` may pass over points (hidden ones).
    std::optional<std::size_t> nearest(double x, double y, double reach,
                                       const std::function<bool(std::size_t)>& accept = {}) const;
    // Every point inside the rectangle, each once, in no set order.
    void within(double left, double top, double right, double bottom,
                const std::function<void(std::size_t)>& visit) const;

private:
    std::size_t cellX(double x) const;
    std::size_t cellY(double y) const;

    std::vector<Point> points_;
    double left_ = 0;
    double top_ = 0;
    double cellSize_ = 1;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    // The points of cell c are order_[start_[c] .. start_[c + 1]).
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> order_;
};

} // namespace mapwright
