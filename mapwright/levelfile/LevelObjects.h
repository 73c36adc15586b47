#pragma once

#include "document/ScriptOrigin.h"
#include "levelfile/LevelReadError.h"
#include "levelfile/SandboxLimits.h"
#include "levelfile/SandboxRun.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

class LevelDocument;

// An object of the level as the map shows it: what the level's run placed,
// and the document row whose statement placed it, when one did.
struct LevelObject {
    static constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();

    PlacedObject::Kind kind = PlacedObject::Kind::Template;
    double x = 0; // across
    double y = 0; // down
    double z = 0; // height
    double size = 0;
    // The row that placed it, and that row's edition then; kNoRow for an
    // object a custom script, the header or kept code placed.
    std::size_t row = kNoRow;
    std::uint64_t edition = 0;
    // Its line in the generated level script (1 for the first line).
    std::size_t line = 0;
    // The row's statement holds the position as plain numbers, so a drag can
    // write new ones.
    bool movable = false;
};

// The objects a generated level script places, found by running it in the
// sandbox: every placing call the run recorded, traced through the writer's
// origins to the document row it came from. A row is only named when its
// statement's own position is where the object went (a row that calls a
// function placing elsewhere is the script's doing). Throws LevelReadError
// when the level does not run.
std::vector<LevelObject> levelObjects(std::string_view script, const std::vector<ScriptOrigin>& origins,
                                      const LevelDocument& document, const SandboxLimits& limits = {},
                                      const std::string& gameFolder = {});

// The same for the objects a run already recorded.
std::vector<LevelObject> traceObjects(const std::vector<PlacedObject>& placed, std::string_view script,
                                      const std::vector<ScriptOrigin>& origins, const LevelDocument& document);

// The name of a kind as the map maker knows it ("start point", "pebble").
std::string_view kindName(PlacedObject::Kind kind);

} // namespace mapwright
