#pragma once

#include "levelfile/LevelFacts.h"
#include "levelfile/LineIndex.h"
#include "levelfile/Problem.h"
#include "levelfile/ScriptLines.h"
#include "levelfile/ShortScript.h"
#include "lua4/LuaLexer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

struct DerivedValues;
class LevelDocument;
class LevelScriptWriter;
class OptionStore;
class RowMemory;

// One check of one level script, part by part: the Lua syntax as the game
// reads it, the players and start points, what lies outside the playing area,
// the option values that must be numbers and, for a generated level, the rows
// never written. In the text mode problems name script lines; traced to the
// document and writer, they name the rows, custom scripts and header lines
// the script came from. Problems of one kind beyond LevelCheck::kMaxPerKind
// fold into one summary; errors come first.
class LevelChecker {
public:
    LevelChecker(std::string_view script, double startDistance)
        : script_(script), lines_(script), startDistance_(startDistance) {}

    // How far apart start points must be: the option "Start Distance" when it
    // is a number, else LevelCheck::kStartDistance and a warning in `problems`.
    static double startDistanceOf(const OptionStore& options, std::vector<Problem>& problems);

    // The document mode: origins trace lines back to rows and scripts.
    void traceTo(const LevelDocument& document, const LevelScriptWriter& writer) {
        document_ = &document;
        writer_ = &writer;
    }

    void checkSyntax();
    // The syntax check with the rows read before: false when the script
    // cannot be checked that way and needs checkSyntax().
    bool checkSyntaxByRows(const RowMemory& rows);
    void checkFacts();
    // With the rows read before, when there are.
    void checkRowsNeverWritten(const RowMemory* rows);
    // Options written as numbers: maxPlayers, fog, glare, shadow, camera and
    // bounds take numbers. With the options, a statement the writer made from
    // one is told as that option.
    void checkOptionValues(const OptionStore* options, const DerivedValues* derived);

    // Rows the parser did not read, their statements taken as read before.
    std::size_t rowsLeftOut() const;

    std::vector<Problem> result();

private:
    void reportFindings(const std::vector<LuaLexer::Finding>& findings);

    // With the rows read before, lines are counted by rows.
    std::size_t lineOf(std::size_t offset) const;
    // The origin of the byte at offset, or none in the text mode.
    const ScriptOrigin* originOf(std::size_t offset) const;
    // "Row 12 "local": " and the like, in front of a message about the byte at offset.
    std::string where(const ScriptOrigin* origin, std::size_t line) const;
    // The rows that hold the facts at these offsets.
    template <typename Fact> std::vector<std::size_t> rowsOf(const std::vector<const Fact*>& facts) const;
    // A problem about the byte at offset.
    Problem at(Problem::Severity severity, std::size_t offset, const std::string& message) const;
    // Adds problems of one kind, the ones past the limit folded into a summary;
    // `beyond` more were found, whose rows the last of `found` holds.
    void addCapped(std::vector<Problem> found, const std::string& summary, std::size_t beyond = 0);

    std::string_view script_;
    LineIndex lines_;
    double startDistance_;
    const LevelDocument* document_ = nullptr;
    const LevelScriptWriter* writer_ = nullptr;
    LevelFacts facts_;
    // The rows read before, once the parser has read the shortened script in
    // place of the whole one; the objects of the rows it left out are found
    // there, not in facts_.
    const RowMemory* rows_ = nullptr;
    // facts_ points into its text.
    std::optional<ShortScript> shortened_;
    mutable std::optional<ScriptLines> rowLines_;
    bool aloneOnLine(std::size_t first, std::size_t end) const;

    std::vector<Problem> problems_;
    // The game's Lua cannot read the script: it is told so already.
    bool unreadable_ = false;
};

} // namespace mapwright
