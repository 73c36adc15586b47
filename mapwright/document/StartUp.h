#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mapwright {

class OptionStore;
struct DerivedValues;
class Log;

// The lists start-up fills from the scripts folder.
struct StartUpLists {
    std::vector<std::string> scripts;    // "*.txt" custom scripts
    std::vector<std::string> objectSets; // "*.obx" object sets
    std::vector<std::string> templates;  // lines of the template list file
    std::vector<std::string> stars;      // lines of starfield.dat
};

// Called with the new level size whenever it is derived, so the height slider
// can take the range -size ... size.
using LevelSizeChanged = std::function<void(std::int32_t levelSize)>;

constexpr const char* kTemplateList = "..\\scripts\\asteroidADD\\asteroidADD.txt";
constexpr const char* kStarList = "starfield.dat";

// The program's start: enters the scripts folder below the current folder,
// lists it, loads option.ini, the template and star lists, and derives the
// level size, level file name and game folder path. A platform failure throws
// and ends start-up where it happened; what was filled so far stays.
void startUp(OptionStore& options, DerivedValues& derived, Log& log, StartUpLists& lists,
             const LevelSizeChanged& levelSizeChanged);

// Re-derives the values from the store and writes option.ini. Throws, with
// nothing saved, when the level size is refused or the file cannot be written.
void applyOptions(const OptionStore& options, DerivedValues& derived, Log& log,
                  const LevelSizeChanged& levelSizeChanged);

// The same without writing option.ini: an opened level sets options the map
// maker has not chosen to keep yet.
void deriveValues(const OptionStore& options, DerivedValues& derived, Log& log,
                  const LevelSizeChanged& levelSizeChanged);

} // namespace mapwright
