/*
 * Turns the objects a level's run placed into marks on the map picture. For each object the kind
 * picks a selection, the selection and sizes pick an automatic style, and the scaled position says
 * where the mark goes.
 */
#include "levelfile/LevelMarks.h"

#include "canvas/MarkStyle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mapwright {
namespace {

constexpr int kPictureSize = 600;

// Clamping before the cast keeps the value within 32 bits, and NaN or infinity becomes 0 because a
// clamp would let NaN through. A size of 2.7 becomes 2, and -5 becomes 0.
std::int32_t clampedSize(double size) {
    if (!std::isfinite(size))
        return 0;
    return static_cast<std::int32_t>(std::clamp(size, 0.0, 1e9));
}

} // namespace

MarkSelection markSelectionOf(PlacedObject::Kind kind) {
    using Kind = PlacedObject::Kind;
    switch (kind) {
    case Kind::StartPoint:
        return MarkSelection::StartLocation;
    case Kind::Ring:
        return MarkSelection::RingRadio;
    case Kind::DustCloud:
    case Kind::Cloud:
        return MarkSelection::DustCloud;
    case Kind::Pebble:
        return MarkSelection::PebbleRadio;
    case Kind::Asteroid:
        return MarkSelection::AsteroidRadio;
    case Kind::LocalSquadron:
    case Kind::Squadron:
        return MarkSelection::SquadronType;
    case Kind::LocalNebula:
    case Kind::Nebula:
        return MarkSelection::NebulaType;
    case Kind::Template:
    case Kind::Salvage:
    case Kind::Sphere:
    case Kind::Camera:
    case Kind::FleetSlot:
        return MarkSelection::ObjectTemplate;
    }
    return MarkSelection::ObjectTemplate;
}

int pixelOf(double units, std::int32_t levelSize) {
    if (levelSize < 1 || !std::isfinite(units))
        return -1;
    // With a level size of 30000, 15000 units give 300 + 150 = pixel 450. Rounding down rather
    // than towards zero puts -0.5 at -1, off the picture, instead of on pixel 0.
    const double pixel = std::floor(kPictureSize / 2 + units * (kPictureSize / 2) / levelSize);
    // Far off the picture is simply off it; painting clips.
    return static_cast<int>(std::clamp(pixel, -1e6, 1e6));
}

void paintLevelMarks(MapCanvas& canvas, const std::vector<PlacedObject>& objects, std::int32_t levelSize) {
    for (const auto& object : objects) {
        MarkStyle style;
        style.selectAutomatic(markSelectionOf(object.kind), levelSize, clampedSize(object.size));
        paintMark(canvas, {pixelOf(object.x, levelSize), pixelOf(object.y, levelSize)}, style, true);
    }
}

} // namespace mapwright
