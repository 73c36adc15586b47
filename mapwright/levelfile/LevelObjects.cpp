/*
 * Links each object a level's run placed to the document row that placed it. The script is run in
 * the sandbox, the line recorded with each object is matched to the origin whose stretch holds it,
 * and that origin names a candidate row. The row is kept only if its own position agrees with
 * where the object went. Origins and line numbers must therefore belong to the same script text.
 */
#include "levelfile/LevelObjects.h"

#include "canvas/StatementPosition.h"
#include "document/LevelDocument.h"
#include "levelfile/LevelFacts.h"
#include "levelfile/LuaSandbox.h"

#include <algorithm>
#include <cmath>

namespace mapwright {

namespace {

// The line each origin's stretch starts on.
std::vector<std::size_t> originLines(std::string_view script, const std::vector<ScriptOrigin>& origins) {
    // One pass counts line breaks from the furthest offset reached so far, so the origins should
    // come in ascending order of offset. For "a\nb\nc\n" with offsets 0, 2 and 4 the lines are 1,
    // 2 and 3. The result never decreases, which the binary search in traceObjects relies on.
    std::vector<std::size_t> lines;
    lines.reserve(origins.size());
    std::size_t line = 1;
    std::size_t at = 0;
    for (const ScriptOrigin& origin : origins) {
        const std::size_t end = std::min(origin.offset, script.size());
        if (end > at)
            line += static_cast<std::size_t>(std::count(script.begin() + static_cast<std::ptrdiff_t>(at),
                                                        script.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        at = std::max(at, end);
        lines.push_back(line);
    }
    return lines;
}

// The difference must be below one unit on an axis: 5000.4 matches 5000, but 5001 does not. NaN
// matches nothing.
bool near(double placed, double written) { return std::abs(placed - written) < 1.0; }

// The row places one object or point itself, where the object went: its
// position is constant expressions the check can work out.
bool placesAtItsOwnPosition(std::string_view row, const PlacedObject& object) {
    const LevelFacts facts = LevelFacts::read(row);
    GamePosition at;
    // Exactly one object or one point must be found, since with two there would be no telling
    // which of them the row's position stands for.
    if (facts.objects.size() == 1 && facts.points.empty() && facts.objects[0].call.substr(0, 3) == "add")
        at = facts.objects[0].at;
    else if (facts.points.size() == 1 && facts.objects.empty() && facts.points[0].atKnown)
        at = facts.points[0].at;
    else
        return false;
    // Game positions are across, height, down; the map's across, down, height.
    return near(object.x, at.x) && near(object.y, at.z) && near(object.z, at.y);
}

} // namespace

std::vector<LevelObject> traceObjects(const std::vector<PlacedObject>& placed, std::string_view script,
                                      const std::vector<ScriptOrigin>& origins, const LevelDocument& document) {
    const std::vector<std::size_t> starts = originLines(script, origins);
    std::vector<LevelObject> objects;
    objects.reserve(placed.size());
    for (const PlacedObject& object : placed) {
        LevelObject shown;
        shown.kind = object.kind;
        shown.x = object.x;
        shown.y = object.y;
        shown.z = object.z;
        shown.size = object.size;
        shown.line = object.line;
        // Libraries loaded while the level loads have lines of their own.
        if (object.chunk != LevelChunk::Load && object.line > 0) {
            const auto after = std::upper_bound(starts.begin(), starts.end(), object.line);
            if (after != starts.begin()) {
                const ScriptOrigin& origin = origins[static_cast<std::size_t>(after - starts.begin()) - 1];
                // The index is checked against the document's size before the row is looked up, so
                // an origin past the last row leaves the object without one.
                if (origin.kind == ScriptOrigin::Kind::Row && origin.index < document.size()) {
                    // A position that reads as plain numbers but lies elsewhere ends the match
                    // here; the worked-out check below is tried only when no position could be
                    // read. These coordinates are compared axis by axis, without the swap of
                    // height and down that game positions need.
                    const auto read = readStatementPosition(document.value(origin.index));
                    if (read && near(object.x, read->position.x) && near(object.y, read->position.y) &&
                        near(object.z, read->position.z)) {
                        shown.row = origin.index;
                        shown.edition = document.edition(origin.index);
                        shown.movable = true;
                    } else if (!read && placesAtItsOwnPosition(document.value(origin.index), object)) {
                        // Its position is worked out ({10000 + 5000, 0, 0}): the row's,
                        // but a drag cannot write numbers over it.
                        shown.row = origin.index;
                        shown.edition = document.edition(origin.index);
                    }
                }
            }
        }
        // Objects without a row are added too, so the result has the same length and order as the
        // placed objects.
        objects.push_back(shown);
    }
    return objects;
}

std::vector<LevelObject> levelObjects(std::string_view script, const std::vector<ScriptOrigin>& origins,
                                      const LevelDocument& document, const SandboxLimits& limits,
                                      const std::string& gameFolder) {
    const SandboxRun run = LuaSandbox::run("level", script, limits, gameFolder);
    return traceObjects(run.objects, script, origins, document);
}

std::string_view kindName(PlacedObject::Kind kind) {
    using Kind = PlacedObject::Kind;
    switch (kind) {
    case Kind::StartPoint: return "start point";
    case Kind::Ring: return "ring";
    case Kind::DustCloud: return "dust cloud";
    case Kind::Pebble: return "pebble";
    case Kind::Asteroid: return "asteroid";
    case Kind::LocalSquadron: return "local squadron";
    case Kind::LocalNebula: return "local nebula";
    case Kind::Template: return "object";
    case Kind::Squadron: return "squadron";
    case Kind::Nebula: return "nebula";
    case Kind::Salvage: return "salvage";
    case Kind::Cloud: return "cloud";
    case Kind::Sphere: return "sphere";
    case Kind::Camera: return "camera";
    case Kind::FleetSlot: return "fleet slot";
    }
    return "object";
}

} // namespace mapwright
