/*
 * Turns a level script into a list of problems. One of the two syntax steps runs first and fills
 * facts_, which the option and fact checks then judge. Byte offsets into the whole script tie
 * everything together: an offset leads to the row, header script or custom script it came from,
 * and so to the wording and rows of the problem. The row path parses a shortened script, so it
 * moves its offsets back and takes what was left out from RowMemory. Problems are gathered one
 * kind at a time, capped, and sorted by severity when the result is taken.
 */
#include "levelfile/LevelChecker.h"

#include "levelfile/LevelCheck.h"
#include "levelfile/LuaCompile.h"
#include "levelfile/RowMemory.h"
#include "lua4/Lua4FrontEnd.h"
#include "lua4/Lua4Script.h"

#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"
#include "document/ScriptOrigin.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace mapwright {
namespace {

using Severity = Problem::Severity;

// The result is a view into the given text and lasts no longer than that text. Blanks are spaces
// and tabs; a text of nothing else gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A decimal number as the game's Lua reads it, blanks around allowed.
bool isLuaNumber(std::string_view text) {
    text = trimmed(text);
    // The minus comes off together with the blanks after it, so "- 5" counts as a number, while
    // "--5" and "-+5" are refused by the next test.
    if (!text.empty() && text.front() == '-')
        text = trimmed(text.substr(1));
    // std::from_chars would read "inf" and "nan" as numbers; the letter n in both keeps them out.
    if (text.empty() || text.front() == '+' || text.front() == '-' || text.find_first_of("xXnN") != text.npos)
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12abc" stops after 12 and is refused. So is "1e999",
    // which from_chars reports as out of range.
    return error == std::errc() && end == text.data() + text.size();
}

// The shortest text that reads back as the same number: "1200", "0.5",
// "1e+308"; a whole number the game's numbers hold exactly in full digits.
std::string number(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no test.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

std::string position(const GamePosition& at) {
    return "{" + number(at.x) + "," + number(at.y) + "," + number(at.z) + "}";
}

// The game reads levels with Lua 4: the parser reads the front end's Lua 5.4
// text, whose lines are the level's, and the forms Lua 4 refuses are told.
struct Lua4Reading {
    std::vector<LuaLexer::Finding> lua5Only;
    std::optional<LuaCompileError> error;
};

// The findings carry offsets into the script, the error a line number. Both can be told against
// the script itself because the translated text keeps its lines.
Lua4Reading compileLua4(std::string_view script) {
    auto translation = Lua4FrontEnd::translate(script);
    return {std::move(translation.lua5Only), compileLua(translation.text)};
}

} // namespace

// Without the option the default of 5000 holds silently. With a value that is no number, such as
// "far", the default holds too, but a warning without line or rows is added to `problems`.
double LevelChecker::startDistanceOf(const OptionStore& options, std::vector<Problem>& problems) {
    double startDistance = LevelCheck::kStartDistance;
    if (const auto value = options.NameValueList::lookup(LevelCheck::kStartDistanceOption)) {
        if (isLuaNumber(*value)) {
            std::from_chars(trimmed(*value).data(), trimmed(*value).data() + trimmed(*value).size(),
                            startDistance);
        } else {
            Problem problem;
            problem.severity = Severity::Warning;
            problem.message = "the option \"" + std::string(LevelCheck::kStartDistanceOption) + "\" is \"" +
                              std::string(*value) + "\", not a number; start points are held " +
                              number(LevelCheck::kStartDistance) + " units apart";
            problems.push_back(std::move(problem));
        }
    }
    return startDistance;
}

// Tests rows_ and not shortened_, because a row check that gave up leaves shortened_ filled
// although the whole script was parsed afterwards. The ranges are half open: 3 to 7 counts 4 rows.
std::size_t LevelChecker::rowsLeftOut() const {
    std::size_t count = 0;
    if (rows_)
        for (const auto& [first, end] : shortened_->leftOut)
            count += end - first;
    return count;
}

// Only the severity is compared and the sort is stable, so within one severity the problems keep
// the order in which the checks added them. The list is moved out, so this is to be called once,
// after the last check.
std::vector<Problem> LevelChecker::result() {
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const Problem& a, const Problem& b) { return a.severity < b.severity; });
    return std::move(problems_);
}

