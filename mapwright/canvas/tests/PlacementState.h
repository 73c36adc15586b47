#pragma once

// The shared state one map placement reads and changes, with the placement
// over it, as the placement, symmetry and undo tests use it.
#include "canvas/MapPlacement.h"
#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/OptionStore.h"
#include "document/PlayerParameters.h"
#include "generators/DocumentSink.h"
#include "generators/ObjectIdCounter.h"

namespace mapwright::test {

inline constexpr Pixel kGround = 0xFF101010;

struct PlacementState {
    LevelDocument document;
    Log log;
    ObjectIdCounter counter;
    LocalObjects local{counter};
    DocumentSink sink{document, log};
    PlayerParameters players;
    PlacementTools tools;
    MapPosition position;
    MarkStyle style;
    MapCanvas canvas{position};
    platform::Random random;
    ResourceFeature features{random};
    OptionStore options;
    MapPlacement placement{document, log, players, local, sink, tools, position, style, canvas, features};
    PlacementInputs inputs;

    // A 600 x 600 picture of ground colour, the pointer at 450, 120 and red
    // automatic marks.
    explicit PlacementState(MapPosition at = {100, 200, 300}) : position(at) {
        canvas.setPicture(MapRaster(600, 600, kGround));
        inputs.pointer = {450, 120};
        style.autoColour = 0xFF0000;
    }
    PlacementResult click() { return placement.run(inputs); }
};

} // namespace mapwright::test
