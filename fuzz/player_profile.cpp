// playercfg.lua: read, every setting asked, one switched and written back.
#include "fuzz/FuzzSandbox.h"

#include "modgate/core/GamePaths.h"
#include "modgate/core/PlayerProfile.h"
#include "platform/Error.h"

#include <cstdlib>

// The input's length, not its content, picks the setting and its new state: 10 bytes ask for on,
// 11 for off. That leaves every byte free to be profile text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchFolder({"game/bin/profiles/profile1"});
    const std::string game = "game/";
    fuzzing::putFile(modgate::profilePath(game), std::string(reinterpret_cast<const char*>(data), size));
    modgate::PlayerProfile profile;
    profile.loadIfExists(game);
    profile.read(game);
    const char* setting = modgate::profileSettings[size % modgate::profileSettings.size()];
    // Only a write that reports Written is held to its value; another result or a platform::Error
    // ends the run normally.
    try {
        const bool on = size % 2 == 0;
        if (profile.write(game, setting, on) == modgate::PlayerProfile::WriteResult::Written &&
            profile.value(setting) != on)
            std::abort(); // a written setting reads back as written
    } catch (const platform::Error&) {
    }
    return 0;
}
