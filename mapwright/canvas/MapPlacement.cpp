#include "MapPlacement.h"

#include "LevelDocument.h"
#include "Log.h"
#include "MapCoordinates.h"
#include "OptionStore.h"
#include "PlayerParameters.h"

#include "platform/Error.h"
#include "platform/WholeNumber.h"

namespace mapwright {

PlacementResult MapPlacement::run(const PlacementInputs& inputs) {
    if (inputs.symmetry == Symmetry::Off)
        return placeAt(position_, inputs.pointer, {}, inputs);
    return runSymmetric(inputs);
}

PlacementResult MapPlacement::placeAt(const MapPosition& position, PixelPosition pixel, PlayerChoice players,
                                      const PlacementInputs& inputs) {
    PlacementResult result;
    // Every placement steps the ID counter (unless frozen), whatever tool is down.
    local_.placementStep(localSink_);
    if (tools_.players && players.place) {
        if (players.number) {
            // As if player k had been chosen in the player list.
            PlayerParameters chosen = players_;
            chosen.selectPlayer(*players.number);
            placePlayer(document_, log_, chosen, position.x, position.y, position.z);
        } else {
            placePlayer(document_, log_, players_, position.x, position.y, position.z);
        }
    }
    if (tools_.ringAdd)
        document_.append("ringADD", features_.placeFeature(position.x, position.y, position.z, inputs.kind));
    if (tools_.asteroidAdd)
        addObject(position, inputs.templateText);
    if (tools_.local)
        local_.place(position.x, position.y, position.z, inputs.kind, localSink_);
    if (inputs.painting)
        result.pixelText = paintMark(pixel, inputs);
    return result;
}

PlacementResult MapPlacement::runSymmetric(const PlacementInputs& inputs) {
    const int n = rotationOrder(inputs.symmetry);
    // Rotational symmetry places one player per image, Player0 at the point
    // itself; a mirror repeats everything but the players.
    const bool playersAround = tools_.players && n > 0;
    const PixelPosition centre = inputs.pictureCentre;
    const auto places = symmetryImages(inputs.symmetry, {position_.x, position_.y});
    const auto pixels = symmetryImages(inputs.symmetry, {std::int64_t{inputs.pointer.x} - centre.x,
                                                         std::int64_t{inputs.pointer.y} - centre.y});
    PlacementResult result;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && !insideInnerBounds(places[i], inputs.levelSize)) {
            ++result.imagesOutside;
            continue;
        }
        const MapPosition at{static_cast<std::int32_t>(places[i].x), static_cast<std::int32_t>(places[i].y),
                             position_.z};
        const PixelPosition pixel{static_cast<std::int32_t>(centre.x + pixels[i].x),
                                  static_cast<std::int32_t>(centre.y + pixels[i].y)};
        PlayerChoice players;
        if (playersAround)
            players.number = static_cast<int>(i);
        else
            players.place = i == 0;
        PlacementResult one = placeAt(at, pixel, players, inputs);
        if (i == 0)
            result.pixelText = std::move(one.pixelText);
    }
    // The pointer's own mark is the one the status bar shows.
    if (result.pixelText)
        canvas_.pixel = inputs.pointer;
    if (result.imagesOutside > 0 && inputs.tellOutside)
        log_.add("Symmetry: " + std::to_string(result.imagesOutside) +
                 (result.imagesOutside == 1 ? " image lies outside the playing area and is not placed"
                                            : " images lie outside the playing area and are not placed"));
    if (playersAround && inputs.options)
        result.playersRaised = raisePlayerCount(*inputs.options, log_, n);
    return result;
}

bool raisePlayerCount(OptionStore& options, Log& log, int players) {
    const std::string text = options.lookup("Players");
    std::int32_t count = 0;
    try {
        count = platform::parseInt(text);
    } catch (const platform::Error&) {
        count = 0; // not a number: the game reads none, so any count is higher
    }
    if (count >= players)
        return false;
    const std::string value = std::to_string(players);
    if (!options.setValue("Players", value))
        options.append("Players=" + value);
    log.add("Players set to " + value + " for " + value + " start points");
    return true;
}

std::string objectRowValue(const MapPosition& position, const std::string& templateText) {
    return "asteroidAdd(" + std::to_string(position.x) + "," + std::to_string(position.y) + "," +
           std::to_string(position.z) + "," + templateText;
}

void MapPlacement::addObject(const MapPosition& position, const std::string& templateText) {
    log_.add("Add Object");
    document_.append("asteroidADD", objectRowValue(position, templateText));
}

std::string MapPlacement::paintMark(PixelPosition pixel, const PlacementInputs& inputs) {
    canvas_.pixel = pixel;
    mapwright::paintMark(canvas_, canvas_.pixel, style_, inputs.autoColour);
    return pixelText(canvas_.pixel);
}

} // namespace mapwright
