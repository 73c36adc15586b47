#pragma once

#include "levelfile/Problem.h"
#include "levelfile/RowMemory.h"

#include <string_view>
#include <vector>

namespace mapwright {

class LevelDocument;
class OptionStore;
struct DerivedValues;
class LevelScriptWriter;

// Finds what would keep a level from loading in the game, or make it load
// wrong, without running any of it: the Lua syntax through the Lua 5.4 parser
// (with the game's Lua 4 in mind), the start points, objects outside the
// playing area, rows that never reach the level and options that should be
// numbers. Errors come first, each group in script order.
//
// A check remembers the rows it read: the next check of the same document
// reads only the rows changed since, and gives the Lua parser the script
// without the runs of rows that need no parsing. The result is the same as
// checking everything anew.
class LevelCheck {
public:
    // Start points closer than this (level units) are reported; the option of
    // this name, when present, overrides it.
    static constexpr double kStartDistance = 5000;
    static constexpr std::string_view kStartDistanceOption = "Start Distance";
    // Problems of one kind beyond this many are told in one summary line.
    static constexpr std::size_t kMaxPerKind = 50;

    // A level the writer generated from the document, options and scripts:
    // problems name the rows, custom scripts or header lines they come from.
    std::vector<Problem> check(const LevelDocument& document, const OptionStore& options,
                               const DerivedValues& derived, const LevelScriptWriter& writer);

    // The same check with nothing remembered: every row read and the whole
    // script parsed.
    static std::vector<Problem> checkAnew(const LevelDocument& document, const OptionStore& options,
                                          const DerivedValues& derived, const LevelScriptWriter& writer);

    // Any level text, as a file holds it: problems name script lines.
    static std::vector<Problem> checkText(std::string_view script, double startDistance = kStartDistance);

    // What the last check() did: the rows it read anew, and the rows the
    // parser was spared.
    struct Work {
        std::size_t rowsRead = 0;
        std::size_t rowsLeftOut = 0;
    };
    const Work& lastWork() const { return work_; }

private:
    RowMemory rows_;
    Work work_;
};

} // namespace mapwright
