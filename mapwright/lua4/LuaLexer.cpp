/*
 * Cuts a script into tokens on demand, one for each call of next(), by moving a single position
 * forward through the text. next() skips blanks and comments, picks a branch by the first
 * character, and cuts the token's text from where the branch began to where it left the position.
 * Forms the game's Lua refuses are noted as findings and lexing goes on, so a caller can read
 * findings() between tokens or after the last. Token texts are views into the caller's text, which
 * must outlive them.
 */
#include "lua4/LuaLexer.h"

namespace mapwright {
namespace {

// Plain ASCII ranges, whatever the locale: a byte above 127 starts no name and ends up as a
// one-byte symbol in next().
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c);
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Lua 4's reserved words, found by their first letter: a level has a name in
// nearly every token. Lua 5's "true", "false" and "goto" are names here.
bool isKeyword(std::string_view name) {
    // The shortest words have two letters ("do") and the longest eight ("function"); the test also
    // keeps name[0] from being read on an empty name.
    if (name.size() < 2 || name.size() > 8)
        return false;
    switch (name[0]) {
    case 'a':
        return name == "and";
    case 'b':
        return name == "break";
    case 'd':
        return name == "do";
    case 'e':
        return name == "else" || name == "elseif" || name == "end";
    case 'f':
        return name == "for" || name == "function";
    case 'i':
        return name == "if" || name == "in";
    case 'l':
        return name == "local";
    case 'n':
        return name == "nil" || name == "not";
    case 'o':
        return name == "or";
    case 'r':
        return name == "repeat" || name == "return";
    case 't':
        return name == "then";
    case 'u':
        return name == "until";
    case 'w':
        return name == "while";
    default:
        return false;
    }
}

} // namespace

bool LuaLexer::opensLabel(std::size_t pos) const {
    // "::" then a name then "::", blanks between; the closing "::" is not a label.
    const auto blanks = [&](std::size_t at) {
        while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t'))
            ++at;
        return at;
    };
    pos = blanks(pos);
    if (pos >= text_.size() || !isNameStart(text_[pos]))
        return false;
    while (pos < text_.size() && isNameChar(text_[pos]))
        ++pos;
    pos = blanks(pos);
    // pos is at most the text's size here, so substr gives a short or empty view at the end
    // instead of throwing.
    return text_.substr(pos, 2) == "::";
}

std::size_t LuaLexer::longBracket(std::size_t pos, std::size_t& level) const {
    if (pos >= text_.size() || text_[pos] != '[')
        return 0;
    std::size_t at = pos + 1;
    while (at < text_.size() && text_[at] == '=')
        ++at;
    if (at >= text_.size() || text_[at] != '[')
        return 0;
    // For "[==[" at 0, at stops on 3: level is 2 and the length 4. When 0 is returned, level is
    // left as it was.
    level = at - pos - 1;
    return at - pos + 1;
}

void LuaLexer::skipLongText(std::size_t level) {
    // Up to and past the closing "]==]" of the same level, or to the end.
    while (pos_ < text_.size()) {
        const std::size_t close = text_.find(']', pos_);
        if (close == std::string_view::npos)
            break;
        std::size_t at = close + 1;
        while (at < text_.size() && text_[at] == '=')
            ++at;
        if (at < text_.size() && text_[at] == ']' && at - close - 1 == level) {
            pos_ = at + 1;
            return;
        }
        // Goes on right after this "]" and not after the "=" run, since the next "]" may open the
        // real close: at level 2, "]=]==]" fails at its first "]" and closes from the second.
        pos_ = close + 1;
    }
    pos_ = text_.size();
}

bool LuaLexer::skipNestedLongText() {
    // Counts the inner "[[" still open; the outer one was already passed by next(). In
    // "[[a[[b]]c]]" the first "]]" takes it from 1 to 0, and the second finds 0 and ends the
    // string.
    std::size_t open = 0;
    while (pos_ + 1 < text_.size()) {
        const std::size_t bracket = text_.find_first_of("[]", pos_);
        if (bracket == std::string_view::npos || bracket + 1 >= text_.size())
            break;
        // Moves by one byte until a pair is found, so that in "[]]" the "]" after the "[" can
        // still begin the closing "]]".
        pos_ = bracket + 1;
        if (text_[bracket + 1] != text_[bracket])
            continue;
        ++pos_;
        if (text_[bracket] == '[') {
            ++open;
        } else if (open-- == 0) {
            return true;
        }
    }
    pos_ = text_.size();
    return false;
}

void LuaLexer::skipBlanksAndComments() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
            ++pos_;
        } else if (c == '-' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '-') {
            // The game's Lua reads "--" to the end of the line only, "--[[" too.
            const std::size_t end = text_.find_first_of("\r\n", pos_ + 2);
            // Stops on the line break, which the loop then skips as a blank.
            pos_ = end == std::string_view::npos ? text_.size() : end;
        } else {
            return;
        }
    }
}

