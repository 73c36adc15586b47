/*
 * Reads a document's rows into compact records for the level check and rereads only those whose
 * edition changed. update finds the unchanged runs at both ends, resizes the arrays that share a
 * row index in step, and calls read for the rows between. There PlainStatements first checks the
 * value's form, and LevelFacts then supplies what it states. A row with at most one object and one
 * local name, and no players or points, lands in the flat arrays; a fuller one keeps its whole
 * reading in more_.
 */
#include "levelfile/RowMemory.h"

#include "document/LevelDocument.h"
#include "document/NameValueList.h"
#include "lua4/LuaLexer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace mapwright {
namespace {

// Tables and argument lists nested deeper than this are left to the parser,
// as are statements that may need more than this many registers: with the
// 200 locals a function may have, Lua's 255 registers are never exceeded.
constexpr std::size_t kMaxDepth = 8;
constexpr std::size_t kMaxRegisters = 40;

// The position here is the number kept in RowObject::call, and the array's size stands for no such
// call, so both must fit in eight bits.
constexpr std::array<std::string_view, 8> kCalls{"addAsteroid", "addPebble",    "addSalvage",  "addSquadron",
                                                 "addNebula",   "addDustCloud", "asteroidAdd", "ringAdd"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number both Lua versions read: digits, an optional fraction and
// an optional exponent.
bool isDecimal(std::string_view text) {
    std::size_t at = 0;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "e5"
    // do not.
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        std::size_t exponent = 0;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    // Anything left over refuses the text: in "0x10" the scan stops at the x, with 1 of 4
    // characters read.
    return at == text.size();
}

// A closed string on one line with only the escapes both Lua versions read.
bool isPlainString(std::string_view text) {
    if (text.size() < 2)
        return false;
    const char quote = text.front();
    if ((quote != '"' && quote != '\'') || text.back() != quote)
        return false;
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == static_cast<unsigned char>(quote) || (c < 0x20 && c != '\t'))
            return false;
        if (c == '\\') {
            ++at;
            // A backslash that escapes the last quote leaves the string open, so it is refused; so
            // are escapes by number, such as \065, which the list lacks.
            if (at + 1 >= text.size() ||
                std::string_view("\\\"'ntrabfv").find(text[at]) == std::string_view::npos)
                return false;
        }
    }
    return true;
}

// Reads a value as statements of the plain forms; see RowReading.
class PlainStatements {
public:
    explicit PlainStatements(std::string_view text) : lexer_(text) { next(); }

    // Fails on a value of only blanks and comments. After a failure start and locals may already
    // be partly filled, so the result alone tells whether they count.
    bool read(std::uint32_t& start, std::vector<RowName>& locals) {
        if (token_.kind == LuaToken::Kind::End)
            return false;
        start = static_cast<std::uint32_t>(token_.offset);
        while (token_.kind != LuaToken::Kind::End)
            if (!statement(locals))
                return false;
        return peak_ <= kMaxRegisters && lexer_.findings().empty();
    }

private:
    void next() { token_ = lexer_.next(); }
    bool take(std::string_view symbol) {
        if (!token_.is(symbol))
            return false;
        next();
        return true;
    }
    void use(std::size_t registers) { peak_ = std::max(peak_, inUse_ + registers); }

    bool statement(std::vector<RowName>& locals) {
        if (take("local")) {
            if (token_.kind != LuaToken::Kind::Name)
                return false;
            locals.push_back(
                {static_cast<std::uint32_t>(token_.offset), static_cast<std::uint32_t>(token_.text.size())});
            next();
            // The local's own register is left out of inUse_, as kMaxRegisters allows for the
            // locals separately.
            return take("=") && value();
        }
        if (token_.kind != LuaToken::Kind::Name)
            return false;
        next();
        if (token_.is("("))
            return call();
        // name[key] = value
        const std::size_t base = inUse_;
        // The table and its key are held while the value is read, so t[1] = 2 peaks at 3.
        inUse_ += 2;
        const bool read = take("[") && value() && take("]") && take("=") && value();
        inUse_ = base;
        return read;
    }

    // Entered with the token on the opening bracket. Registers add up until the call closes:
    // f("a", 1, {2, 3}) peaks at 6, for the function, two arguments, the table and its two items.
    // A failure leaves depth_ and inUse_ unrestored, as read gives up at the first false.
    bool call() {
        if (++depth_ > kMaxDepth)
            return false;
        next();
        const std::size_t base = inUse_;
        ++inUse_; // the function
        if (!token_.is(")")) {
            for (;;) {
                if (!value())
                    return false;
                ++inUse_;
                if (take(","))
                    continue;
                if (token_.is(")"))
                    break;
                return false;
            }
        }
        next();
        inUse_ = base;
        --depth_;
        return true;
    }

