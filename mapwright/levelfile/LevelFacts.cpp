#include "levelfile/LevelFacts.h"
#include "lua4/TokenStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <deque>
#include <optional>
#include <unordered_map>

namespace mapwright {
namespace {

std::optional<double> numberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A player's key written as a whole number, as a text ("2"); none for any
// other key, which the level may as well have worked out while it runs.
// Keys far beyond any player count are taken so too: no whole number type
// holds them all.
std::optional<std::string> playerNumber(std::string_view key) {
    constexpr double kLargest = 1e15;
    const auto value = numberOf(key);
    if (!value || *value != std::floor(*value) || std::fabs(*value) >= kLargest)
        return std::nullopt;
    return std::to_string(static_cast<long long>(*value));
}

// Reads "[-]number" at `at`; moves past it.
std::optional<double> signedNumber(TokenStream& tokens, std::size_t& at) {
    bool negative = false;
    if (tokens.peek(at).is("-")) {
        negative = true;
        ++at;
    }
    const LuaToken& token = tokens.peek(at);
    if (token.kind != LuaToken::Kind::Number)
        return std::nullopt;
    const auto value = numberOf(token.text);
    if (!value)
        return std::nullopt;
    ++at;
    return negative ? -*value : *value;
}

// Reads three numbers separated by ",", each then followed by `after`.
std::optional<GamePosition> threeNumbers(TokenStream& tokens, std::size_t& at, std::string_view close) {
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = signedNumber(tokens, at);
        if (!value)
            return std::nullopt;
        values[i] = *value;
        const LuaToken& separator = tokens.peek(at);
        if (i < 2 ? !separator.is(",") : !(separator.is(close) || separator.is(",")))
            return std::nullopt;
        ++at;
    }
    return GamePosition{values[0], values[1], values[2]};
}

// "{x, y, z}" at `at`.
std::optional<GamePosition> vectorAt(TokenStream& tokens, std::size_t& at) {
    if (!tokens.peek(at).is("{"))
        return std::nullopt;
    ++at;
    return threeNumbers(tokens, at, "}");
}

// "{x, y, z}" at `at` of three expressions this reader works out
// ("{2056.3 * 0.6154, 0, 0}"); none when one is not a number it can tell.
std::optional<GamePosition> expressionVector(TokenStream& tokens, std::string_view script, std::size_t& at);

// The first table argument of a call whose "(" is at 0, within a few
// arguments: the object's position, of numbers or expressions of them.
std::optional<GamePosition> firstVectorArgument(TokenStream& tokens, std::string_view script, std::size_t& at) {
    constexpr std::size_t kLookAhead = 12;
    at = 1;
    while (at < kLookAhead) {
        const LuaToken& token = tokens.peek(at);
        if (token.is("{")) {
            const std::size_t open = at;
            if (auto plain = vectorAt(tokens, at))
                return plain;
            at = open;
            return expressionVector(tokens, script, at);
        }
        if (token.kind == LuaToken::Kind::End || token.is(")") || token.is("("))
            return std::nullopt;
        ++at;
    }
    return std::nullopt;
}

enum class Call { None, Point, Object, MapOrderObject, InnerBounds, Option };

Call callOf(std::string_view name) {
    if (name == "addPoint")
        return Call::Point;
    if (name == "addAsteroid" || name == "addPebble" || name == "addSalvage" || name == "addSquadron" ||
        name == "addNebula" || name == "addDustCloud")
        return Call::Object;
    // The modification's own functions take the map's order: across, down, height.
    if (name == "asteroidAdd" || name == "ringAdd")
        return Call::MapOrderObject;
    if (name == "setWorldBoundsInner")
        return Call::InnerBounds;
    if (name == "fogSetActive" || name == "setGlareIntensity" || name == "setLevelShadowColour" ||
        name == "setSensorsManagerCameraDistances")
        return Call::Option;
    return Call::None;
}

std::string unquoted(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\''))
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