LuaToken LuaLexer::next() {
    skipBlanksAndComments();
    LuaToken token;
    token.offset = pos_;
    if (pos_ >= text_.size()) {
        // token keeps its default kind End, and the position stays put, so further calls give the
        // same answer.
        token.offset = text_.size();
        return token;
    }
    const std::size_t start = pos_;
    const char c = text_[pos_];
    const auto symbol = [&](std::size_t length) {
        pos_ += length;
        token.kind = LuaToken::Kind::Symbol;
    };
    // Gives '\0' past the end, so the branches below can look ahead without testing the size.
    const auto at = [&](std::size_t i) { return pos_ + i < text_.size() ? text_[pos_ + i] : '\0'; };

    if (isNameStart(c)) {
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        token.kind =
            isKeyword(text_.substr(start, pos_ - start)) ? LuaToken::Kind::Keyword : LuaToken::Kind::Name;
    } else if (isDigit(c) || (c == '.' && isDigit(at(1)))) {
        token.kind = LuaToken::Kind::Number;
        const bool hex = c == '0' && (at(1) == 'x' || at(1) == 'X');
        if (hex) {
            // The game's Lua reads decimal numbers only.
            lua5Only(start, "a hexadecimal number");
            pos_ += 2;
        }
        // In a hexadecimal number "e" is a digit, so its exponent letter is "p".
        const char exponent = hex ? 'p' : 'e';
        while (pos_ < text_.size()) {
            // Setting bit 0x20 makes an ASCII letter lower case, so "E" and "P" match too.
            const char d = static_cast<char>(text_[pos_] | 0x20);
            if (d == exponent) {
                ++pos_;
                // A sign belongs to the number only right after the exponent letter: "1e+5" is one
                // token, "1+5" is three.
                if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                    ++pos_;
            } else if (isDigit(text_[pos_]) || text_[pos_] == '.' || (hex && isHexDigit(text_[pos_]))) {
                ++pos_;
            } else {
                break;
            }
        }
        // Lua takes letters glued to a number into it and then refuses it.
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
    } else if (c == '"' || c == '\'') {
        token.kind = LuaToken::Kind::String;
        ++pos_;
        // An unclosed string ends before the line break, so the lines after it are lexed as usual.
        while (pos_ < text_.size() && text_[pos_] != c && text_[pos_] != '\n' && text_[pos_] != '\r') {
            if (text_[pos_] != '\\' || pos_ + 1 >= text_.size()) {
                ++pos_;
                continue;
            }
            // Lua goes on to the next line after "\" at a line's end.
            const char escaped = text_[pos_ + 1];
            // Takes the backslash and the character after it together, so an escaped quote does
            // not end the string.
            pos_ += 2;
            // CR LF or LF CR after the backslash is one line break. Two equal characters are two
            // breaks, and the second ends the string.
            if ((escaped == '\r' || escaped == '\n') && pos_ < text_.size() &&
                (text_[pos_] == '\r' || text_[pos_] == '\n') && text_[pos_] != escaped)
                ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == c)
            ++pos_;
    } else if (std::size_t level = 0; const std::size_t open = longBracket(pos_, level)) {
        token.kind = LuaToken::Kind::String;
        pos_ += open;
        if (level > 0) {
            lua5Only(start, "a long string with =");
            skipLongText(level);
        } else if (!skipNestedLongText() && text_.find("]]", start) != std::string_view::npos) {
            // Lua 5.4 would end it at a "]]" that closes an inner "[[".
            findings_.push_back({start, "a long string whose \"[[\" never ends (the game's Lua nests [[ ]]: "
                                        "each \"[[\" inside needs its own \"]]\")",
                                 false});
        }
    } else {
        switch (c) {
        case '#':
            lua5Only(start, "the length operator #");
            symbol(1);
            break;
        case '&':
        case '|':
            lua5Only(start, "a bitwise operator");
            symbol(1);
            break;
        case '~':
            if (at(1) == '=') {
                symbol(2);
            } else {
                lua5Only(start, "a bitwise operator");
                symbol(1);
            }
            break;
        case '/':
            if (at(1) == '/') {
                lua5Only(start, "the integer division //");
                symbol(2);
            } else {
                symbol(1);
            }
            break;
        case '<':
        case '>':
            if (at(1) == c) {
                lua5Only(start, "a bitwise operator");
                symbol(2);
            } else {
                symbol(at(1) == '=' ? 2 : 1);
            }
            break;
        case ':':
            // "::" is one symbol either way; only the one that opens a label is noted, so a label
            // gives one finding.
            if (at(1) == ':' && opensLabel(pos_ + 2))
                lua5Only(start, "a label ::name::");
            symbol(at(1) == ':' ? 2 : 1);
            break;
        case '=':
            symbol(at(1) == '=' ? 2 : 1);
            break;
        case '.':
            // The longest run wins, so "..." is one token and is not taken for a ".." by callers
            // that look for joins.
            symbol(at(1) == '.' ? (at(2) == '.' ? 3 : 2) : 1);
            break;
        default:
            // Takes any other character, known to Lua or not, as one byte, so the position moves
            // on with every token before End.
            symbol(1);
        }
    }
    token.text = text_.substr(start, pos_ - start);
    // local name <const> / <close>
    if (token.kind == LuaToken::Kind::Name && lessAt_ != kNone &&
        (token.text == "const" || token.text == "close")) {
        const std::size_t after = text_.find_first_not_of(" \t", pos_);
        if (after != std::string_view::npos && text_[after] == '>')
            lua5Only(lessAt_, "a local attribute <const> or <close>");
    }
    // Set anew for each token, so a "<" counts only for the very next one; "<=" and "<<" have
    // other texts and do not match.
    lessAt_ = token.is("<") ? token.offset : kNone;
    return token;
}

} // namespace mapwright
