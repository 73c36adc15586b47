#pragma once

namespace mapwright {

// The four check-style tool buttons of the tool bar. Any number may be down;
// the map placement runs the step of each tool that is down.
struct PlacementTools {
    bool players = false;     // "Players"
    bool ringAdd = false;     // "ringADD"
    bool asteroidAdd = false; // "asteroidADD"
    bool local = false;       // "local (asteroid, nebula generator("

    // A selection in a tool's list puts that tool down and the other three up.
    static PlacementTools only(bool PlacementTools::*tool) {
        PlacementTools tools;
        tools.*tool = true;
        return tools;
    }

    bool operator==(const PlacementTools&) const = default;
};

} // namespace mapwright