// Calls through which a level sets globals that no statement of its own names.
bool setsGlobalsByName(std::string_view name) {
    return name == "dofilepath" || name == "dofile" || name == "setglobal" || name == "rawsetglobal" ||
           name == "globals" || name == "rawset";
}

// Globals the game's Lua has before a level runs.
bool isLua4Global(std::string_view name) {
    static constexpr std::array<std::string_view, 54> kGlobals{
        "PI",       "sin",      "cos",      "tan",     "asin",      "acos",     "atan",     "atan2",
        "deg",      "rad",      "sqrt",     "abs",     "exp",       "log",      "log10",    "pow",
        "mod",      "floor",    "ceil",     "min",     "max",       "frexp",    "ldexp",    "random",
        "randomseed", "getn",   "tinsert",  "tremove", "sort",      "foreach",  "foreachi", "call",
        "globals",  "getglobal", "setglobal", "strlen", "strsub",   "strlower", "strupper", "strrep",
        "strbyte",  "strchar",  "strfind",  "format",  "tostring",  "tonumber", "type",     "print",
        "error",    "next",     "nextvar",  "rawget",  "rawset",    "dofile"};
    return std::find(kGlobals.begin(), kGlobals.end(), name) != kGlobals.end();
}

// Reads an expression from the token stream without running anything: numbers
// and the arithmetic and functions on them that the game's Lua has.
class ConstantReader {
public:
    ConstantReader(TokenStream& tokens, std::string_view script, std::size_t at)
        : tokens_(tokens), script_(script), at_(at) {}

    // One expression; `lost` when it could not be followed to its end.
    LevelFacts::Constant expression() {
        const std::size_t first = at_;
        LevelFacts::Constant value = binary(0);
        value.text = span(first);
        return value;
    }
    std::size_t at() const { return at_; }
    bool lost() const { return lost_; }

private:
    using Constant = LevelFacts::Constant;
    using Kind = Constant::Kind;

    static constexpr std::size_t kMaxDepth = 32;

    std::string_view span(std::size_t first) {
        if (at_ <= first)
            return {};
        const LuaToken& a = tokens_.peek(first);
        const LuaToken& b = tokens_.peek(at_ - 1);
        return script_.substr(a.offset, b.offset + b.text.size() - a.offset);
    }

    static Constant unknown() { return {}; }
    static Constant number(double value) {
        Constant constant;
        constant.kind = Kind::Number;
        constant.number = value;
        return constant;
    }

    // Lua's binary operators this reader computes, and how tightly they bind.
    static int precedence(const LuaToken& token, bool& right) {
        right = false;
        if (token.is("+") || token.is("-"))
            return 1;
        if (token.is("*") || token.is("/"))
            return 2;
        if (token.is("^")) {
            right = true;
            return 4;
        }
        return 0;
    }

    Constant binary(int limit) {
        if (++depth_ > kMaxDepth) {
            lost_ = true;
            return unknown();
        }
        Constant left = unary();
        for (;;) {
            bool right = false;
            const LuaToken& op = tokens_.peek(at_);
            const int binds = precedence(op, right);
            if (binds == 0 || binds <= limit || lost_)
                break;
            const char symbol = op.text.front();
            ++at_;
            const Constant rhs = binary(right ? binds - 1 : binds);
            if (left.kind != Kind::Number || rhs.kind != Kind::Number) {
                left = unknown();
                continue;
            }
            switch (symbol) {
            case '+':
                left.number += rhs.number;
                break;
            case '-':
                left.number -= rhs.number;
                break;
            case '*':
                left.number *= rhs.number;
                break;
            case '/':
                left.number /= rhs.number;
                break;
            default:
                left.number = std::pow(left.number, rhs.number);
            }
        }
        --depth_;
        return left;
    }

