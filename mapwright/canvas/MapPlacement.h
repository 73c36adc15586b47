#pragma once

#include "LocalObjects.h"
#include "MapCanvas.h"
#include "MapPosition.h"
#include "MarkStyle.h"
#include "PlacementTools.h"
#include "ResourceFeature.h"
#include "Symmetry.h"

#include <optional>
#include <string>

namespace mapwright {

class LevelDocument;
class LocalSink;
class Log;
class OptionStore;
class PlayerParameters;

// What a placement reads from the controls at the moment it runs.
struct PlacementInputs {
    PlacementKind kind = PlacementKind::Click; // a click or a brush tick
    bool painting = true;      // "painting"
    bool autoColour = true;    // "Auto Color"
    std::string templateText;  // the selected object template, empty when none
    PixelPosition pointer;     // the pointer's place on the picture now
    // Symmetric placement: every placement is repeated at the images of the
    // map position around the centre, each through the whole placement.
    Symmetry symmetry = Symmetry::Off;
    PixelPosition pictureCentre{300, 300}; // the picture pixel of level 0, 0
    std::int32_t levelSize = 50000;        // images beyond it in X or Y are not placed
    bool tellOutside = true;               // log the images left out (once per click or stroke)
    OptionStore* options = nullptr;        // option "Players", raised for rotational players
};

// What the window shows afterwards.
struct PlacementResult {
    // Status panel 2 after a mark was painted; unset when nothing was painted.
    std::optional<std::string> pixelText;
    // Images left out for lying outside the inner world bounds.
    int imagesOutside = 0;
    // Option "Players" was raised by a rotational placement of players.
    bool playersRaised = false;
};

// One placement on the map (a click, or a brush tick): the placement step,
// then the rows of every tool that is down, in the order players, resource
// features, objects, local objects, then the mark. It keeps no state: it reads
// the shared state when it runs and changes it in place.
class MapPlacement {
public:
    // The local objects hold the ID counter and the freeze box; the sink is
    // where they write into the document and the log.
    MapPlacement(LevelDocument& document, Log& log, const PlayerParameters& players, LocalObjects& local,
                 LocalSink& localSink, const PlacementTools& tools, const MapPosition& position, MarkStyle& style,
                 MapCanvas& canvas, ResourceFeature& features)
        : document_(document), log_(log), players_(players), local_(local), localSink_(localSink), tools_(tools),
          position_(position), style_(style), canvas_(canvas), features_(features) {}

    PlacementResult run(const PlacementInputs& inputs);

private:
    // Which player the players' step places: the selected one, player k, or none.
    struct PlayerChoice {
        bool place = true;
        std::optional<int> number; // unset: the selected player
    };
    PlacementResult placeAt(const MapPosition& position, PixelPosition pixel, PlayerChoice players,
                            const PlacementInputs& inputs);
    PlacementResult runSymmetric(const PlacementInputs& inputs);
    void addObject(const MapPosition& position, const std::string& templateText);
    std::string paintMark(PixelPosition pixel, const PlacementInputs& inputs);

    LevelDocument& document_;
    Log& log_;
    const PlayerParameters& players_;
    LocalObjects& local_;
    LocalSink& localSink_;
    const PlacementTools& tools_;
    const MapPosition& position_;
    MarkStyle& style_;
    MapCanvas& canvas_;
    ResourceFeature& features_;
};

// The "asteroidADD" row value: the position without blanks, then the template
// text unchanged.
std::string objectRowValue(const MapPosition& position, const std::string& templateText);

// Option "Players" becomes `players` when it holds fewer (or no number); the
// log says so. True when it changed.
bool raisePlayerCount(OptionStore& options, Log& log, int players);

} // namespace mapwright