    bool value() {
        use(1);
        switch (token_.kind) {
        case LuaToken::Kind::Name:
            // Only the bare name is taken. The bracket, dot or operator of a longer expression
            // stays as the next token, which no caller accepts, so a[1] or f(2) as a value is
            // refused.
            next();
            return true;
        case LuaToken::Kind::Number:
            if (!isDecimal(token_.text))
                return false;
            next();
            return true;
        case LuaToken::Kind::String:
            if (!isPlainString(token_.text))
                return false;
            next();
            return true;
        case LuaToken::Kind::Keyword:
            if (!token_.is("nil") && !token_.is("true") && !token_.is("false"))
                return false;
            next();
            return true;
        case LuaToken::Kind::Symbol:
            if (take("-")) {
                if (token_.kind != LuaToken::Kind::Number || !isDecimal(token_.text))
                    return false;
                next();
                return true;
            }
            return token_.is("{") && table();
        case LuaToken::Kind::End:
            break;
        }
        return false;
    }

    // depth_ is shared with call, so in f({{1}}) the inner table is at depth 3. List items hold a
    // register each until the table closes, while named fields give theirs back at once: as a
    // local's value, a list of 39 plain items passes and one of 40 does not.
    bool table() {
        if (++depth_ > kMaxDepth)
            return false;
        next();
        const std::size_t base = inUse_;
        ++inUse_; // the table
        while (!token_.is("}")) {
            if (token_.kind == LuaToken::Kind::Name) {
                next();
                if (take("=")) {
                    if (!value())
                        return false;
                } else {
                    // a name as a list item
                    use(1);
                    ++inUse_;
                }
            } else {
                if (!value())
                    return false;
                ++inUse_;
            }
            if (!take(",") && !token_.is("}"))
                return false;
        }
        next();
        inUse_ = base;
        --depth_;
        return true;
    }

    LuaLexer lexer_;
    LuaToken token_;
    std::size_t depth_ = 0;
    std::size_t inUse_ = 0;
    std::size_t peak_ = 0;
};

std::uint8_t callIndex(std::string_view call) {
    const auto found = std::find(kCalls.begin(), kCalls.end(), call);
    return static_cast<std::uint8_t>(found - kCalls.begin());
}

// How many CR LF pairs the text has, when it has no other line ends.
std::optional<std::size_t> crLfPairs(std::string_view text) {
    // Text without line ends gives 0, two lines each closed by CR LF give 2, and a lone CR or LF
    // anywhere gives nothing.
    std::size_t pairs = 0;
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", at + 2)) {
        if (text[at] != '\r' || at + 1 >= text.size() || text[at + 1] != '\n')
            return std::nullopt;
        ++pairs;
    }
    return pairs;
}

} // namespace

RowReading RowReading::read(std::string_view value) {
    RowReading reading;
    if (value.size() > UINT32_MAX || !PlainStatements(value).read(reading.start, reading.locals))
        return reading;
    // The facts, as the check reads them from a whole script.
    LevelFacts facts = LevelFacts::read(value);
    // RowReading has no place for these facts, so a row that states one cannot be taken as read
    // from it.
    if (facts.maxPlayers || facts.innerBounds || !facts.findings.empty() || !facts.options.empty() ||
        facts.playersComputed || facts.setsGlobals || facts.pointsComputed)
        return reading;
    reading.objects.reserve(facts.objects.size());
    for (const auto& object : facts.objects) {
        const std::uint8_t call = callIndex(object.call);
        if (call == kCalls.size())
            return reading;
        reading.objects.push_back(
            {static_cast<std::uint32_t>(object.offset), call, object.isStar(), object.at});
    }
    reading.players = std::move(facts.players);
    reading.points = std::move(facts.points);
    reading.standsAlone = true;
    return reading;
}

std::string_view RowMemory::callName(std::uint8_t call) {
    return call < kCalls.size() ? kCalls[call] : std::string_view();
}

// The size before insertion becomes the new number: the first key gets 0, the next 1, and a known
// key keeps the one it has.
std::uint32_t RowMemory::keyId(std::string_view key) {
    return keyIds_.try_emplace(std::string(key), static_cast<std::uint32_t>(keyIds_.size())).first->second;
}

