#include "MapPlacement.h"

#include "LevelDocument.h"
#include "Log.h"
#include "MapCoordinates.h"
#include "PlayerParameters.h"

namespace mapwright {

PlacementResult MapPlacement::run(const PlacementInputs& inputs) {
    PlacementResult result;
    // Every placement steps the ID counter (unless frozen), whatever tool is down.
    local_.placementStep(localSink_);
    if (tools_.players)
        placePlayer(document_, log_, players_, position_.x, position_.y, position_.z);
    if (tools_.ringAdd)
        document_.append("ringADD", features_.placeFeature(position_.x, position_.y, position_.z, inputs.kind));
    if (tools_.asteroidAdd)
        addObject(inputs.templateText);
    if (tools_.local)
        local_.place(position_.x, position_.y, position_.z, inputs.kind, localSink_);
    if (inputs.painting)
        result.pixelText = paintMark(inputs);
    return result;
}

std::string objectRowValue(const MapPosition& position, const std::string& templateText) {
    return "asteroidAdd(" + std::to_string(position.x) + "," + std::to_string(position.y) + "," +
           std::to_string(position.z) + "," + templateText;
}

void MapPlacement::addObject(const std::string& templateText) {
    log_.add("Add Object");
    document_.append("asteroidADD", objectRowValue(position_, templateText));
}

std::string MapPlacement::paintMark(const PlacementInputs& inputs) {
    canvas_.pixel = inputs.pointer;
    mapwright::paintMark(canvas_.picture, canvas_.pixel, style_, inputs.autoColour);
    return pixelText(canvas_.pixel);
}

} // namespace mapwright
