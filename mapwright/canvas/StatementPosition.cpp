#include "canvas/StatementPosition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace mapwright {

namespace {

// Which argument holds the position, and in which shape.
struct PlacingCall {
    std::string_view name;
    std::size_t argument; // 0-based
    bool table;           // {X, Z, Y}; otherwise three numbers X, Y, Z from `argument` on
};

constexpr PlacingCall kCalls[] = {
    {"addPoint", 1, true},       {"addAsteroid", 1, true},  {"addPebble", 1, true},
    {"addSalvage", 1, true},     {"addSphere", 1, true},    {"addDustCloud", 2, true},
    {"addCloud", 2, true},       {"addNebula", 2, true},    {"addSquadron", 2, true},
    {"addCamera", 2, true},      {"addReactiveFleetSlot", 3, true},
    {"ringAdd", 0, false},       {"asteroidAdd", 0, false},
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A stretch of the statement: [begin, end).
struct Span {
    std::size_t begin;
    std::size_t end;
};

// Splits the items of the list that opens at `open` ("(" or "{") at its top
// level, up to `wanted` items; stops at the closing bracket. Strings and
// nested brackets are skipped whole. Nothing when the list is cut short
// before `wanted` items or a string never ends.
std::optional<std::vector<Span>> items(std::string_view text, std::size_t open, std::size_t wanted) {
    std::vector<Span> found;
    std::size_t start = open + 1;
    int depth = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
            if (i >= text.size())
                return std::nullopt;
        } else if (c == '[' && i + 1 < text.size() && text[i + 1] == '[') {
            const std::size_t close = text.find("]]", i + 2);
            if (close == std::string_view::npos)
                return std::nullopt;
            i = close + 1;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            if (depth-- == 0) {
                found.push_back({start, i});
                return found.size() >= wanted ? std::optional(found) : std::nullopt;
            }
        } else if ((c == ',' || c == ';') && depth == 0) {
            found.push_back({start, i});
            if (found.size() == wanted)
                return found;
            start = i + 1;
        }
    }
    return std::nullopt;
}

Span trimmed(std::string_view text, Span span) {
    while (span.begin < span.end && isSpace(text[span.begin]))
        ++span.begin;
    while (span.end > span.begin && isSpace(text[span.end - 1]))
        --span.end;
    return span;
}

// A plain number: an optional "-", digits, an optional fraction.
std::optional<std::int32_t> plainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits)
        return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

} // namespace

std::optional<StatementPosition> readStatementPosition(std::string_view statement) {
    std::size_t i = 0;
    while (i < statement.size() && isSpace(statement[i]))
        ++i;
    const std::size_t nameStart = i;
    while (i < statement.size() && isNameChar(statement[i]))
        ++i;
    const std::string_view name = statement.substr(nameStart, i - nameStart);
    const PlacingCall* call = nullptr;
    for (const PlacingCall& known : kCalls)
        if (known.name == name)
            call = &known;
    if (!call)
        return std::nullopt;
    while (i < statement.size() && isSpace(statement[i]))
        ++i;
    if (i >= statement.size() || statement[i] != '(')
        return std::nullopt;

    std::array<Span, 3> numbers{}; // X, Y, Z
    if (call->table) {
        const auto arguments = items(statement, i, call->argument + 1);
        if (!arguments)
            return std::nullopt;
        const Span table = trimmed(statement, (*arguments)[call->argument]);
        if (table.begin >= table.end || statement[table.begin] != '{' || statement[table.end - 1] != '}')
            return std::nullopt;
        const auto entries = items(statement, table.begin, 3);
        if (!entries)
            return std::nullopt;
        // Three entries, perhaps with a separator after the last: more are no position.
        const std::size_t after = (*entries)[2].end;
        if (after + 1 < table.end) {
            const Span rest = trimmed(statement, {after + 1, table.end - 1});
            if (rest.begin != rest.end)
                return std::nullopt;
        }
        // {X, Z, Y}
        numbers = {(*entries)[0], (*entries)[2], (*entries)[1]};
    } else {
        const auto arguments = items(statement, i, 3);
        if (!arguments)
            return std::nullopt;
        numbers = {(*arguments)[0], (*arguments)[1], (*arguments)[2]};
    }

    StatementPosition read;
    read.call = std::string(name);
    std::array<std::int32_t, 3> values{};
    for (std::size_t n = 0; n < 3; ++n) {
        const Span number = trimmed(statement, numbers[n]);
        const auto value = plainNumber(statement.substr(number.begin, number.end - number.begin));
        if (!value)
            return std::nullopt;
        values[n] = *value;
        read.start[n] = number.begin;
        read.length[n] = number.end - number.begin;
    }
    read.position = {values[0], values[1], values[2]};
    return read;
}

std::optional<std::string> moveStatement(std::string_view statement, const MapPosition& to) {
    const auto read = readStatementPosition(statement);
    if (!read)
        return std::nullopt;
    const std::array<std::int32_t, 3> values{to.x, to.y, to.z};
    // Replaced from the last number in the text to the first, so the earlier
    // starts stay right.
    std::array<std::size_t, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return read->start[a] > read->start[b]; });
    std::string moved(statement);
    for (const std::size_t n : order)
        moved.replace(read->start[n], read->length[n], std::to_string(values[n]));
    return moved;
}

} // namespace mapwright
