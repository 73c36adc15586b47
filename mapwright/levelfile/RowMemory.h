#pragma once

#include "LevelFacts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

class LevelDocument;

// An object a row places; the offset counts from the start of the row's value.
struct RowObject {
    std::uint32_t offset = 0;
    // The loading call; RowMemory::callName gives its name.
    std::uint8_t call = 0;
    // A star of the star field, which lies outside the playing area on purpose.
    bool star = false;
    GamePosition at;
};

// What the level check knows of one row's value once it has read it.
//
// A value "stands alone" when it is one or more complete statements of the
// forms the map tools write (a call with plain arguments, "local name = ...",
// "name[...] = ..."), built only of names, decimal numbers, short strings and
// tables, all of which the game's Lua 4 reads as Lua 5.4 does. Such statements
// parse the same wherever they stand, declare only their local names and
// state only the facts read here, so a check can take them as read.
struct RowReading {
    struct Name {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // Players, start points and the rarer rows with several objects or locals.
    struct More {
        std::vector<LevelFacts::Player> players;
        std::vector<LevelFacts::StartPoint> points;
        std::vector<RowObject> objects;
        std::vector<Name> locals;
    };

    bool standsAlone = false;
    // Where the value's first statement begins, past blanks and comments.
    std::uint32_t start = 0;
    // The common row: at most one object and one local name, nothing else.
    bool hasObject = false;
    bool hasLocal = false;
    RowObject object;
    Name local;
    // Set instead of the two above for any other row that stands alone.
    std::unique_ptr<More> more;

    // Reads a row's value. Offsets in what it finds count from the value's start.
    static RowReading read(std::string_view value);

    template <typename Visit>
    void forEachObject(Visit&& visit) const {
        if (more) {
            for (const auto& placed : more->objects)
                visit(placed);
        } else if (hasObject) {
            visit(object);
        }
    }
    template <typename Visit>
    void forEachLocal(Visit&& visit) const {
        if (more) {
            for (const auto& name : more->locals)
                visit(name);
        } else if (hasLocal) {
            visit(local);
        }
    }
};

// The document's rows as the level check last read them, so that a check
// after a small change reads only the rows that changed. Rows are matched
// by their text from both ends of the document, which covers rows added,
// removed or edited in one place, as every editing step does.
class RowMemory {
public:
    // Brings the memory up to the document.
    void update(const LevelDocument& document);

    std::size_t size() const { return rows_.size(); }
    const RowReading& reading(std::size_t row) const { return rows_[row].reading; }
    // The value of the row as read, for the names its reading points into.
    std::string_view value(std::size_t row) const {
        return std::string_view(rows_[row].text).substr(rows_[row].valueAt);
    }

    static std::string_view callName(std::uint8_t call);

private:
    struct Row {
        std::string text;
        // Where the value starts, past the key's "=".
        std::size_t valueAt = 0;
        RowReading reading;
    };
    static Row readRow(const std::string& text);

    std::vector<Row> rows_;
};

} // namespace mapwright
