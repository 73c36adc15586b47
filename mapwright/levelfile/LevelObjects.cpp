#include "levelfile/LevelObjects.h"

#include "canvas/StatementPosition.h"
#include "document/LevelDocument.h"
#include "levelfile/LuaSandbox.h"

#include <algorithm>
#include <cmath>

namespace mapwright {

namespace {

// The line each origin's stretch starts on.
std::vector<std::size_t> originLines(std::string_view script, const std::vector<ScriptOrigin>& origins) {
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

bool near(double placed, std::int32_t written) { return std::abs(placed - written) < 1.0; }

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
                if (origin.kind == ScriptOrigin::Kind::Row && origin.index < document.size()) {
                    const auto read = readStatementPosition(document.value(origin.index));
                    if (read && near(object.x, read->position.x) && near(object.y, read->position.y) &&
                        near(object.z, read->position.z)) {
                        shown.row = origin.index;
                        shown.edition = document.edition(origin.index);
                        shown.movable = true;
                    }
                }
            }
        }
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
