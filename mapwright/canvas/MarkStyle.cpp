#include "canvas/MarkStyle.h"

#include <algorithm>
#include <limits>

namespace mapwright {
namespace {

constexpr ColourInt kBlue = 0xFF0000, kGray = 0x808080, kSilver = 0xC0C0C0, kTeal = 0x808000, kYellow = 0x00FFFF,
                    kWhite = 0xFFFFFF, kOlive = 0x008080;

// factor div levelSize with a 64-bit product, so large sizes never overflow; a
// radius beyond the int range (a huge local size on a tiny level) stops there.
int perLevelSize(std::int64_t factor, std::int32_t levelSize) {
    const std::int64_t radius = factor / (levelSize == 0 ? 1 : levelSize);
    return static_cast<int>(std::clamp<std::int64_t>(radius, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

void MarkStyle::selectAutomatic(MarkSelection selection, std::int32_t levelSize, std::int32_t size) {
    switch (selection) {
    case MarkSelection::StartLocation:
        autoColour = kBlue;
        autoRadius = perLevelSize(2500000, levelSize);
        break;
    case MarkSelection::ObjectTemplate:
        autoColour = kGray;
        break;
    case MarkSelection::SquadronType:
        autoColour = kSilver;
        autoRadius = perLevelSize(500000, levelSize);
        break;
    case MarkSelection::NebulaType:
        autoColour = kTeal;
        autoRadius = perLevelSize(std::int64_t{size} * 200, levelSize);
        break;
    case MarkSelection::LocalSize:
        autoRadius = perLevelSize(std::int64_t{size} * 200, levelSize);
        break;
    case MarkSelection::RingRadio:
        autoColour = kYellow;
        autoRadius = perLevelSize(500000, levelSize);
        break;
    case MarkSelection::PebbleRadio:
        autoColour = kWhite;
        autoRadius = 2;
        break;
    case MarkSelection::DustCloud:
        autoColour = kSilver;
        autoRadius = perLevelSize(std::int64_t{size} * 150, levelSize);
        break;
    case MarkSelection::AsteroidRadio:
        autoColour = kOlive;
        autoRadius = 4;
        break;
    case MarkSelection::Star:
        autoColour = kWhite;
        autoRadius = 2;
        break;
    }
}

} // namespace mapwright