    Constant unary() {
        if (tokens_.peek(at_).is("-")) {
            ++at_;
            // "-2^2" is -(2^2).
            Constant value = binary(3);
            if (value.kind != Kind::Number)
                return unknown();
            value.number = -value.number;
            return value;
        }
        return primary();
    }

    Constant primary() {
        const LuaToken token = tokens_.peek(at_);
        const std::size_t first = at_;
        Constant value;
        switch (token.kind) {
        case LuaToken::Kind::Number:
            ++at_;
            if (const auto parsed = numberOf(token.text))
                value = number(*parsed);
            break;
        case LuaToken::Kind::String:
            ++at_;
            if (token.text.size() >= 2 && token.text.front() != '[' &&
                token.text.find('\\') == std::string_view::npos) {
                value.kind = Kind::Text;
                const std::string_view inner = token.text.substr(1, token.text.size() - 2);
                // The game's Lua takes a text that reads as a number for one.
                const auto blank = inner.find_first_not_of(" \t\r\n");
                if (blank != std::string_view::npos) {
                    const auto last = inner.find_last_not_of(" \t\r\n");
                    if (const auto parsed = numberOf(inner.substr(blank, last - blank + 1)))
                        value = number(*parsed);
                }
            }
            break;
        case LuaToken::Kind::Keyword:
            if (token.is("nil")) {
                ++at_;
                value.kind = Kind::Nil;
            } else {
                lost_ = true;
            }
            break;
        case LuaToken::Kind::Name:
            ++at_;
            if (tokens_.peek(at_).is("("))
                value = function(token.text);
            else
                value.kind = Kind::Name;
            break;
        case LuaToken::Kind::Symbol:
            if (token.is("(")) {
                ++at_;
                value = binary(0);
                if (!tokens_.peek(at_).is(")")) {
                    lost_ = true;
                    return unknown();
                }
                ++at_;
                // (f()) is one value, like any bracketed expression.
                if (value.kind == Kind::Name)
                    value = unknown();
            } else if (token.is("{")) {
                value = table();
            } else {
                lost_ = true;
            }
            break;
        case LuaToken::Kind::End:
            lost_ = true;
            break;
        }
        if (lost_)
            return unknown();
        // A field, a method or a call on it: anything.
        const LuaToken& next = tokens_.peek(at_);
        if (next.is(".") || next.is("[") || next.is(":") || next.is("(") || next.is("{") ||
            next.kind == LuaToken::Kind::String) {
            lost_ = true;
            return unknown();
        }
        value.text = span(first);
        return value;
    }

    // min(2, 6) and the like; other calls are unknown.
    Constant function(std::string_view name) {
        ++at_;
        std::vector<Constant> arguments;
        if (!tokens_.peek(at_).is(")"))
            for (;;) {
                arguments.push_back(binary(0));
                if (lost_)
                    return unknown();
                if (tokens_.peek(at_).is(",")) {
                    ++at_;
                    continue;
                }
                break;
            }
        if (!tokens_.peek(at_).is(")")) {
            lost_ = true;
            return unknown();
        }
        ++at_;
        if (arguments.empty() ||
            std::any_of(arguments.begin(), arguments.end(), [](const Constant& a) { return a.kind != Kind::Number; }))
            return unknown();
        const double a = arguments[0].number;
        const double b = arguments.size() > 1 ? arguments[1].number : 0;
        if (name == "min" || name == "max") {
            double result = a;
            for (const auto& argument : arguments)
                result = name == "min" ? std::min(result, argument.number) : std::max(result, argument.number);
            return number(result);
        }
        if (name == "floor")
            return number(std::floor(a));
        if (name == "ceil")
            return number(std::ceil(a));
        if (name == "abs")
            return number(std::fabs(a));
        if (name == "sqrt")
            return number(std::sqrt(a));
        if (name == "mod" && arguments.size() == 2)
            return number(std::fmod(a, b));
        return unknown();
    }