std::size_t LevelChecker::lineOf(std::size_t offset) const {
    if (!rows_)
        return lines_.lineOf(offset);
    // The line table of the row path is built at the first question for a line, so a level without
    // problems need not pay for it.
    if (!rowLines_)
        rowLines_.emplace(script_, writer_->origins(), *rows_);
    return rowLines_->lineOf(offset);
}

const ScriptOrigin* LevelChecker::originOf(std::size_t offset) const {
    if (!writer_)
        return nullptr;
    // The block holding an offset is the last one starting at or before it. With blocks at 0, 40
    // and 90, offset 40 finds 90 as the first start beyond it and steps back to 40. This needs the
    // origins sorted by offset; an offset before the first block has no origin.
    const auto& origins = writer_->origins();
    auto it =
        std::upper_bound(origins.begin(), origins.end(), offset,
                         [](std::size_t at, const ScriptOrigin& origin) { return at < origin.offset; });
    return it == origins.begin() ? nullptr : &*(it - 1);
}

// Gives the start of a message. Plain text gets none, since there is no writer to trace to and the
// problem carries its line anyway.
std::string LevelChecker::where(const ScriptOrigin* origin, std::size_t line) const {
    if (!writer_)
        return {};
    if (!origin)
        return "Level script line " + std::to_string(line) + ": ";
    const std::size_t inBlock = line - lineOf(origin->offset) + 1;
    switch (origin->kind) {
    case ScriptOrigin::Kind::Row:
        return "Row " + std::to_string(origin->index + 1) + " \"" +
               std::string(document_->key(origin->index)) + "\": ";
    case ScriptOrigin::Kind::HeaderScript:
        return "Header script line " + std::to_string(inBlock) + ": ";
    case ScriptOrigin::Kind::CustomScript:
        return "Custom script \"" + writer_->blockNames()[origin->index] + "\" line " +
               std::to_string(inBlock) + ": ";
    case ScriptOrigin::Kind::Writer:
        break;
    }
    return "Level script line " + std::to_string(line) + ": ";
}

// Facts that come from scripts or from the writer's own lines add nothing, so the result can be
// shorter than `facts` and even empty. The order of the facts is kept.
template <typename Fact>
std::vector<std::size_t> LevelChecker::rowsOf(const std::vector<const Fact*>& facts) const {
    std::vector<std::size_t> rows;
    for (const Fact* fact : facts)
        if (const ScriptOrigin* origin = originOf(fact->offset);
            origin && origin->kind == ScriptOrigin::Kind::Row)
            rows.push_back(origin->index);
    return rows;
}

// The line is that of the whole script, also when the message names a row or a line within a
// custom script. Rows are filled only for text that a row produced.
Problem LevelChecker::at(Severity severity, std::size_t offset, const std::string& message) const {
    Problem problem;
    problem.severity = severity;
    problem.line = lineOf(offset);
    const ScriptOrigin* origin = originOf(offset);
    problem.message = where(origin, problem.line) + message;
    if (origin && origin->kind == ScriptOrigin::Kind::Row)
        problem.rows.push_back(origin->index);
    return problem;
}

// Adds up to 50 problems as they are and folds the rest into one. `beyond` counts the problems the
// caller has folded into the last entry already: 53 entries and 0 beyond give 50 problems and "3
// more".
void LevelChecker::addCapped(std::vector<Problem> found, const std::string& summary, std::size_t beyond) {
    if (found.size() <= LevelCheck::kMaxPerKind) {
        for (auto& problem : found)
            problems_.push_back(std::move(problem));
        return;
    }
    Problem rest;
    // The summary takes the severity and line of the first problem it replaces, so it sorts along
    // with its kind.
    rest.severity = found[LevelCheck::kMaxPerKind].severity;
    rest.line = found[LevelCheck::kMaxPerKind].line;
    rest.message = std::to_string(found.size() - LevelCheck::kMaxPerKind + beyond) + " more: " + summary;
    // The rows must be gathered before the resize below drops the problems that hold them; through
    // them the summary still points at each row concerned.
    for (std::size_t i = LevelCheck::kMaxPerKind; i < found.size(); ++i)
        rest.rows.insert(rest.rows.end(), found[i].rows.begin(), found[i].rows.end());
    found.resize(LevelCheck::kMaxPerKind);
    for (auto& problem : found)
        problems_.push_back(std::move(problem));
    problems_.push_back(std::move(rest));
}

