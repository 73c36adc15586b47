#pragma once

#include "archive/GameDataArchives.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

struct lua_State;

namespace mapwright {

// dofilepath("data:scripts/x.lua") as the game has it: runs the named file of
// the game folder's Data folder in the level's state. A library that is not
// there, a path that leads out of Data or a library loaded within itself too
// deep refuses the level with a message naming the library, even when the
// level's own pcall catches the error: half a level is not read.
class LibraryLoader {
public:
    // A library is read only up to the size of the largest level.
    static constexpr std::uintmax_t kMaxBytes = 64u * 1024 * 1024;
    // Libraries loading libraries this deep are loading each other for ever.
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxName = 4096;
    // Instructions one look-up counts as: a level loading libraries without
    // end stops after 10,000 of them.
    static constexpr std::uint64_t kLookupWork = 20'000;

    // `gameFolder` as the options name it, ending in a separator; empty for none.
    explicit LibraryLoader(std::string gameFolder)
        : gameFolder_(std::move(gameFolder)), archives_(gameFolder_ + "Data\\") {}

    // Makes dofilepath a global of the state.
    void install(lua_State* lua);

    // Where the library a level names lies, or why the level cannot have it.
    struct Library {
        std::string file;
        std::uintmax_t size = 0;
        // Ends the message "the level needs the library "...", ": empty when found.
        std::string refusal;
        // Set when the loose Data folder lacks it and an archive of the Data folder holds it.
        std::optional<archive::GameDataArchives::Found> archived;
    };
    Library find(const std::string& path) const;

private:
    static int dofilepath(lua_State* lua);
    bool insideData(const std::filesystem::path& host) const;

    std::string gameFolder_;
    // Looked through when the loose Data folder lacks a library; opened at the first such look.
    mutable archive::GameDataArchives archives_;
    int depth_ = 0;
    // The library found, kept here between finding and reading it: a Lua
    // error jumps over C++ destructors.
    std::string file_;
    std::optional<archive::GameDataArchives::Found> archived_;
};

} // namespace mapwright
