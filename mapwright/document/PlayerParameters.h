#pragma once

#include "document/NameValueList.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mapwright {

class LevelDocument;
class Log;

constexpr int kPlayerCount = 6;

// The parameters of the player statement, edited on the "Players" tab, and
// the player chosen in the player list.
class PlayerParameters : public NameValueList {
public:
    PlayerParameters();

    std::optional<int> selectedPlayer() const { return selected_; }
    // Player n becomes the selected one; its id and startPos take the value n.
    void selectPlayer(int n);
    // The player list shows no selected player any more: placing and deleting stop.
    void clearSelection() { selected_.reset(); }

private:
    std::optional<int> selected_;
};

// "Player<n>": the key of the player row, and the player list's item text.
std::string playerKey(int n);
// "Player<n>point": the key of the start-point row.
std::string pointKey(int n);
// player[n]={id=..,name=..,resources=..,raceID=..,startPos=..,}
std::string playerStatement(const PlayerParameters& parameters, int n);
// addPoint("StartPos<n>",{X,Z,Y},{0,0,0}); note the height in the middle.
std::string startPointStatement(int n, std::int32_t x, std::int32_t y, std::int32_t z);

// Puts the selected player at map position x, y, z: its old player row and
// start-point row go, and both rows are appended anew.
void placePlayer(LevelDocument& document, Log& log, const PlayerParameters& parameters, std::int32_t x,
                 std::int32_t y, std::int32_t z);
// Removes the selected player's row and its start-point row.
void deletePlayer(LevelDocument& document, const PlayerParameters& parameters);

} // namespace mapwright
