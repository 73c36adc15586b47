/*
 * Keeps the objects that a run of the generated level placed, ties them to the document's rows and
 * rewrites or removes those rows as undoable steps. A full read replaces the objects; followRows
 * instead runs just the rows not read before, and readGenerated also carries the line numbers over
 * to a new script. Rows are recognised by their edition, because their indexes shift. objects_,
 * highlighted_ and the points in grid_ share one index, so they have to change together. Moves and
 * deletions set ownEdit_ while they change the document, then bring the objects up to date
 * themselves.
 */
#include "session/PlacedObjects.h"

#include "canvas/MapCoordinates.h"
#include "canvas/StatementPosition.h"
#include "canvas/Symmetry.h"
#include "document/LevelScriptWriter.h"
#include "levelfile/LevelReader.h"
#include "session/MapSession.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace mapwright {

namespace {

// Blanks at either end go, as the window trims what it shows: the ASCII
// blanks and the no-break space of the code page.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) {
        // A plain char may be signed, and 0xA0 would then be negative and not match.
        const auto byte = static_cast<unsigned char>(c);
        return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0xA0;
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Line `number` of a script (1 for the first), up to its line feed; empty
// when the script has no such line.
std::string_view lineOf(std::string_view script, std::size_t number) {
    if (number == 0)
        return {};
    std::size_t at = 0;
    for (std::size_t n = 1; n < number; ++n) {
        const std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos)
            return {};
        at = end + 1;
    }
    const std::size_t end = script.find('\n', at);
    return script.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

} // namespace

bool PlacedObjects::read(const std::string& script, const std::vector<ScriptOrigin>& origins) {
    std::vector<LevelObject> objects;
    // Two outcomes are kept apart: ran tells that the event ended without a platform failure,
    // whole that the level itself ran. A level that does not run still replaces the objects with
    // none, while a platform failure leaves the earlier objects in place.
    bool whole = false;
    const bool ran = session_.runEvent([&] {
        try {
            objects = levelObjects(script, origins, session_.document, {}, session_.derived.gameFolderPath);
            whole = true;
        } catch (const LevelReadError& error) {
            // A level that does not run shows no objects; the check tells why.
            session_.log.add("Objects: the level does not run: " + std::string(error.what()));
        }
    });
    if (ran) {
        show(std::move(objects), script);
        // show() sets ran_ to false, so this must come after it.
        ran_ = whole;
    }
    return ran;
}

namespace {

// Joins what shapes the script besides the rows and options: the header choice, the names of the
// ticked scripts in order and the editor text. With the header, "a.lua" ticked and "x" in the
// editor it gives "header\na.lua\nx". followRows compares it to learn whether the earlier objects
// still hold.
std::string codeOf(bool headerScript, const std::vector<ScriptListItem>& scripts, const std::string& editorText) {
    std::string code = headerScript ? "header\n" : "\n";
    for (const ScriptListItem& script : scripts)
        if (script.checked)
            code += script.name + "\n";
    return code + editorText;
}

} // namespace

void PlacedObjects::noteCode(bool headerScript, const std::vector<ScriptListItem>& scripts,
                             const std::string& editorText) {
    readCode_ = codeOf(headerScript, scripts, editorText);
}

bool PlacedObjects::generate(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText) {
    // Noted before the writer runs, because the writer loads the scripts into editorText and the
    // later comparison is made with the text as the caller has it.
    noteCode(headerScript, scripts, editorText);
    bool shown = false;
    session_.runEvent([&] {
        LevelScriptWriter writer(session_.options, session_.derived, session_.document);
        writer.generate(headerScript, scripts, editorText);
        shown = read(writer.script(), writer.origins());
    });
    return shown;
}