// Only blanks before the text from `first` to `end` on its line, and only
// blanks or a comment after it.
bool LevelChecker::aloneOnLine(std::size_t first, std::size_t end) const {
    // The search starts one character before `first` and runs backwards. At offset 0 nothing lies
    // before, and without an earlier line break the line starts at 0.
    const std::size_t lineStart = script_.find_last_of("\r\n", first == 0 ? 0 : first - 1);
    const std::size_t from = first == 0 || lineStart == std::string_view::npos ? 0 : lineStart + 1;
    if (script_.substr(from, first - from).find_first_not_of(" \t") != std::string_view::npos)
        return false;
    // substr throws when its start lies past the end of the text, hence the limit.
    std::string_view rest = script_.substr(std::min(end, script_.size()));
    rest = rest.substr(0, rest.find_first_of("\r\n"));
    // When only blanks are left the search gives npos, and the minimum then removes the whole
    // rest.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    return rest.empty() || rest.starts_with("--");
}

void LevelChecker::reportFindings(const std::vector<LuaLexer::Finding>& findings) {
    std::vector<Problem> lua5;
    std::size_t beyond = 0;
    for (const auto& finding : findings) {
        // Past the first that start the summary only the rows are kept: a
        // level of millions of "#" is not millions of messages.
        if (lua5.size() > LevelCheck::kMaxPerKind) {
            // At this point 51 entries exist, the last being the one that addCapped will fold. Its
            // rows grow while the message count stays put: 200 findings give 51 entries and 149
            // beyond, told as 50 problems and "150 more".
            const Problem more = at(Severity::Error, finding.offset, {});
            lua5.back().rows.insert(lua5.back().rows.end(), more.rows.begin(), more.rows.end());
            ++beyond;
            continue;
        }
        lua5.push_back(at(Severity::Error, finding.offset, Lua4Script::refusal(finding)));
    }
    // Keeps checkFacts from judging DetermChunk in a script that has been refused already. An
    // earlier true is kept.
    unreadable_ = unreadable_ || !lua5.empty();
    addCapped(std::move(lua5), "Lua 5 only forms the game will not load", beyond);
}

void LevelChecker::checkSyntax() {
    // The facts are read whatever the parser says afterwards, so the later checks still have
    // something to judge in a level with a syntax error.
    facts_ = LevelFacts::read(script_);
    const Lua4Reading lua = compileLua4(script_);
    reportFindings(lua.lua5Only);
    const auto& error = lua.error;
    if (!error)
        return;
    unreadable_ = true;
    // A long string the front end found never ending is told where it starts;
    // Lua names only the text's end.
    const bool toldWhereItStarts = std::any_of(lua.lua5Only.begin(), lua.lua5Only.end(),
                                               [](const LuaLexer::Finding& finding) { return !finding.lua5; });
    // Both conditions are needed: the front end has told the start of the string, and Lua
    // complains of that same kind of error. A different Lua error is still reported.
    if (toldWhereItStarts && error->message.find("unfinished long string") != std::string::npos)
        return;
    const std::size_t line = std::max<std::size_t>(error->line, 1);
    const std::size_t offset = lines_.startOf(line);
    std::string message;
    // The case is recognised by the wording of Lua's message. Should the wording differ, the error
    // still comes out with one of the general messages below.
    if (error->message.find("too many local variables") != std::string::npos)
        message =
            "more than 200 local names in one function: the game will not load a level with more than 200 "
            "\"local\" statements in DetermChunk (Lua: " +
            error->message + ")";
    else if (error->line == 0)
        message = "the game cannot read the script (Lua: " + error->message + ")";
    else
        message = "the game cannot read this line (Lua: " + error->message + ")";
    if (error->line == 0) {
        // Lua names no line: the whole script is concerned, no row.
        Problem problem;
        problem.message = message;
        problems_.push_back(std::move(problem));
        return;
    }
    problems_.push_back(at(Severity::Error, offset, message));
}

