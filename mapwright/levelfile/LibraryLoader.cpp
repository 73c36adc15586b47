#include "levelfile/LibraryLoader.h"

#include "levelfile/ParseBounds.h"
#include "levelfile/SandboxLimiter.h"
#include "levelfile/StandInCall.h"
#include "lua4/Lua4Script.h"

#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <lua.hpp>

#include <algorithm>
#include <filesystem>

namespace mapwright {
namespace {

// A name a message shows: a level can make one as long as its memory.
std::string shortened(const std::string& name) {
    return name.size() > 200 ? name.substr(0, 200) + "..." : name;
}

LibraryLoader::Library refusedBecause(std::string why) {
    LibraryLoader::Library refused;
    refused.refusal = std::move(why);
    return refused;
}

// The library's copies as the front end makes them count against the level's
// memory; Full stops the making before a Lua error could jump over them.
struct LibraryMemory final : Lua4Script::Memory {
    struct Full {};
    explicit LibraryMemory(SandboxLimiter& held) : limiter(held) {}
    void charge(std::size_t bytes) override {
        if (bytes > limiter.roomLeft())
            throw Full{};
        limiter.hold(bytes);
    }
    void release(std::size_t bytes) override { limiter.release(bytes); }
    SandboxLimiter& limiter;
};

} // namespace

// The file the links lead to lies in the Data folder the links lead to: a
// link inside Data may not hand out a file from elsewhere.
bool LibraryLoader::insideData(const std::filesystem::path& host) const {
    std::error_code failed;
    const auto data = std::filesystem::canonical(platform::hostPath(gameFolder_ + "Data"), failed);
    if (failed)
        return false;
    const auto file = std::filesystem::canonical(host, failed);
    if (failed)
        return false;
    const auto inside = file.lexically_relative(data);
    return !inside.empty() && *inside.begin() != "..";
}

void LibraryLoader::install(lua_State* lua) {
    lua_pushlightuserdata(lua, this);
    lua_pushcclosure(lua, dofilepath, 1);
    lua_setglobal(lua, "dofilepath");
}

LibraryLoader::Library LibraryLoader::find(const std::string& path) const {
    constexpr std::string_view kData = "data:";
    std::string lower = path.substr(0, kData.size());
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower != kData)
        return refusedBecause("which is not in the game's Data folder");
    std::string relative = path.substr(kData.size());
    std::replace(relative.begin(), relative.end(), '/', '\\');
    while (!relative.empty() && relative.front() == '\\')
        relative.erase(0, 1);
    // Only files inside the Data folder.
    for (std::size_t from = 0; from <= relative.size();) {
        const std::size_t next = std::min(relative.find('\\', from), relative.size());
        if (relative.substr(from, next - from) == "..")
            return refusedBecause("which leads out of the game's Data folder");
        from = next + 1;
    }
    if (gameFolder_.empty())
        return refusedBecause("and no game folder is named in the options (Hw2 Morvane Dir.)");
    if (depth_ >= kMaxDepth)
        return refusedBecause("which is loaded again and again");
    Library library;
    library.file = gameFolder_ + "Data\\" + relative;
    try {
        const auto host = platform::hostPath(library.file);
        std::error_code failed;
        if (!std::filesystem::is_regular_file(host, failed)) {
            library.archived = archives_.find(relative);
            if (!library.archived)
                return refusedBecause("which is not in the game folder (" + shortened(library.file) + ")" +
                                      (archives_.archives().empty() ? "" : " nor in the archives of its Data folder"));
            library.file = library.archived->shown;
            library.size = library.archived->entry->fullSize;
            failed.clear();
        } else {
            if (!insideData(host))
                return refusedBecause("which leads out of the game's Data folder");
            library.size = std::filesystem::file_size(host, failed);
        }
        if (failed || library.size > kMaxBytes)
            return refusedBecause("which is larger than any level may be");
    } catch (const platform::Error& error) {
        return refusedBecause(std::string("which cannot be read: ") + error.what());
    }
    return library;
}

// A Lua error jumps over C++ destructors, so every text here ends in its block
// before anything is raised: a level calling this in a loop under pcall must
// not leave its texts behind.
int LibraryLoader::dofilepath(lua_State* lua) {
    LibraryLoader& loader = *static_cast<LibraryLoader*>(lua_touserdata(lua, lua_upvalueindex(1)));
    SandboxLimiter& limiter = SandboxLimiter::of(lua);
    StandInCall::needString(lua, "dofilepath", 1);
    // A look-up in the file system costs what thousands of instructions do.
    limiter.chargeWork(lua, kLookupWork + lua_rawlen(lua, 1) / SandboxLimiter::kBytesPerInstruction);
    const auto refuse = [&](const std::string& path, const std::string& why) {
        limiter.refuse(limiter.fileName() + ":" + std::to_string(StandInCall::line(lua)) +
                       ": the level needs the library \"" + shortened(path) + "\", " + why);
    };
    // A name no file has is refused before it is copied: a level can make one
    // as long as its memory.
    if (lua_rawlen(lua, 1) > kMaxName) {
        refuse(std::string(lua_tostring(lua, 1), 201), "whose name is longer than any file's");
        limiter.stop(lua);
    }
    std::uintmax_t size = 0;
    {
        const std::string path = lua_tostring(lua, 1);
        const Library library = loader.find(path);
        if (!library.refusal.empty())
            refuse(path, library.refusal);
        size = library.size;
        loader.file_ = library.file;
        loader.archived_ = library.archived;
    }
    if (!limiter.refusal().empty())
        limiter.stop(lua);
    limiter.charge(lua, static_cast<std::size_t>(size) + 128);
    // Read and parsed a byte at a time.
    limiter.chargeWork(lua, size);
    int loaded = LUA_OK;
    {
        const std::string path = lua_tostring(lua, 1);
        LibraryMemory memory{limiter};
        try {
            // A library is Lua 4 as the level is, and read the same way.
            const std::string text = loader.archived_ ? loader.archives_.read(*loader.archived_, kMaxBytes)
                                                      : platform::readFile(loader.file_);
            if (const auto bound = ParseBounds::check(text))
                throw platform::Error(loader.file_ + ":" + std::to_string(bound->line) + ": " + bound->message);
            const Lua4Script::Runnable script = Lua4Script::runnable(text, memory);
            if (script.lua5Only) {
                // Named as Lua names the library in its own errors, so the
                // message gives the library's whole path and line.
                const std::string why = limiter.chunkName(path).substr(1) + ":" +
                                        std::to_string(Lua4Script::lineOf(text, script.lua5Only->offset)) + ": " +
                                        Lua4Script::refusal(*script.lua5Only);
                lua_pushlstring(lua, why.data(), why.size());
                loaded = LUA_ERRSYNTAX;
            } else {
                // Loading is protected: it reports its failure instead of raising it.
                loaded = luaL_loadbufferx(lua, script.text.data(), script.text.size(), limiter.chunkName(path).c_str(),
                                          "t");
            }
        } catch (const platform::Error& error) {
            refuse(path, std::string("which cannot be read: ") + error.what());
        } catch (const LibraryMemory::Full&) {
            limiter.markOutOfMemory();
        }
    }
    if (!limiter.refusal().empty() || limiter.ranOutOfMemory())
        limiter.stop(lua);
    if (loaded != LUA_OK)
        lua_error(lua);
    ++loader.depth_;
    const int status = lua_pcall(lua, 0, 0, 0);
    --loader.depth_;
    if (status != LUA_OK)
        lua_error(lua);
    return 0;
}

} // namespace mapwright
