#include "LevelFacts.h"

#include <array>
#include <charconv>
#include <deque>

namespace mapwright {
namespace {

// Tokens with a short look-ahead, so a call's arguments can be read without
// taking them from the main pass.
class TokenStream {
public:
    explicit TokenStream(std::string_view text) : lexer_(text) {}

    const LuaToken& peek(std::size_t ahead) {
        while (ahead >= queue_.size())
            queue_.push_back(lexer_.next());
        return queue_[ahead];
    }
    LuaToken take() {
        peek(0);
        LuaToken token = queue_.front();
        queue_.pop_front();
        return token;
    }
    const LuaLexer& lexer() const { return lexer_; }

private:
    LuaLexer lexer_;
    std::deque<LuaToken> queue_;
};

std::optional<double> numberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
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

// The first table argument of a call whose "(" is at 0, within a few
// arguments: the object's position.
std::optional<GamePosition> firstVectorArgument(TokenStream& tokens, std::size_t& at) {
    constexpr std::size_t kLookAhead = 12;
    at = 1;
    while (at < kLookAhead) {
        const LuaToken& token = tokens.peek(at);
        if (token.is("{"))
            return vectorAt(tokens, at);
        if (token.kind == LuaToken::Kind::End || token.is(")") || token.is("("))
            return std::nullopt;
        ++at;
    }
    return std::nullopt;
}

enum class Call { None, Point, Object, MapOrderObject, InnerBounds };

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
    return Call::None;
}

std::string unquoted(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\''))
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

} // namespace

LevelFacts LevelFacts::read(std::string_view script, std::span<const std::size_t> tokenStarts) {
    LevelFacts facts;
    auto nextStart = tokenStarts.begin();
    TokenStream tokens(script);
    // Brackets open around the current token.
    std::size_t depth = 0;
    // The player table being read and the depth of its braces.
    constexpr std::size_t kNoPlayer = static_cast<std::size_t>(-1);
    std::size_t playerDepth = kNoPlayer;
    LuaToken previous;
    for (;;) {
        const LuaToken token = tokens.take();
        for (; nextStart != tokenStarts.end() && *nextStart <= token.offset; ++nextStart)
            if (*nextStart != token.offset || token.kind == LuaToken::Kind::End)
                facts.tokensStartThere = false;
        if (token.kind == LuaToken::Kind::End)
            break;
        if (token.is("{") || token.is("(") || token.is("[")) {
            ++depth;
        } else if (token.is("}") || token.is(")") || token.is("]")) {
            if (depth > 0)
                --depth;
            if (playerDepth != kNoPlayer && depth <= playerDepth)
                playerDepth = kNoPlayer;
        } else if (token.kind == LuaToken::Kind::Name && !previous.is(".") && !previous.is(":")) {
            // Depth alone cannot tell a statement from a field: a broken
            // header script may leave a bracket open for the rest of the level.
            const bool tableField = (previous.is("{") || previous.is(",")) && tokens.peek(0).is("=");
            if (playerDepth != kNoPlayer && depth == playerDepth + 1 && token.text == "startPos" &&
                tokens.peek(0).is("=")) {
                const LuaToken& value = tokens.peek(1);
                facts.players.back().startPos = std::string(value.text);
            } else if (tableField) {
                // "{maxPlayers = 2}" and "{player = ...}" are fields, not the level's globals.
            } else if (token.text == "maxPlayers" && tokens.peek(0).is("=") && !facts.maxPlayers) {
                std::size_t at = 1;
                MaxPlayers max{token.offset, std::string(tokens.peek(1).text), signedNumber(tokens, at)};
                facts.maxPlayers = std::move(max);
            } else if (token.text == "player" && tokens.peek(0).is("[") &&
                       tokens.peek(1).kind == LuaToken::Kind::Number && tokens.peek(2).is("]") &&
                       tokens.peek(3).is("=") && tokens.peek(4).is("{")) {
                facts.players.push_back({token.offset, std::string(tokens.peek(1).text), std::nullopt});
                // "[n] =" taken here; the main pass counts the table's "{".
                for (int i = 0; i < 4; ++i)
                    tokens.take();
                playerDepth = depth;
            } else if (const Call call = callOf(token.text); call != Call::None && tokens.peek(0).is("(")) {
                std::size_t at = 1;
                if (call == Call::Point) {
                    const LuaToken& name = tokens.peek(1);
                    if (name.kind == LuaToken::Kind::String && tokens.peek(2).is(",")) {
                        at = 3;
                        if (const auto position = vectorAt(tokens, at))
                            facts.points.push_back({token.offset, unquoted(name.text), *position});
                    }
                } else if (call == Call::Object) {
                    if (const auto position = firstVectorArgument(tokens, at))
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
                } else if (const auto centre = vectorAt(tokens, at); centre && tokens.peek(at).is(",")) {
                    ++at;
                    if (const auto extent = vectorAt(tokens, at))
                        facts.innerBounds = Bounds{token.offset, *centre, *extent};
                }
            }
        }
        previous = token;
    }
    if (nextStart != tokenStarts.end())
        facts.tokensStartThere = false;
    facts.findings = tokens.lexer().findings();
    return facts;
}

} // namespace mapwright
