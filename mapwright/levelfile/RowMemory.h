#pragma once

#include "levelfile/LevelFacts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A local name a row declares, from the start of the row's value.
struct RowName {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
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
    bool standsAlone = false;
    // Where the value's first statement begins, past blanks and comments.
    std::uint32_t start = 0;
    std::vector<LevelFacts::Player> players;
    std::vector<LevelFacts::StartPoint> points;
    std::vector<RowObject> objects;
    std::vector<RowName> locals;

    static RowReading read(std::string_view value);
};

// The document's rows as the level check last read them, so that the next
// check reads only the rows changed since. Rows are matched by their edition
// from both ends of the document, which covers rows added, removed or edited
// in one place, as every editing step does.
class RowMemory {
public:
    // Brings the memory up to the document; returns how many rows it read.
    std::size_t update(const LevelDocument& document);

    std::size_t size() const { return rows_.size(); }
    bool standsAlone(std::size_t row) const { return shapes_[row].flags & kStandsAlone; }
    // A row without key and value, which nothing expects to be written.
    bool blank(std::size_t row) const { return shapes_[row].flags & kBlank; }
    std::size_t valueSize(std::size_t row) const { return shapes_[row].valueSize; }
    std::size_t start(std::size_t row) const { return rows_[row].start; }
    // The row's key, one number for each distinct key text.
    std::uint32_t keyId(std::size_t row) const { return rows_[row].key; }
    // Whether the value's line ends are all CR LF, so its lines can be
    // counted without reading it; and how many there are.
    bool plainLineEnds(std::size_t row) const { return shapes_[row].flags & kPlainLineEnds; }
    std::size_t lineEnds(std::size_t row) const { return shapes_[row].lineEnds; }

    // Whether a row that stands alone places players or start points, and which.
    bool hasPlayersOrPoints(std::size_t row) const {
        return (shapes_[row].flags & kMore) && (!more_[row]->players.empty() || !more_[row]->points.empty());
    }
    const std::vector<LevelFacts::Player>& players(std::size_t row) const { return more_[row]->players; }
    const std::vector<LevelFacts::StartPoint>& points(std::size_t row) const { return more_[row]->points; }

    template <typename Visit> void forEachObject(std::size_t row, Visit&& visit) const {
        const std::uint8_t flags = shapes_[row].flags;
        if (flags & kObject)
            visit(objects_[row]);
        else if (flags & kMore)
            for (const auto& placed : more_[row]->objects)
                visit(placed);
    }
    template <typename Visit> void forEachLocal(std::size_t row, Visit&& visit) const {
        const std::uint8_t flags = shapes_[row].flags;
        if (flags & kLocal)
            visit(rows_[row].local);
        else if (flags & kMore)
            for (const auto& name : more_[row]->locals)
                visit(name);
    }

    static std::string_view callName(std::uint8_t call);

private:
    static constexpr std::uint8_t kStandsAlone = 1;
    static constexpr std::uint8_t kBlank = 2;
    // The row's one object is in objects_, its one local name in local.
    static constexpr std::uint8_t kObject = 4;
    static constexpr std::uint8_t kLocal = 8;
    // Anything else the row holds is in more_.
    static constexpr std::uint8_t kMore = 16;
    static constexpr std::uint8_t kPlainLineEnds = 32;

    // What every check looks at for every row, kept small: each check walks
    // these arrays through in the script's order of rows.
    struct Shape {
        std::uint32_t valueSize = 0;
        std::uint16_t lineEnds = 0;
        std::uint8_t flags = 0;
    };
    struct Row {
        std::uint32_t start = 0;
        std::uint32_t key = 0;
        RowName local;
    };
    // Rows with more than one object or local name, or with players or start points.
    using More = RowReading;

    void read(const LevelDocument& document, std::size_t row);
    std::uint32_t keyId(std::string_view key);

    std::vector<std::uint64_t> editions_;
    std::vector<Shape> shapes_;
    std::vector<Row> rows_;
    std::vector<RowObject> objects_;
    std::vector<std::unique_ptr<More>> more_;
    std::unordered_map<std::string, std::uint32_t> keyIds_;
};

} // namespace mapwright
