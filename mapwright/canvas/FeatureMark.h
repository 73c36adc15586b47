#pragma once

#include "canvas/MarkStyle.h"
#include "generators/ResourceFeature.h"

#include <optional>

namespace mapwright {

// The automatic mark style a feature kind's radio button sets.
inline std::optional<MarkSelection> featureMark(FeatureKind kind) {
    switch (kind) {
    case FeatureKind::Ring:
        return MarkSelection::RingRadio;
    case FeatureKind::DustCloud:
        return MarkSelection::DustCloud;
    case FeatureKind::Pebble:
        return MarkSelection::PebbleRadio;
    case FeatureKind::Asteroid:
        return MarkSelection::AsteroidRadio;
    case FeatureKind::None:
        break;
    }
    return std::nullopt;
}

} // namespace mapwright