// Does the work of checkSyntax on a script without the rows that need no parsing. It returns false
// before facts_, rows_ or the problems are touched, so the caller can then run checkSyntax. It
// needs the writer and document from traceTo, and `rows` brought up to date with that document.
bool LevelChecker::checkSyntaxByRows(const RowMemory& rows) {
    shortened_.emplace(script_, writer_->origins(), *document_, rows);
    LevelFacts facts = LevelFacts::read(shortened_->text, shortened_->runStarts);
    // The short text can stand for the whole one only if a token begins at each run start. A long
    // string or comment reaching across such a place would take in the rows left out there.
    if (!facts.tokensStartThere)
        return false;
    // Anything the parser refuses is told from the whole script, with its line.
    Lua4Reading lua = compileLua4(shortened_->text);
    if (lua.error)
        return false;
    // Offsets so far count in the shortened text, while the later checks and messages look them up
    // in the whole script. A new fact that carries an offset has to be moved here too, or its
    // problems would name the wrong row and line.
    const auto inScript = [&](std::size_t& offset) { offset = shortened_->toScript(offset); };
    if (facts.maxPlayers)
        inScript(facts.maxPlayers->offset);
    if (facts.innerBounds)
        inScript(facts.innerBounds->offset);
    for (auto& player : facts.players)
        inScript(player.offset);
    for (auto& point : facts.points)
        inScript(point.offset);
    for (auto& placed : facts.objects)
        inScript(placed.offset);
    for (auto& option : facts.options)
        inScript(option.offset);
    for (auto& finding : lua.lua5Only)
        inScript(finding.offset);
    if (facts.determChunk) {
        inScript(facts.determChunk->function);
        inScript(facts.determChunk->afterHeader);
        // The largest value marks an end that is not known. It must stay as it is, because
        // checkFacts tests for it.
        if (facts.determChunk->end != static_cast<std::size_t>(-1))
            inScript(facts.determChunk->end);
    }
    // Rows left out of the parse still bring players and start points, taken from the row memory.
    // Their offsets count from the start of the row, so a point at 12 in a row that starts at 3000
    // lands at 3012. The loops change copies, which leaves the remembered rows fit for the next
    // check. Objects are not merged here; checkFacts visits them in the memory.
    for (const auto& [row, base] : shortened_->leftOutWithPlayers) {
        for (auto player : rows.players(row)) {
            player.offset += base;
            facts.players.push_back(std::move(player));
        }
        for (auto point : rows.points(row)) {
            point.offset += base;
            facts.points.push_back(std::move(point));
        }
    }
    const auto byOffset = [](const auto& a, const auto& b) { return a.offset < b.offset; };
    // The remembered facts were appended at the end. Script order has to be restored, because
    // checkFacts takes the last setting of a player as the one that holds and reports a duplicate
    // at its second place.
    std::stable_sort(facts.players.begin(), facts.players.end(), byOffset);
    std::stable_sort(facts.points.begin(), facts.points.end(), byOffset);
    facts_ = std::move(facts);
    // From here on lines, left-out rows and remembered objects come through this pointer. The
    // memory belongs to the caller and must outlive the checker.
    rows_ = &rows;
    // Runs after rows_ is set, so that the lines of the findings come from the row line table.
    reportFindings(lua.lua5Only);
    return true;
}