    // A table: its items when it is a plain list of expressions.
    Constant table() {
        ++at_;
        Constant value;
        value.kind = Kind::Table;
        bool plain = true;
        while (!tokens_.peek(at_).is("}")) {
            const LuaToken& token = tokens_.peek(at_);
            if (token.kind == LuaToken::Kind::End) {
                lost_ = true;
                return unknown();
            }
            if (token.is("[") || (token.kind == LuaToken::Kind::Name && tokens_.peek(at_ + 1).is("="))) {
                plain = false;
                ++at_;
                if (token.is("[")) {
                    binary(0);
                    if (!tokens_.peek(at_).is("]")) {
                        lost_ = true;
                        return unknown();
                    }
                    ++at_;
                }
                if (!tokens_.peek(at_).is("=")) {
                    lost_ = true;
                    return unknown();
                }
                ++at_;
            }
            const std::size_t first = at_;
            Constant item = binary(0);
            item.text = span(first);
            if (lost_)
                return unknown();
            value.items.push_back(std::move(item));
            const LuaToken& separator = tokens_.peek(at_);
            if (separator.is(",") || separator.is(";"))
                ++at_;
            else if (!separator.is("}")) {
                lost_ = true;
                return unknown();
            }
        }
        ++at_;
        if (!plain)
            value.items.clear();
        return value;
    }

    TokenStream& tokens_;
    std::string_view script_;
    std::size_t at_;
    std::size_t depth_ = 0;
    bool lost_ = false;
};

// One argument of a call, its text between the "(" or "," and the next ","
// or ")": unknown unless it is one expression this reader follows to its end.
LevelFacts::Constant argumentOf(std::string_view text) {
    TokenStream tokens(text);
    ConstantReader reader(tokens, text, 0);
    LevelFacts::Constant argument = reader.expression();
    if (reader.lost() || tokens.peek(reader.at()).kind != LuaToken::Kind::End)
        return {};
    return argument;
}

bool blank(std::string_view text) {
    return LuaLexer(text).next().kind == LuaToken::Kind::End;
}

// Marks the bare names among `constants` that the script never sets: no
// assignment, local, parameter, loop variable or function of that name.
void markNamesSetNowhere(std::string_view script, std::vector<LevelFacts::Constant*> names) {
    // Whether each name is set: one look-up per name token, however many names.
    std::unordered_map<std::string_view, bool> set;
    for (const auto* name : names)
        set.emplace(name->text, false);
    LuaLexer lexer(script);
    // Open brackets, and 'f' for a function body with the blocks open in it.
    std::vector<std::pair<char, std::size_t>> brackets;
    std::size_t blocks = 0;
    bool parameters = false;
    bool header = false;
    LuaToken previous;
    LuaToken token = lexer.next();
    while (token.kind != LuaToken::Kind::End) {
        const LuaToken next = lexer.next();
        const char inner = brackets.empty() ? 'f' : brackets.back().first;
        if (token.is("function")) {
            header = true;
            brackets.emplace_back('f', ++blocks);
        } else if (token.is("do") || token.is("if") || token.is("repeat")) {
            ++blocks;
        } else if (token.is("end") || token.is("until")) {
            if (!brackets.empty() && brackets.back().first == 'f' && brackets.back().second == blocks)
                brackets.pop_back();
            if (blocks > 0)
                --blocks;
        } else if (token.is("(") || token.is("{") || token.is("[")) {
            brackets.emplace_back(token.text.front(), blocks);
            parameters = header && token.is("(");
            header = false;
        } else if (token.is(")") || token.is("}") || token.is("]")) {
            if (!brackets.empty() && brackets.back().first != 'f')
                brackets.pop_back();
            parameters = false;
        } else if (token.kind == LuaToken::Kind::Name) {
            const bool field = inner == '{' && (previous.is("{") || previous.is(",") || previous.is(";"));
            const bool sets = previous.is("local") || previous.is("function") || previous.is("for") ||
                              (previous.is(",") && inner == 'f') || parameters || (next.is("=") && !field);
            if (sets)
                if (const auto found = set.find(token.text); found != set.end())
                    found->second = true;
        }
        previous = token;
        token = next;
    }
    for (auto* name : names)
        name->setNowhere = !set.at(name->text) && !isLua4Global(name->text);
}

