#include "canvas/MapPlacement.h"

#include "canvas/MapCoordinates.h"
#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/OptionStore.h"
#include "document/PlayerParameters.h"

#include "platform/Error.h"
#include "platform/WholeNumber.h"

#include <algorithm>

namespace mapwright {

namespace {

std::string placesText(int count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

} // namespace

PlacementResult MapPlacement::run(const PlacementInputs& inputs) {
    const int n = rotationOrder(inputs.symmetry);
    // Rotational symmetry places one player per image, Player0 at the point
    // itself; a mirror repeats everything but the players.
    const bool playersAround = tools_.players && n > 0;
    const PixelPosition centre = inputs.pictureCentre;
    const auto places = symmetryImages(inputs.symmetry, {position_.x, position_.y});
    const auto pixels = symmetryImages(inputs.symmetry, {std::int64_t{inputs.pointer.x} - centre.x,
                                                         std::int64_t{inputs.pointer.y} - centre.y});
    const std::int64_t extent = std::int64_t{inputs.levelSize} * (inputs.x10 ? 10 : 1);

    // Images that round to one place (the centre, a point on a mirror's axis)
    // are placed once; the own place and its images are held to the bounds alike.
    std::vector<bool> place(places.size(), false);
    PlacementResult result;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (std::find(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(i), places[i]) !=
            places.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        place[i] = insideInnerBounds(places[i], extent);
        if (place[i])
            continue;
        if (i == 0)
            result.ownOutside = true;
        else
            ++result.imagesOutside;
    }
    // Start points all round or none: a fair map has no player short of one.
    result.playersLeftOut = playersAround && result.leftOut();
    // With no other tool down a refused ring of players is no placement at
    // all: no counter step, no mark.
    if (result.playersLeftOut && !tools_.ringAdd && !tools_.asteroidAdd && !tools_.local)
        std::fill(place.begin(), place.end(), false);

    bool angleDrawn = false;
    int playersPlaced = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!place[i])
            continue;
        // A brush tick draws one dust angle; its images carry it turned.
        if (!angleDrawn && inputs.kind == PlacementKind::BrushTick && tools_.ringAdd &&
            features_.drawsAngleEachTick())
            features_.newDustAngle();
        angleDrawn = true;
        Copy copy;
        copy.position = {static_cast<std::int32_t>(places[i].x), static_cast<std::int32_t>(places[i].y),
                         position_.z};
        copy.pixel = {static_cast<std::int32_t>(centre.x + pixels[i].x),
                      static_cast<std::int32_t>(centre.y + pixels[i].y)};
        if (i == 0)
            copy.pixel = inputs.pointer;
        if (playersAround) {
            // Player0 at the point itself, then one player per image placed.
            copy.players.place = !result.playersLeftOut;
            copy.players.number = playersPlaced;
        } else {
            copy.players.place = i == 0;
        }
        if (i > 0)
            copy.dustAngle = imageAngle(inputs.symmetry, i, features_.dustAngle());
        if (tools_.players && copy.players.place)
            ++playersPlaced;
        std::optional<std::string> pixelText = placeAt(copy, inputs);
        result.painted = result.painted || pixelText.has_value();
        if (i == 0)
            result.pixelText = std::move(pixelText);
    }
    // The pointer's own mark is the one the status bar shows.
    if (result.pixelText)
        canvas_.pixel = inputs.pointer;

    if (result.leftOut() && inputs.tellOutside) {
        std::vector<std::string> why;
        if (result.ownOutside)
            why.push_back(inputs.symmetry == Symmetry::Off || !result.painted
                              ? "Outside the playing area: nothing placed"
                              : "Outside the playing area: the pointer's own copy is not placed");
        if (result.imagesOutside > 0)
            why.push_back("Symmetry: " + placesText(result.imagesOutside,
                                                    " image lies outside the playing area and is not placed",
                                                    " images lie outside the playing area and are not placed"));
        if (result.playersLeftOut)
            why.push_back("Symmetry: a start point would lie outside the playing area, so no players are placed");
        std::string notice;
        for (const std::string& line : why) {
            log_.add(line);
            notice += (notice.empty() ? "" : "; ") + line;
        }
        result.notice = std::move(notice);
    }
    if (playersAround && playersPlaced > 0 && inputs.options)
        result.playersRaised = raisePlayerCount(*inputs.options, log_, playersPlaced);
    return result;
}

std::optional<std::string> MapPlacement::placeAt(const Copy& copy, const PlacementInputs& inputs) {
    const MapPosition& position = copy.position;
    // Every placement steps the ID counter (unless frozen), whatever tool is down.
    local_.placementStep(localSink_);
    if (tools_.players && copy.players.place) {
        if (copy.players.number) {
            // As if player k had been chosen in the player list.
            PlayerParameters chosen = players_;
            chosen.selectPlayer(*copy.players.number);
            placePlayer(document_, log_, chosen, position.x, position.y, position.z);
        } else {
            placePlayer(document_, log_, players_, position.x, position.y, position.z);
        }
    }
    if (tools_.ringAdd)
        document_.append("ringADD", features_.featureRow(position.x, position.y, position.z, copy.dustAngle));
    if (tools_.asteroidAdd)
        addObject(position, inputs.templateText);
    if (tools_.local)
        local_.place(position.x, position.y, position.z, inputs.kind, localSink_);
    if (inputs.painting)
        return paintMark(copy.pixel, inputs);
    return std::nullopt;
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