void LevelChecker::checkFacts() {
    // The reader refuses a level without it, or with it written so that its
    // lines hold other code; the game will not load a level without it.
    if (!unreadable_) {
        // The header and the closing "end", 3 characters long, must each stand alone on a line,
        // with at least one line break between them. "function DetermChunk() end" on one line
        // therefore fails. A chunk whose end is not known is not judged.
        const auto& chunk = facts_.determChunk;
        if (!chunk) {
            Problem problem;
            problem.message = "the level defines no function DetermChunk: the game will not load it (write it as "
                              "function DetermChunk() ... end at the top level)";
            problems_.push_back(std::move(problem));
        } else if (chunk->end != static_cast<std::size_t>(-1) &&
                   (!aloneOnLine(chunk->function, chunk->afterHeader) || !aloneOnLine(chunk->end, chunk->end + 3) ||
                    script_.substr(chunk->function, chunk->end - chunk->function).find_first_of("\r\n") ==
                        std::string_view::npos)) {
            problems_.push_back(at(Severity::Error, chunk->function,
                                   "DetermChunk must be written as function DetermChunk() ... end, each on a line "
                                   "of its own: opening the level refuses it"));
        }
    }
    // Players by number: a player set twice is one player, told as a duplicate.
    std::map<std::string, std::vector<const LevelFacts::Player*>> players;
    // Players written without a number are only counted: with nothing to compare, they cannot be
    // found as duplicates.
    std::size_t listed = 0;
    for (const auto& player : facts_.players) {
        if (player.number.empty())
            ++listed;
        else
            players[player.number].push_back(&player);
    }
    // The problems of each kind below, capped one kind at a time.
    std::vector<Problem> found;
    for (const auto& [number, set] : players) {
        if (set.size() < 2)
            continue;
        // Placed at the second setting, the first one that repeats. The single row that `at`
        // filled in is then replaced by the rows of all the settings.
        Problem problem = at(Severity::Warning, set[1]->offset,
                             "player " + number + " is set " + std::to_string(set.size()) +
                                 " times; the game keeps the last");
        problem.rows = rowsOf(set);
        found.push_back(std::move(problem));
    }
    // std::exchange leaves `found` empty for the next kind; a plain move would leave it in an
    // unspecified state.
    addCapped(std::exchange(found, {}), "players set more than once");
    // maxPlayers against the players, when both are known.
    const std::size_t count = players.size() + listed;
    if (facts_.maxPlayers && facts_.maxPlayers->value.kind == LevelFacts::Constant::Kind::Number &&
        !facts_.playersComputed && facts_.maxPlayers->value.number != static_cast<double>(count))
        problems_.push_back(at(Severity::Warning, facts_.maxPlayers->offset,
                               "maxPlayers is " + number(facts_.maxPlayers->value.number) + " but " +
                                   std::to_string(count) + (count == 1 ? " player is" : " players are") +
                                   " placed"));

    // Start points by name; a name placed twice is one problem with all its rows.
    std::map<std::string, std::vector<const LevelFacts::StartPoint*>> points;
    for (const auto& point : facts_.points)
        if (point.name.rfind("StartPos", 0) == 0)
            points[point.name].push_back(&point);
    // The map is sorted by name as text, so StartPos10 comes before StartPos2. Points with other
    // names are not in it, but the bounds check below still covers them.
    for (const auto& [name, placed] : points) {
        if (placed.size() < 2)
            continue;
        Problem problem = at(Severity::Warning, placed[1]->offset,
                             "the start point " + name + " is placed " + std::to_string(placed.size()) +
                                 " times; the game takes one of them");
        problem.rows = rowsOf(placed);
        found.push_back(std::move(problem));
    }
    addCapped(std::exchange(found, {}), "start points placed more than once");

    // Player n starts at the point StartPosn; its startPos field is a flag
    // (the game's own levels give every player startPos = 1).
    // A player with startPos = 0 starts at none, and points named while the
    // level runs may be any player's.
    for (const auto& [number, set] : players)
        if (!facts_.pointsComputed && !set.back()->noStartPoint && !points.count("StartPos" + number))
            found.push_back(at(Severity::Error, set.front()->offset,
                               "player " + number + " has no start point StartPos" + number +
                                   ": place the player on the map again"));
    addCapped(std::exchange(found, {}), "players without their start point");
    // Players numbered by their place in a list or made in a loop may own any point.
    if (listed == 0 && !facts_.playersComputed)
        for (const auto& [name, placed] : points)
            if (!players.count(name.substr(8)))
                found.push_back(at(Severity::Warning, placed.front()->offset,
                                   "the start point " + name + " belongs to no player"));
    addCapped(std::exchange(found, {}), "start points that belong to no player");

    // Start points too close to each other; a level has a handful of them.
    constexpr std::size_t kMaxCompared = 64;
    // Holds one place for each name, the first, since repeated names have been told above. Points
    // whose position is not a known constant are left out. With at most 64 points there are at
    // most 2016 pairs to compare.
    std::vector<const LevelFacts::StartPoint*> firsts;
    for (const auto& [name, placed] : points)
        if (firsts.size() < kMaxCompared && placed.front()->atKnown)
            firsts.push_back(placed.front());
    // Brings the points from name order into script order, so that each pair is reported at the
    // one written later.
    std::sort(firsts.begin(), firsts.end(),
              [](const auto* a, const auto* b) { return a->offset < b->offset; });
    for (std::size_t i = 0; i < firsts.size(); ++i)
        for (std::size_t j = i + 1; j < firsts.size(); ++j) {
            const GamePosition& a = firsts[i]->at;
            const GamePosition& b = firsts[j]->at;
            const double distance =
                std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
            // Exactly the limit is far enough: points at {0,0,0} and {3000,4000,0} are 5000 apart
            // and pass the default distance.
            if (distance >= startDistance_)
                continue;
            Problem problem =
                at(Severity::Warning, firsts[j]->offset,
                   "the start points " + firsts[i]->name + " and " + firsts[j]->name + " are " +
                       number(std::round(distance)) + " units apart, closer than " + number(startDistance_));
            // `at` has filled in only the row of the later point. The earlier one goes in front,
            // so that the problem names both rows in script order.
            if (const ScriptOrigin* origin = originOf(firsts[i]->offset);
                origin && origin->kind == ScriptOrigin::Kind::Row)
                problem.rows.insert(problem.rows.begin(), origin->index);
            found.push_back(std::move(problem));
        }
    addCapped(std::exchange(found, {}), "start points closer than " + number(startDistance_));

    // Objects and start points outside the inner world bounds.
    if (!facts_.innerBounds)
        return;
    const auto& bounds = *facts_.innerBounds;
    // The extent reaches from the centre to each side, and the border itself is inside. With
    // centre 0 and extent 20000, x = 20000 is inside and x = 20001 is outside; one axis beyond its
    // extent is enough.
    const auto outside = [&](const GamePosition& p) {
        return std::fabs(p.x - bounds.centre.x) > bounds.extent.x ||
               std::fabs(p.y - bounds.centre.y) > bounds.extent.y ||
               std::fabs(p.z - bounds.centre.z) > bounds.extent.z;
    };
    const std::string area = "outside the playing area (setWorldBoundsInner " + position(bounds.centre) +
                             ", " + position(bounds.extent) + ")";
    for (const auto& point : facts_.points)
        if (point.atKnown && outside(point.at))
            found.push_back(at(Severity::Warning, point.offset,
                               "the point " + point.name + " at " + position(point.at) + " lies " + area));
    const auto object = [&](std::size_t offset, std::string_view call, const GamePosition& position_) {
        found.push_back(
            at(Severity::Warning, offset,
               "the " + std::string(call) + " object at " + position(position_) + " lies " + area));
    };
    // Stars may lie beyond the bounds without a warning, here and among the remembered rows below.
    for (const auto& placed : facts_.objects) {
        if (!placed.isStar() && outside(placed.at))
            object(placed.offset, placed.call, placed.at);
    }
    // Objects in rows the parser did not see are read straight from the memory, without a fact for
    // each. The ranges count the writer's origins, not document rows, so origins[i] gives both the
    // row to ask for and the offset to add to the object's own.
    if (rows_) {
        const auto& origins = writer_->origins();
        for (const auto& [first, end] : shortened_->leftOut)
            for (std::size_t i = first; i < end; ++i)
                rows_->forEachObject(origins[i].index, [&](const RowObject& placed) {
                    if (!placed.star && outside(placed.at))
                        object(origins[i].offset + placed.offset, RowMemory::callName(placed.call),
                               placed.at);
                });
    }
    // Points, parsed objects and remembered objects were added one group after the other. Sorting
    // by line before the cap makes the 50 problems told singly the first ones in the script.
    std::stable_sort(found.begin(), found.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    addCapped(std::move(found), "objects " + area);
}

void LevelChecker::checkRowsNeverWritten(const RowMemory* rows) {
    // A row that reached the level has an origin of kind Row. Rows without one are candidates,
    // except for blank rows, which are passed over.
    std::vector<char> written(document_->size());
    for (const auto& origin : writer_->origins())
        if (origin.kind == ScriptOrigin::Kind::Row && origin.index < written.size())
            written[origin.index] = true;
    // One problem per key, in the order the keys first appear.
    std::vector<Problem> found;
    // `problem` is the index of the key's entry. One equal to the size of `found` marks a new key
    // and creates the entry. Keys Foo, Bar, Foo in rows 2, 5 and 9 give one entry with rows 2 and
    // 9 and one with row 5.
    const auto add = [&](std::size_t& problem, std::size_t row) {
        if (problem == found.size()) {
            found.emplace_back();
            found.back().severity = Severity::Warning;
        }
        found[problem].rows.push_back(row);
    };
    // The memory is used only when it covers as many rows as the document; otherwise the keys are
    // compared as text.
    if (rows && rows->size() == document_->size()) {
        // The keys as numbers, from the rows read before.
        std::vector<std::size_t> byKey;
        for (std::size_t row = 0; row < document_->size(); ++row) {
            if (written[row] || rows->blank(row))
                continue;
            const std::uint32_t key = rows->keyId(row);
            // Grows to the highest key number met so far; npos marks a key that has no problem
            // yet.
            if (key >= byKey.size())
                byKey.resize(key + 1, std::string_view::npos);
            if (byKey[key] == std::string_view::npos)
                byKey[key] = found.size();
            add(byKey[key], row);
        }
    } else {
        std::unordered_map<std::string_view, std::size_t> byKey;
        for (std::size_t row = 0; row < document_->size(); ++row) {
            if (written[row] || (document_->key(row).empty() && document_->value(row).empty()))
                continue;
            // For a new key the size of `found` is stored, which makes `add` append an entry. For
            // a known key the stored index stays.
            add(byKey.try_emplace(document_->key(row), found.size()).first->second, row);
        }
    }
    for (auto& problem : found) {
        // Each entry got a row as soon as it was created, so there is a first one. All its rows
        // share the key, so any of them could supply it.
        const std::size_t first = problem.rows.front();
        const std::string key(document_->key(first));
        const std::string count = problem.rows.size() == 1 ? "Row " + std::to_string(first + 1)
                                                           : std::to_string(problem.rows.size()) + " rows";
        problem.message =
            count + (key.empty() ? " without a key" : " with the key \"" + key + "\"") +
            (problem.rows.size() == 1 ? " is" : " are") +
            " never written into the level: the known keys are Player0 to Player5, Player0point to "
            "Player5point, local, ringADD, asteroidADD and Nebula, letter case included";
    }
    addCapped(std::move(found), "keys never written into the level");
}

namespace {

// The calls and global that set the options written as numbers.
struct NumericOption {
    std::string_view option;
    // The name as it stands in the script. maxPlayers is an assignment, not a call, so its value
    // comes from a fact of its own.
    std::string_view call;
    // How many values it takes; setWorldBoundsInner takes tables of three.
    std::size_t count;
    bool tables;
};
// The order here is the order in which the options are checked and their problems added.
constexpr std::array<NumericOption, 6> kNumeric{{{"Level Size", "setWorldBoundsInner", 2, true},
                                                 {"Players", "maxPlayers", 1, false},
                                                 {"FogSetActive", "fogSetActive", 1, false},
                                                 {"GlareIntensity", "setGlareIntensity", 1, false},
                                                 {"LevelShadowColour", "setLevelShadowColour", 4, false},
                                                 {"CameraDistances", "setSensorsManagerCameraDistances", 2, false}}};

// Why the game reads a value as no number, or nothing when it may be one.
std::optional<std::string> notANumber(const LevelFacts::Constant& value) {
    using Kind = LevelFacts::Constant::Kind;
    // Only values that surely are no numbers get a reason. An expression that cannot be worked out
    // gives none, which avoids false errors.
    switch (value.kind) {
    case Kind::Text:
        return std::string(value.text) + " is a text, not a number";
    case Kind::Nil:
        return "nil is not a number";
    case Kind::Table:
        return std::string(value.text) + " is a table, not a number";
    case Kind::Name:
        // A name that is set somewhere in the level may hold a number by the time of the call, so
        // it is let through.
        if (value.setNowhere)
            return std::string(value.text) + " is set nowhere in the level, so it holds no number";
        break;
    case Kind::Number:
    case Kind::Unknown:
        break;
    }
    return std::nullopt;
}

// The first reason the values of an option call are not what the game reads.
std::optional<std::string> wrongValues(const NumericOption& numeric,
                                       const std::vector<LevelFacts::Constant>& values) {
    // The number of values is tested first: setLevelShadowColour with three values gives "takes 4
    // numbers, not 3 values", and the values themselves are not looked at.
    if (values.size() != numeric.count)
        return std::string(numeric.call) + " takes " +
               (numeric.tables ? std::to_string(numeric.count) + " tables of three numbers"
                : numeric.count == 1 ? std::string("a number")
                                     : std::to_string(numeric.count) + " numbers") +
               ", not " + std::to_string(values.size()) + " values";
    for (const auto& value : values) {
        // Tables count as values only for setWorldBoundsInner. There {1,2} fails by its size and
        // {1,2,"a"} by its third item; for the other calls a table is itself the reason.
        if (numeric.tables && value.kind == LevelFacts::Constant::Kind::Table) {
            if (!value.items.empty() && value.items.size() != 3)
                return std::string(value.text) + " is not a table of three numbers";
            for (const auto& item : value.items)
                if (auto why = notANumber(item))
                    return why;
        } else if (auto why = notANumber(value)) {
            return why;
        }
    }
    return std::nullopt;
}

} // namespace

// Both pointers are null for plain text. When `options` is given, `derived` must be too, because
// the level size is read from it.
void LevelChecker::checkOptionValues(const OptionStore* options, const DerivedValues* derived) {
    // The problems of the option being checked, capped together.
    std::vector<Problem> found;
    const auto report = [&](const NumericOption& numeric, std::size_t offset, const std::string& statement,
                            const std::string& why) {
        const ScriptOrigin* origin = originOf(offset);
        // Decides whom to tell. A statement from the writer's own lines is blamed on the option;
        // one from a row or script is quoted with its reason.
        if (options && origin && origin->kind == ScriptOrigin::Kind::Writer) {
            // The writer made the statement from an option: the option is what to mend.
            const std::string value = numeric.option == "Level Size" ? derived->levelSizeText
                                                                     : options->lookup(numeric.option);
            // Level Size asks for "a number" although its call takes two tables, since the user
            // enters one value. CameraDistances asks for "2 numbers separated by commas".
            const std::string expected =
                numeric.count == 1 || numeric.tables ? "a number"
                                                     : std::to_string(numeric.count) + " numbers separated by commas";
            found.push_back(at(Severity::Error, offset,
                               "the option \"" + std::string(numeric.option) + "\" is \"" + value + "\", not " +
                                   expected + ": the level gets " + statement + ", which the game reads as nothing"));
            return;
        }
        found.push_back(at(Severity::Error, offset, statement + ": " + why + ": the game reads it as nothing"));
    };
    for (const auto& numeric : kNumeric) {
        if (numeric.call == "maxPlayers" && facts_.maxPlayers) {
            const auto& max = *facts_.maxPlayers;
            const auto why = notANumber(max.value);
            const ScriptOrigin* origin = originOf(max.offset);
            if (why && options && origin && origin->kind == ScriptOrigin::Kind::Writer)
                report(numeric, max.offset, "maxPlayers=" + std::string(max.value.text), *why);
            else if (why)
                found.push_back(at(Severity::Error, max.offset,
                                   "maxPlayers is \"" + std::string(max.value.text) +
                                       "\", not a number: the game reads it as nothing"));
        }
        // A call may appear several times in a level. Each one is judged by itself and told with
        // the first reason found.
        for (const auto& call : facts_.options)
            if (call.call == numeric.call)
                if (auto why = wrongValues(numeric, call.arguments))
                    report(numeric, call.offset, std::string(call.text), *why);
        // Capped inside the loop, so each option has its own 50 problems and its own summary.
        addCapped(std::exchange(found, {}), std::string(numeric.call) + " values the game reads as nothing");
    }
}

} // namespace mapwright
