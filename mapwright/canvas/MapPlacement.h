#pragma once

#include "canvas/MapCanvas.h"
#include "canvas/MapPosition.h"
#include "canvas/MarkStyle.h"
#include "canvas/PlacementTools.h"
#include "canvas/Symmetry.h"
#include "generators/LocalObjects.h"
#include "generators/ResourceFeature.h"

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
    // Nothing is placed beyond the level size in X or Y, the inner world
    // bounds; in x10 mode, beyond ten times it, the edge of the map picture.
    std::int32_t levelSize = 50000;
    bool x10 = false;
    bool tellOutside = true;               // say what was left out (once per click or stroke)
    OptionStore* options = nullptr;        // option "Players", raised for rotational players
};

// What the window shows afterwards.
struct PlacementResult {
    // Status panel 2 after the pointer's own mark was painted; unset when it was not.
    std::optional<std::string> pixelText;
    // Some mark was painted, the pointer's own or an image's.
    bool painted = false;
    // The pointer's own place lies outside the playing area and got nothing.
    bool ownOutside = false;
    // Images left out for lying outside the inner world bounds.
    int imagesOutside = 0;
    // Rotational players were left out because a start point would lie outside.
    bool playersLeftOut = false;
    // Option "Players" was raised by a rotational placement of players.
    bool playersRaised = false;
    // Why something was left out, for the status bar; set only when told.
    std::optional<std::string> notice;

    bool leftOut() const { return ownOutside || imagesOutside > 0 || playersLeftOut; }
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
    struct Copy {
        MapPosition position;
        PixelPosition pixel;
        PlayerChoice players;
        std::optional<std::int32_t> dustAngle; // a turned copy's dust cloud heading
    };
    // One copy through the whole placement; returns the pixel text of its mark.
    std::optional<std::string> placeAt(const Copy& copy, const PlacementInputs& inputs);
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
