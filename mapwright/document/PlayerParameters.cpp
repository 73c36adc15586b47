#include "document/PlayerParameters.h"

#include "document/LevelDocument.h"
#include "document/Log.h"

namespace mapwright {

PlayerParameters::PlayerParameters()
    : NameValueList(
          {"id=0", "name=\"Vaygr\"", "resources=1500", "raceID=2", "startPos=1", "addPoint=\"StartPos0\""}) {}

void PlayerParameters::selectPlayer(int n) {
    const std::string number = std::to_string(n);
    setValue("id", number);
    setValue("startPos", number);
    selected_ = n;
}

std::string playerKey(int n) {
    return "Player" + std::to_string(n);
}

std::string pointKey(int n) {
    return "Player" + std::to_string(n) + "point";
}

std::string playerStatement(const PlayerParameters& parameters, int n) {
    std::string statement = "player[" + std::to_string(n) + "]={";
    bool first = true;
    for (const char* name : {"id", "name", "resources", "raceID", "startPos"}) {
        if (!first)
            statement += ',';
        first = false;
        if (const auto at = parameters.find(name))
            statement += parameters.row(*at);
    }
    statement += ",}";
    return statement;
}

std::string startPointStatement(int n, std::int32_t x, std::int32_t y, std::int32_t z) {
    return "addPoint(\"StartPos" + std::to_string(n) + "\",{" + std::to_string(x) + "," + std::to_string(z) +
           "," + std::to_string(y) + "},{0,0,0})";
}

void placePlayer(LevelDocument& document, Log& log, const PlayerParameters& parameters, std::int32_t x,
                 std::int32_t y, std::int32_t z) {
    log.add("Add Player start location");
    const auto n = parameters.selectedPlayer();
    if (!n)
        return;
    const std::string key = playerKey(*n);
    const std::string point = pointKey(*n);
    if (const auto old = document.find(key)) {
        log.add(std::to_string(*old));
        document.remove(*old);
        if (const auto oldPoint = document.find(point))
            document.remove(*oldPoint);
    }
    document.append(key, playerStatement(parameters, *n));
    document.append(point, startPointStatement(*n, x, y, z));
}

void deletePlayer(LevelDocument& document, const PlayerParameters& parameters) {
    const auto n = parameters.selectedPlayer();
    if (!n)
        return;
    const std::string key = playerKey(*n);
    const auto row = document.find(key);
    if (!row)
        return;
    document.remove(*row);
    // The start-point key differs only in case from key + "Point", and Find ignores case.
    if (const auto point = document.find(key + "Point"))
        document.remove(*point);
}

} // namespace mapwright
