#include "canvas/ObjectGrid.h"

#include <algorithm>
#include <cmath>

namespace mapwright {

namespace {

// A value that is no number counts as 0.
double held(double value) { return std::isfinite(value) ? value : 0.0; }

// The span the cells cover: all points, or when there are many, all but the
// farthest hundredth on each side, so a few far-away stars (a level may place
// scenery anywhere) do not make every cell huge. Points beyond lie in the
// edge cells.
std::pair<double, double> span(std::vector<double> values) {
    if (values.size() < 200)
        return {*std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end())};
    const std::size_t cut = values.size() / 100;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(cut), values.end());
    const double low = values[cut];
    std::nth_element(values.begin(), values.end() - 1 - static_cast<std::ptrdiff_t>(cut), values.end());
    return {low, values[values.size() - 1 - cut]};
}

} // namespace

void ObjectGrid::build(const std::vector<Point>& points) {
    points_.clear();
    points_.reserve(points.size());
    for (const Point& p : points)
        points_.push_back({held(p.x), held(p.y)});
    start_.clear();
    order_.clear();
    columns_ = rows_ = 0;
    if (points_.empty())
        return;
    std::vector<double> xs, ys;
    xs.reserve(points_.size());
    ys.reserve(points_.size());
    for (const Point& p : points_) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const auto [left, right] = span(std::move(xs));
    const auto [top, bottom] = span(std::move(ys));
    left_ = left;
    top_ = top;
    // About two points a cell when they spread evenly.
    const std::size_t side =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(points_.size() / 2.0)), 1, 2048);
    cellSize_ = std::max({(right - left_) / side, (bottom - top_) / side, 1e-6});
    columns_ = static_cast<std::size_t>((right - left_) / cellSize_) + 1;
    rows_ = static_cast<std::size_t>((bottom - top_) / cellSize_) + 1;
    start_.assign(columns_ * rows_ + 1, 0);
    for (const Point& p : points_)
        ++start_[cellY(p.y) * columns_ + cellX(p.x) + 1];
    for (std::size_t c = 1; c < start_.size(); ++c)
        start_[c] += start_[c - 1];
    order_.resize(points_.size());
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < points_.size(); ++i)
        order_[fill[cellY(points_[i].y) * columns_ + cellX(points_[i].x)]++] = static_cast<std::uint32_t>(i);
}

std::size_t ObjectGrid::cellX(double x) const {
    const double cell = std::floor((held(x) - left_) / cellSize_);
    return static_cast<std::size_t>(std::clamp(cell, 0.0, double(columns_ - 1)));
}

std::size_t ObjectGrid::cellY(double y) const {
    const double cell = std::floor((held(y) - top_) / cellSize_);
    return static_cast<std::size_t>(std::clamp(cell, 0.0, double(rows_ - 1)));
}

std::optional<std::size_t> ObjectGrid::nearest(double x, double y, double reach,
                                               const std::function<bool(std::size_t)>& accept) const {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    within(x - reach, y - reach, x + reach, y + reach, [&](std::size_t i) {
        const double dx = points_[i].x - x, dy = points_[i].y - y;
        const double distance = dx * dx + dy * dy;
        if (distance > reach * reach || (accept && !accept(i)))
            return;
        if (!best || distance < bestDistance || (distance == bestDistance && i > *best)) {
            best = i;
            bestDistance = distance;
        }
    });
    return best;
}

void ObjectGrid::within(double left, double top, double right, double bottom,
                        const std::function<void(std::size_t)>& visit) const {
    if (points_.empty() || !(left <= right) || !(top <= bottom))
        return;
    const std::size_t x0 = cellX(left), x1 = cellX(right), y0 = cellY(top), y1 = cellY(bottom);
    for (std::size_t cy = y0; cy <= y1; ++cy)
        for (std::size_t cx = x0; cx <= x1; ++cx) {
            const std::size_t cell = cy * columns_ + cx;
            for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
                const std::uint32_t i = order_[k];
                const Point& p = points_[i];
                if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom)
                    visit(i);
            }
        }
}

} // namespace mapwright
