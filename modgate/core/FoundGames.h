#pragma once

#include "core/GameFinder.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modgate {

// The games found on this host, as the launcher offers them while its folder
// edit names no game: looked for once, when first needed.
class FoundGames {
public:
    using Search = std::function<std::vector<FoundGame>()>;

    // Nothing is looked for until a search is given (the program gives the
    // user's home). Games already found stay.
    void setSearch(Search search) { search_ = std::move(search); }
    bool canSearch() const { return static_cast<bool>(search_); }

    // The games, looked for at the first call; none without a search.
    const std::vector<FoundGame>& games();
    // The games a search elsewhere (in the background) has found.
    void setFound(std::vector<FoundGame> games) { found_ = std::move(games); }
    bool searched() const { return found_.has_value(); }
    const Search& search() const { return search_; }

    enum class StartChoice {
        None,       // the folder names a game, or nothing is looked for
        TakeFirst,  // a first start found one game: it is the game folder now
        Offer,      // what was found is offered in the chooser
    };
    // After start-up, for the folder the edit holds. A folder the player has
    // set (settings.ini was there at start) is never replaced, only offered
    // an alternative.
    StartChoice atStart(const std::string& gameFolder, bool firstStart);

    // The game on a row of the chooser; nothing for a row it cannot show.
    std::optional<FoundGame> onRow(int row) const;

    // Where a find comes from, by its prefix: "Lutris: homeworld-2",
    // "Bottles (Flatpak): HW2", "Steam: app 244160", "Wine", ...
    static std::string sourceOf(const FoundGame& game);

    // The log's line when a first start takes the game found.
    static std::string takenNote(const FoundGame& game);

private:
    Search search_;
    std::optional<std::vector<FoundGame>> found_;
};

} // namespace modgate
