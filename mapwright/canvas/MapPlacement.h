#pragma once

#include "MapCanvas.h"
#include "MapPosition.h"
#include "MarkStyle.h"
#include "PlacementTools.h"

#include <optional>
#include <string>

namespace mapwright {

class LevelDocument;
class Log;
class ObjectIdCounter;
class PlayerParameters;

// What a placement reads from the controls at the moment it runs.
struct PlacementInputs {
    bool frozen = false;       // the freeze box of the local tab
    bool painting = true;      // "painting"
    bool autoColour = true;    // "Auto Color"
    std::string templateText;  // the selected object template, empty when none
    PixelPosition pointer;     // the pointer's place on the picture now
};

// What the window shows afterwards.
struct PlacementResult {
    // Status panel 2 after a mark was painted; unset when nothing was painted.
    std::optional<std::string> pixelText;
};

// One placement on the map (a click, or a brush tick): the placement step,
// then the rows of every tool that is down, in the order players, resource
// features, objects, local objects, then the mark. It keeps no state: it reads
// the shared state when it runs and changes it in place.
class MapPlacement {
public:
    MapPlacement(LevelDocument& document, Log& log, ObjectIdCounter& counter, const PlayerParameters& players,
                 const PlacementTools& tools, const MapPosition& position, MarkStyle& style, MapCanvas& canvas)
        : document_(document), log_(log), counter_(counter), players_(players), tools_(tools),
          position_(position), style_(style), canvas_(canvas) {}

    PlacementResult run(const PlacementInputs& inputs);

private:
    void addObject(const std::string& templateText);
    std::string paintMark(const PlacementInputs& inputs);

    LevelDocument& document_;
    Log& log_;
    ObjectIdCounter& counter_;
    const PlayerParameters& players_;
    const PlacementTools& tools_;
    const MapPosition& position_;
    MarkStyle& style_;
    MapCanvas& canvas_;
};

// The "asteroidADD" row value: the position without blanks, then the template
// text unchanged.
std::string objectRowValue(const MapPosition& position, const std::string& templateText);

} // namespace mapwright