void RowMemory::read(const LevelDocument& document, std::size_t row) {
    Shape& shape = shapes_[row];
    Row& memory = rows_[row];
    shape = Shape{};
    memory = Row{};
    editions_[row] = document.edition(row);
    const std::string_view key = document.key(row);
    const std::string_view value = document.value(row);
    memory.key = keyId(key);
    shape.valueSize = static_cast<std::uint32_t>(std::min<std::size_t>(value.size(), UINT32_MAX));
    if (key.empty() && value.empty())
        shape.flags |= kBlank;
    // More than 65,535 pairs do not fit lineEnds, so the flag stays off rather than vouch for a
    // cut count.
    if (const auto pairs = crLfPairs(value); pairs && *pairs <= UINT16_MAX) {
        shape.flags |= kPlainLineEnds;
        shape.lineEnds = static_cast<std::uint16_t>(*pairs);
    }
    more_[row].reset();
    if (!NameValueList::hasName(document.text(row)))
        return;
    RowReading reading = RowReading::read(value);
    if (!reading.standsAlone)
        return;
    shape.flags |= kStandsAlone;
    memory.start = reading.start;
    if (reading.players.empty() && reading.points.empty() && reading.objects.size() <= 1 &&
        reading.locals.size() <= 1) {
        if (!reading.objects.empty()) {
            shape.flags |= kObject;
            // objects_ is not cleared for other rows, so an entry counts only while kObject is
            // set.
            objects_[row] = reading.objects.front();
        }
        if (!reading.locals.empty()) {
            shape.flags |= kLocal;
            memory.local = reading.locals.front();
        }
        return;
    }
    // kMore is never set together with kObject or kLocal; the forEach functions rely on this, as
    // they look in one place only.
    shape.flags |= kMore;
    more_[row] = std::make_unique<More>(std::move(reading));
}

std::size_t RowMemory::update(const LevelDocument& document) {
    // Keys typed over a long session add up; past a bound they are read anew.
    if (keyIds_.size() > 2 * rows_.size() + 4096) {
        // With editions_ empty, no row matches below and every row is read again. Key numbers
        // start over too, so one kept from before this update may now mean another key.
        editions_.clear();
        shapes_.clear();
        rows_.clear();
        objects_.clear();
        more_.clear();
        keyIds_.clear();
    }
    const auto& editions = document.editions();
    const std::size_t oldSize = editions_.size();
    const std::size_t newSize = editions.size();
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(editions_.begin(), editions_.end(), editions.begin(), editions.end()).first -
        editions_.begin());
    // The backward match stops short of the rows already matched from the front. Going from
    // editions 7, 7 to a single 7, same is 1 and the 7 must not match again, or added would wrap
    // below zero.
    const std::size_t sameAtEnd = static_cast<std::size_t>(
        std::mismatch(editions_.rbegin(), editions_.rend() - static_cast<std::ptrdiff_t>(same),
                      editions.rbegin(), editions.rend() - static_cast<std::ptrdiff_t>(same))
            .first -
        editions_.rbegin());

    // Rows [same, oldSize - sameAtEnd) give way to rows [same, newSize - sameAtEnd).
    const std::size_t gone = oldSize - same - sameAtEnd;
    // Inserting one row after the 2 in editions 1, 2, 3, 4 gives same 2, sameAtEnd 2, gone 0 and
    // added 1, so only row 2 is read.
    const std::size_t added = newSize - same - sameAtEnd;
    // Only the difference is cut or inserted, at the end of the changed stretch, so entries of
    // unchanged rows move to their new index with their contents; read overwrites the rest.
    const auto resize = [&](auto& items) {
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(same);
        if (gone > added)
            items.erase(first + static_cast<std::ptrdiff_t>(added),
                        first + static_cast<std::ptrdiff_t>(gone));
        else
            items.insert(first + static_cast<std::ptrdiff_t>(gone), added - gone, {});
    };
    resize(editions_);
    resize(shapes_);
    resize(rows_);
    resize(objects_);
    const auto first = more_.begin() + static_cast<std::ptrdiff_t>(same);
    if (gone > added)
        more_.erase(first + static_cast<std::ptrdiff_t>(added), first + static_cast<std::ptrdiff_t>(gone));
    else {
        std::vector<std::unique_ptr<More>> room(added - gone);
        more_.insert(first + static_cast<std::ptrdiff_t>(gone), std::make_move_iterator(room.begin()),
                     std::make_move_iterator(room.end()));
    }
    for (std::size_t i = same; i < same + added; ++i)
        read(document, i);
    return added;
}

} // namespace mapwright