std::optional<GamePosition> expressionVector(TokenStream& tokens, std::string_view script, std::size_t& at) {
    if (!tokens.peek(at).is("{"))
        return std::nullopt;
    ++at;
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        ConstantReader reader(tokens, script, at);
        const LevelFacts::Constant value = reader.expression();
        if (reader.lost() || value.kind != LevelFacts::Constant::Kind::Number)
            return std::nullopt;
        values[i] = value.number;
        at = reader.at();
        const LuaToken& separator = tokens.peek(at);
        if (i < 2 ? !separator.is(",") : !(separator.is("}") || separator.is(",")))
            return std::nullopt;
        ++at;
    }
    return GamePosition{values[0], values[1], values[2]};
}

void collectNames(LevelFacts::Constant& constant, std::vector<LevelFacts::Constant*>& names) {
    if (constant.kind == LevelFacts::Constant::Kind::Name)
        names.push_back(&constant);
    for (auto& item : constant.items)
        collectNames(item, names);
}

} // namespace

LevelFacts LevelFacts::read(std::string_view script, std::span<const std::size_t> tokenStarts) {
    LevelFacts facts;
    auto nextStart = tokenStarts.begin();
    TokenStream tokens(script);
    // Brackets open around the current token.
    std::size_t depth = 0;
    // Inside "player = { ... }": the depth of its items, and how many were listed.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t playerItems = kNone;
    // The "{" of the player found last, and the depth inside it while it is open.
    std::size_t playerOpening = kNone;
    std::size_t playerTable = kNone;
    // Blocks open around the current token (function, do, if, repeat).
    std::size_t blocks = 0;
    bool setsGlobals = false;
    // Option calls whose ")" is still to come, the innermost last. Their
    // arguments end where the brackets this pass counts say, so no call is
    // read ahead past its end, even with brackets left open to the end.
    struct OpenCall {
        std::size_t offset;
        std::string_view call;
        // Brackets open around the call's name.
        std::size_t depth;
        // Where the argument being passed over begins.
        std::size_t from;
        std::vector<Constant> arguments;
    };
    std::vector<OpenCall> openCalls;
    // Option calls inside option calls are not looked into deeper than this.
    constexpr std::size_t kMaxOpenCalls = 32;
    LuaToken previous;
    for (;;) {
        const LuaToken token = tokens.take();
        for (; nextStart != tokenStarts.end() && *nextStart <= token.offset; ++nextStart)
            if (*nextStart != token.offset || token.kind == LuaToken::Kind::End)
                facts.tokensStartThere = false;
        if (token.kind == LuaToken::Kind::End)
            break;
        if (playerItems != kNone && depth == playerItems &&
            (previous.is("{") || previous.is(",") || previous.is(";"))) {
            // An item of the player table: a listed player or "[n] = {...}".
            if (token.is("{")) {
                facts.players.push_back({token.offset, {}});
                playerOpening = token.offset;
            } else if (token.is("[") && tokens.peek(1).is("]") && tokens.peek(2).is("=") &&
                       tokens.peek(3).is("{")) {
                if (auto number = playerNumber(tokens.peek(0).text)) {
                    facts.players.push_back({token.offset, std::move(*number)});
                    playerOpening = tokens.peek(3).offset;
                } else
                    facts.playersComputed = true;
            } else if (!token.is("}")) {
                facts.playersComputed = true;
            }
        }
        // A "," or the closing bracket of the innermost option call open.
        if (!openCalls.empty() && depth == openCalls.back().depth + 1 &&
            (token.is(",") || token.is(")") || token.is("}") || token.is("]"))) {
            OpenCall& call = openCalls.back();
            const std::string_view argument = script.substr(call.from, token.offset - call.from);
            if (token.is(",") || !call.arguments.empty() || !blank(argument))
                call.arguments.push_back(argumentOf(argument));
            call.from = token.offset + 1;
            // Closed by "}" or "]", the call is broken and Lua says so.
            if (token.is(")"))
                facts.options.push_back({call.offset, call.call,
                                         script.substr(call.offset, token.offset + 1 - call.offset),
                                         std::move(call.arguments)});
            if (!token.is(","))
                openCalls.pop_back();
        }
        if (token.is("function") || token.is("do") || token.is("if") || token.is("repeat")) {
            const LuaToken& name = tokens.peek(0);
            if (token.is("function") && blocks == 0 && !facts.determChunk && name.kind == LuaToken::Kind::Name &&
                name.text == "DetermChunk" && tokens.peek(1).is("(") && tokens.peek(2).is(")"))
                facts.determChunk = FunctionLines{token.offset, tokens.peek(2).offset + 1, kNone};
            ++blocks;
        } else if ((token.is("end") || token.is("until")) && blocks > 0) {
            if (--blocks == 0 && facts.determChunk && facts.determChunk->end == kNone)
                facts.determChunk->end = token.offset;
        }
        // A field of a player's own table: "startPos = 0" says it starts at no point.
        if (playerTable != kNone && depth == playerTable && token.kind == LuaToken::Kind::Name &&
            token.text == "startPos" && tokens.peek(0).is("=") &&
            (previous.is("{") || previous.is(",") || previous.is(";")) &&
            tokens.peek(1).kind == LuaToken::Kind::Number && numberOf(tokens.peek(1).text) == 0.0 &&
            (tokens.peek(2).is(",") || tokens.peek(2).is(";") || tokens.peek(2).is("}")) &&
            !facts.players.empty())
            facts.players.back().noStartPoint = true;
        if (token.is("{") || token.is("(") || token.is("[")) {
            ++depth;
            // The table of the player just found.
            if (token.is("{") && !facts.players.empty() && facts.players.back().offset <= token.offset &&
                playerOpening == token.offset)
                playerTable = depth;
        } else if (token.is("}") || token.is(")") || token.is("]")) {
            if (depth > 0)
                --depth;
            if (playerItems != kNone && depth < playerItems)
                playerItems = kNone;
            if (playerTable != kNone && depth < playerTable)
                playerTable = kNone;
        } else if (token.kind == LuaToken::Kind::Name && !previous.is(".") && !previous.is(":")) {
            // Depth alone cannot tell a statement from a field: a broken
            // header script may leave a bracket open for the rest of the level.
            const bool tableField = (previous.is("{") || previous.is(",")) && tokens.peek(0).is("=");
            if (setsGlobalsByName(token.text))
                setsGlobals = true;
            if (token.text == "dofilepath" || token.text == "dofile")
                facts.pointsComputed = true;
            if (tableField) {
                // "{maxPlayers = 2}" and "{player = ...}" are fields, not the level's globals.
            } else if (token.text == "maxPlayers" && tokens.peek(0).is("=") && !facts.maxPlayers) {
                ConstantReader reader(tokens, script, 1);
                MaxPlayers max{token.offset, reader.expression()};
                // Followed by more than this reader computes ("2 .. x", "n == 2"): anything.
                const LuaToken& after = tokens.peek(reader.at());
                const bool goesOn = after.is("and") || after.is("or") ||
                                    (after.kind == LuaToken::Kind::Symbol && !after.is(";") && !after.is(")") &&
                                     !after.is("}") && !after.is("]") && !after.is(","));
                if (reader.lost() || goesOn)
                    max.value = Constant{Constant::Kind::Unknown, 0, max.value.text, false, {}};
                facts.maxPlayers = std::move(max);
            } else if (token.text == "player" && tokens.peek(0).is("=") && tokens.peek(1).is("{")) {
                playerItems = depth + 1;
            } else if (token.text == "player" && tokens.peek(0).is("[")) {
                // player[n] = {...}, one player; a key that is not a number
                // was made while the level runs.
                if (tokens.peek(1).kind == LuaToken::Kind::Number && tokens.peek(2).is("]") &&
                    tokens.peek(3).is("=")) {
                    if (auto number = playerNumber(tokens.peek(1).text)) {
                        facts.players.push_back({token.offset, std::move(*number)});
                        if (tokens.peek(4).is("{"))
                            playerOpening = tokens.peek(4).offset;
                    } else {
                        facts.playersComputed = true;
                    }
                } else if (tokens.peek(1).kind == LuaToken::Kind::Name ||
                           tokens.peek(1).kind == LuaToken::Kind::Symbol) {
                    facts.playersComputed = true;
                }
            } else if (const Call call = callOf(token.text); call != Call::None && tokens.peek(0).is("(")) {
                std::size_t at = 1;
                if (call == Call::Point) {
                    const LuaToken& name = tokens.peek(1);
                    if (name.kind == LuaToken::Kind::String && tokens.peek(2).is(",")) {
                        at = 3;
                        if (const auto position = vectorAt(tokens, at)) {
                            facts.points.push_back({token.offset, unquoted(name.text), *position});
                        } else {
                            at = 3;
                            const auto worked = expressionVector(tokens, script, at);
                            facts.points.push_back(
                                {token.offset, unquoted(name.text), worked.value_or(GamePosition{}), worked.has_value()});
                        }
                    } else {
                        facts.pointsComputed = true;
                    }
                } else if (call == Call::Object) {
                    if (const auto position = firstVectorArgument(tokens, script, at))
                        facts.objects.push_back({token.offset, token.text, *position, {}});
                } else if (call == Call::MapOrderObject) {
                    if (const auto position = threeNumbers(tokens, at, ",")) {
                        const LuaToken& box = tokens.peek(at);
                        const LuaToken& type = tokens.peek(at + 2);
                        const bool typed = box.kind == LuaToken::Kind::String &&
                                           tokens.peek(at + 1).is(",") && type.kind == LuaToken::Kind::Name;
                        facts.objects.push_back({token.offset,
                                                 token.text,
                                                 {position->x, position->z, position->y},
                                                 typed ? type.text : std::string_view()});
                    }
                } else if (call == Call::InnerBounds) {
                    if (const auto centre = vectorAt(tokens, at); centre && tokens.peek(at).is(",")) {
                        ++at;
                        if (const auto extent = vectorAt(tokens, at))
                            facts.innerBounds = Bounds{token.offset, *centre, *extent};
                    }
                }
                if ((call == Call::Option || call == Call::InnerBounds) && openCalls.size() < kMaxOpenCalls)
                    openCalls.push_back({token.offset, token.text, depth, tokens.peek(0).offset + 1, {}});
            }
        }
        previous = token;
    }
    if (nextStart != tokenStarts.end())
        facts.tokensStartThere = false;
    // Calls inside calls close first.
    std::stable_sort(facts.options.begin(), facts.options.end(),
                     [](const OptionCall& a, const OptionCall& b) { return a.offset < b.offset; });
    facts.findings = tokens.lexer().findings();
    facts.setsGlobals = setsGlobals;
    if (!setsGlobals) {
        std::vector<Constant*> names;
        if (facts.maxPlayers)
            collectNames(facts.maxPlayers->value, names);
        for (auto& option : facts.options)
            for (auto& argument : option.arguments)
                collectNames(argument, names);
        if (!names.empty())
            markNamesSetNowhere(script, std::move(names));
    }
    return facts;
}

} // namespace mapwright