// Takes over a freshly generated script without running the whole level again, when the old
// objects can be matched to it. It falls back to a full read when the last level did not run,
// during an own edit, when a line that placed a script's object changed, or when followRows gives
// up.
bool PlacedObjects::readGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins,
                                  bool headerScript, const std::vector<ScriptListItem>& scripts,
                                  const std::string& editorText) {
    if (!ran_ || ownEdit_)
        return read(script, origins);
    // The lines the old and new script share at either end.
    const std::size_t n = script.size(), m = script_.size();
    std::size_t head = 0;
    while (head < n && head < m && script[head] == script_[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head in either script, or repeated text would be counted
    // twice.
    while (tail < n - head && tail < m - head && script[n - 1 - tail] == script_[m - 1 - tail])
        ++tail;
    const auto linesBefore = [](std::string_view text, std::size_t end) {
        return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    };
    const std::size_t wholeBefore = linesBefore(script_, head);
    const std::size_t oldBeforeTail = linesBefore(script_, m - tail);
    const std::size_t newBeforeTail = linesBefore(script, n - tail);
    // When the tail begins in the middle of a line, the start of that line differs, so just the
    // lines after it count as unchanged.
    const bool tailAtLine = m - tail == 0 || script_[m - tail - 1] == '\n';
    // A line of the old script as it is in the new one; none when it changed.
    const auto lineNow = [&](std::size_t line) -> std::optional<std::size_t> {
        if (line >= 1 && line <= wholeBefore)
            return line;
        if (line >= oldBeforeTail + 2 || (line == oldBeforeTail + 1 && tailAtLine))
            return line - oldBeforeTail + newBeforeTail;
        return std::nullopt;
    };
    // The code's own objects are only kept where its lines are.
    for (const LevelObject& object : objects_)
        if (object.row == LevelObject::kNoRow && !lineNow(object.line))
            return read(script, origins);
    // followRows keeps the objects still shown, in order, and adds the new
    // rows' after them.
    std::vector<std::optional<std::size_t>> lines;
    // Must be gathered before followRows, which replaces objects_. visible() keeps the same
    // objects as followRows does, so entry i here belongs to object i afterwards.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (visible(i))
            lines.push_back(objects_[i].line == 0 ? std::nullopt : lineNow(objects_[i].line));
    if (!followRows(headerScript, scripts, editorText))
        return read(script, origins);
    // Where each row's statements begin in the new script.
    std::vector<std::size_t> rowLine(session_.document.size(), 0);
    std::size_t line = 1, at = 0;
    // Counts line feeds from one origin to the next, so the script is scanned once; this needs the
    // origins in rising order of offset. The first origin of a row wins, and 0 means that none was
    // found.
    for (const ScriptOrigin& origin : origins) {
        line += linesBefore(std::string_view(script).substr(at), origin.offset - at);
        at = origin.offset;
        if (origin.kind == ScriptOrigin::Kind::Row && origin.index < rowLine.size() && rowLine[origin.index] == 0)
            rowLine[origin.index] = line;
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        LevelObject& object = objects_[i];
        // Objects that were here before take their carried line if they have one. The others, new
        // rows' objects among them, take the line where their row begins.
        if (i < lines.size() && lines[i])
            object.line = *lines[i];
        else if (object.row < rowLine.size())
            object.line = rowLine[object.row];
    }
    script_ = script;
    return true;
}

void PlacedObjects::show(std::vector<LevelObject> objects, std::string script) {
    objects_ = std::move(objects);
    script_ = std::move(script);
    ran_ = false;
    highlighted_.assign(objects_.size(), 0);
    rowsKnown_ = false;
    const auto& editions = session_.document.editions();
    // Each present row counts as read, even one that placed nothing, so followRows runs just those
    // that appear later.
    readRows_ = std::unordered_set<std::uint64_t>(editions.begin(), editions.end());
    rebuildGrid();
}

bool PlacedObjects::followDocument(bool headerScript, const std::vector<ScriptListItem>& scripts,
                                   std::string editorText) {
    // rewrite() and deleteRows() update the objects after their step, so a call that arrives
    // during it has nothing to do.
    if (ownEdit_)
        return true;
    return followRows(headerScript, scripts, editorText) || generate(headerScript, scripts, std::move(editorText));
}

// Returns false before changing anything, so the caller can still read the whole level with the
// old state intact.
bool PlacedObjects::followRows(bool headerScript, const std::vector<ScriptListItem>& scripts,
                               const std::string& editorText) {
    // Beyond this many new rows one run of the whole level is as quick.
    constexpr std::size_t kReadAlone = 2000;
    const LevelDocument& document = session_.document;
    std::vector<std::size_t> fresh;
    // Stops at 2001 new rows, which is enough to know that the limit is passed.
    for (std::size_t row = 0; row < document.size() && fresh.size() <= kReadAlone; ++row)
        if (!readRows_.contains(document.edition(row)))
            fresh.push_back(row);
    if (fresh.size() > kReadAlone || readCode_ != codeOf(headerScript, scripts, editorText))
        return false;

    std::vector<LevelObject> added;
    if (!fresh.empty()) {
        // The new rows go into a small document of their own, numbered from 0. If rows 4 and 9 are
        // new, an object of its row 1 belongs to row 9, which fresh[1] gives back.
        LevelDocument alone;
        std::vector<std::string> texts;
        for (const std::size_t row : fresh)
            texts.push_back(document.text(row));
        alone.appendLines(texts);
        try {
            LevelScriptWriter writer(session_.options, session_.derived, alone);
            // The writer loads the scripts into its editor text; the caller's stays as it is.
            std::string editor = editorText;
            writer.generate(headerScript, scripts, editor);
            added = levelObjects(writer.script(), writer.origins(), alone, {}, session_.derived.gameFolderPath);
        } catch (const std::exception&) {
            // A row that needs others (a local defined elsewhere) is read with the whole level.
            return false;
        }
        // Only what the rows themselves placed; the scripts' own objects are here already.
        std::erase_if(added, [](const LevelObject& o) { return o.row == LevelObject::kNoRow; });
        for (LevelObject& object : added) {
            object.row = fresh[object.row];
            object.edition = document.edition(object.row);
            // The line belongs to the small script, not to the level's; 0 marks it as unknown
            // until readGenerated fills it in.
            object.line = 0;
        }
    }
    // The objects of rows gone go; the others learn where their rows are now.
    std::vector<LevelObject> kept;
    std::vector<char> keptHighlighted;
    kept.reserve(objects_.size() + added.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        LevelObject object = objects_[i];
        if (object.row != LevelObject::kNoRow) {
            // rowOf() and highlighted() take indexes into the old lists, so those stay untouched
            // until the copies are complete.
            const auto row = rowOf(i);
            if (!row)
                continue;
            object.row = *row;
        }
        kept.push_back(object);
        keptHighlighted.push_back(highlighted(i));
    }
    kept.insert(kept.end(), added.begin(), added.end());
    keptHighlighted.resize(kept.size(), 0);
    objects_ = std::move(kept);
    highlighted_ = std::move(keptHighlighted);
    rowsKnown_ = false;
    for (const std::size_t row : fresh)
        readRows_.insert(document.edition(row));
    // Editions of rows long gone pile up here. With 100 rows, the set is cut back to the present
    // editions once it holds more than 2200.
    if (readRows_.size() > 2 * document.size() + kReadAlone) {
        const auto& editions = document.editions();
        readRows_ = std::unordered_set<std::uint64_t>(editions.begin(), editions.end());
    }
    rebuildGrid();
    return true;
}

// The points go in by the order of objects_, so the index the grid passes to nearest()'s test is
// an object's index.
void PlacedObjects::rebuildGrid() {
    std::vector<ObjectGrid::Point> points;
    points.reserve(objects_.size());
    for (const LevelObject& object : objects_)
        points.push_back({object.x, object.y});
    grid_.build(points);
}

std::optional<std::size_t> PlacedObjects::rowOf(std::size_t object) const {
    const LevelObject& o = objects_[object];
    if (o.row == LevelObject::kNoRow)
        return std::nullopt;
    const LevelDocument& document = session_.document;
    // The quick case: the row is still where it was. Otherwise a map from edition to row is built
    // once and serves further look-ups until rowsKnown_ is cleared.
    if (o.row < document.size() && document.edition(o.row) == o.edition)
        return o.row;
    if (!rowsKnown_) {
        rowByEdition_.clear();
        for (std::size_t row = 0; row < document.size(); ++row)
            rowByEdition_.emplace(document.edition(row), row);
        rowsKnown_ = true;
    }
    const auto found = rowByEdition_.find(o.edition);
    // The map may be older than the document, so a hit counts just when that row still has the
    // edition.
    if (found == rowByEdition_.end() || found->second >= document.size() ||
        document.edition(found->second) != o.edition)
        return std::nullopt;
    return found->second;
}

bool PlacedObjects::visible(std::size_t object) const {
    return objects_[object].row == LevelObject::kNoRow || rowOf(object).has_value();
}

std::optional<std::size_t> PlacedObjects::nearest(double x, double y, double reach) const {
    // An object whose row is gone stays in the grid until the next rebuild, so it is passed over
    // here.
    return grid_.nearest(x, y, reach, [this](std::size_t i) { return visible(i); });
}

std::string PlacedObjects::toolTip(std::size_t object) const {
    const LevelObject& o = objects_[object];
    // lround rounds halves away from zero: 12.5 shows as 13 and -12.5 as -13.
    const std::string place = std::string(kindName(o.kind)) + " at X " + std::to_string(std::lround(o.x)) + ", Y " +
                              std::to_string(std::lround(o.y)) + ", Z " + std::to_string(std::lround(o.z));
    if (const auto row = rowOf(object)) {
        const LevelDocument& document = session_.document;
        return std::string(document.key(*row)) + " (row " + std::to_string(*row + 1) +
               "): " + std::string(trimmed(document.value(*row))) + "\n" + place;
    }
    return "Generated .level line " + std::to_string(o.line) + ": " + std::string(trimmed(lineOf(script_, o.line))) +
           "\n" + place + "\nPlaced by a script: it cannot be moved here";
}

// The rows must be sorted in rising order for the binary search. An empty list clears the
// highlight.
void PlacedObjects::highlightRows(const std::vector<std::size_t>& rows) {
    highlighted_.assign(objects_.size(), 0);
    if (!rows.empty())
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (const auto row = rowOf(i))
                highlighted_[i] = std::binary_search(rows.begin(), rows.end(), *row);
}

bool PlacedObjects::rewrite(const std::string& name, const std::vector<std::pair<std::size_t, MapPosition>>& moves) {
    if (moves.empty())
        return false;
    // Which objects belong to the rewritten rows, before their editions change.
    struct Follower {
        std::size_t object;
        std::size_t row;
        MapPosition to;
    };
    // One look-up per object: a drag of thousands of picked rows stays quick.
    const std::unordered_map<std::size_t, MapPosition> targets(moves.begin(), moves.end());
    std::vector<Follower> follow;
    // Once setValue has run, rowOf() could no longer match these objects by their old editions, so
    // their rows are looked up first. One row may have several movable objects, and each gets the
    // row's target.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (const auto row = rowOf(i); row && objects_[i].movable)
            if (const auto target = targets.find(*row); target != targets.end())
                follow.push_back({i, *row, target->second});
    bool done = false;
    // Keeps followDocument() from reading the rows again while the step is being recorded.
    ownEdit_ = true;
    session_.recordStep(name, [&] {
        for (const auto& [row, to] : moves)
            if (const auto moved = moveStatement(session_.document.value(row), to)) {
                session_.document.setValue(row, *moved);
                done = true;
            }
    });
    ownEdit_ = false;
    // The rewritten rows count as read already; otherwise followRows would take them as new and
    // add their objects a second time.
    for (const auto& move : moves)
        readRows_.insert(session_.document.edition(move.first));
    // The objects follow their rows: same objects, new positions and editions.
    for (const Follower& f : follow) {
        LevelObject& object = objects_[f.object];
        object.x = f.to.x;
        object.y = f.to.y;
        object.z = f.to.z;
        object.row = f.row;
        object.edition = session_.document.edition(f.row);
    }
    // The map still holds the editions from before the step.
    rowsKnown_ = false;
    rebuildGrid();
    return done;
}

std::string PlacedObjects::whyFixed(std::size_t object) const {
    // Tested first, because rowOf() gives nothing for a script's object as well and the two
    // reasons would be mixed up. An empty answer means the object can be moved.
    if (objects_[object].row == LevelObject::kNoRow)
        return "Placed by a script: it cannot be moved here";
    if (!rowOf(object))
        return "Its row was changed since the level was generated: generate it again to move it";
    if (!objects_[object].movable)
        return "Its row computes its position: it cannot be moved here";
    return {};
}

// The picked rows must be sorted in rising order. On false, refusal_ tells the reason; it stays
// empty when the object was dropped where it already stood.
bool PlacedObjects::moveRows(std::size_t grabbed, const MapPosition& to, const std::vector<std::size_t>& picked,
                             std::int64_t extent) {
    refusal_ = whyFixed(grabbed);
    if (!refusal_.empty())
        return false;
    const auto grabbedRow = rowOf(grabbed);
    const LevelDocument& document = session_.document;
    const auto from = readStatementPosition(document.value(*grabbedRow));
    if (!from) {
        refusal_ = "Its row computes its position: it cannot be moved here";
        return false;
    }
    // Widened before subtracting: from -2000000000 to 2000000000 is a step of 4000000000, too much
    // for 32 bits.
    const std::int64_t dx = std::int64_t{to.x} - from->position.x, dy = std::int64_t{to.y} - from->position.y;
    if (dx == 0 && dy == 0)
        return false;
    std::vector<std::size_t> rows = picked;
    // Grabbing an object outside the picked rows moves that object's row alone.
    if (!std::binary_search(rows.begin(), rows.end(), *grabbedRow))
        rows = {*grabbedRow};
    std::vector<std::pair<std::size_t, MapPosition>> moves;
    for (const std::size_t row : rows) {
        if (row >= document.size())
            continue;
        const auto at = readStatementPosition(document.value(row));
        if (!at)
            continue;
        // Every row by the grabbed object's step; the grabbed one lands exactly where the pointer placed it.
        const PlanePoint place{at->position.x + dx, at->position.y + dy};
        if (!insideInnerBounds(place, extent)) {
            refusal_ = "Outside the playing area: nothing moved";
            return false;
        }
        moves.push_back({row, {static_cast<std::int32_t>(place.x), static_cast<std::int32_t>(place.y), at->position.z}});
    }
    return rewrite("move", moves);
}

bool PlacedObjects::setHeight(std::size_t object, std::int32_t z) {
    const auto row = rowOf(object);
    if (!row || !objects_[object].movable)
        return false;
    const auto at = readStatementPosition(session_.document.value(*row));
    // The same height again records no step.
    if (!at || at->position.z == z)
        return false;
    return rewrite("height", {{*row, {at->position.x, at->position.y, z}}});
}

// The rows must be sorted in rising order without repeats: they are removed from the back and
// searched by halves below.
bool PlacedObjects::deleteRows(const std::vector<std::size_t>& rows) {
    if (rows.empty())
        return false;
    // Where each object's row is before the rows go.
    std::vector<std::optional<std::size_t>> before(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i)
        before[i] = rowOf(i);
    ownEdit_ = true;
    session_.recordStep("delete", [&] {
        // From the last to the first, so that a removal does not shift the rows still to be
        // removed.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (*row < session_.document.size())
                session_.document.remove(*row);
    });
    ownEdit_ = false;
    std::vector<LevelObject> kept;
    std::vector<char> keptHighlighted;
    kept.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        LevelObject object = objects_[i];
        if (object.row != LevelObject::kNoRow) {
            if (!before[i] || std::binary_search(rows.begin(), rows.end(), *before[i]))
                continue;
            // Each removed row above moves this one up by one. After deleting rows 2 and 5, an
            // object of row 7 belongs to row 5 and one of row 4 to row 3.
            object.row = *before[i] -
                         static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), *before[i]) - rows.begin());
        }
        kept.push_back(object);
        keptHighlighted.push_back(highlighted(i));
    }
    objects_ = std::move(kept);
    highlighted_ = std::move(keptHighlighted);
    rowsKnown_ = false;
    rebuildGrid();
    return true;
}

} // namespace mapwright
