/*
 * Finds nesting, "elseif" chains and runs of "and" and "or" that go past the limits, in one pass
 * and without building a syntax tree. Scanner hands out words and single symbols, and check keeps
 * a stack with one Open for each bracket or block still open. Counts belong to the entry on top,
 * so what happens inside a bracket or block does not add to the counts around it. The first excess
 * ends the pass with the scanner's current line.
 */
#include "levelfile/ParseBounds.h"

#include <cstring>
#include <vector>

namespace mapwright {
namespace {

// Digits and the underscore belong to a word, so "ending" or "end1" is never taken for "end".
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Walks the text as Lua 5.4 lexes it, just far enough to find the words and
// brackets that open and close: comments and strings are passed over whole.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The next word or symbol outside strings and comments; empty at the end.
    std::string_view next() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n' || c == '\r') {
                lineBreak();
            } else if (c == '-' && peek(1) == '-') {
                pos_ += 2;
                // Asked right after the "--": a long bracket there makes a comment that may span
                // lines, anything else one that stops before the line break, which next then
                // counts.
                const std::size_t level = longBracket();
                if (level != kNone)
                    skipLong(level);
                else
                    while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
                        ++pos_;
            } else if (c == '[' && longBracket() != kNone) {
                skipLong(longBracket());
            } else if (c == '"' || c == '\'') {
                skipShort(c);
            } else if (isNameChar(c)) {
                const std::size_t start = pos_;
                while (pos_ < text_.size() && isNameChar(text_[pos_]))
                    ++pos_;
                return text_.substr(start, pos_ - start);
            } else if (std::strchr("(){}[],;=", c)) {
                return text_.substr(pos_++, 1);
            } else {
                ++pos_;
            }
        }
        return {};
    }

    std::size_t line() const { return line_; }

private:
    // Zero cannot mean "none", as "[[" is a long bracket of level 0.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Past the end this gives a NUL, which stops the loops that count "=" signs.
    char peek(std::size_t ahead) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    // One line end as Lua counts it: CR LF and LF CR are one.
    void lineBreak() {
        // Only two different characters make a pair: LF LF is two lines, CR LF one.
        const char c = text_[pos_++];
        if (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r') && text_[pos_] != c)
            ++pos_;
        ++line_;
    }

    // The level of a long bracket "[==[" at pos_, or kNone.
    std::size_t longBracket() const {
        if (peek(0) != '[')
            return kNone;
        std::size_t level = 0;
        while (peek(1 + level) == '=')
            ++level;
        return peek(1 + level) == '[' ? level : kNone;
    }

    void skipLong(std::size_t level) {
        // The opening bracket is its "=" signs and two "[": "[==[" has level 2 and takes 4
        // characters.
        pos_ += level + 2;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n' || c == '\r') {
                lineBreak();
                continue;
            }
            ++pos_;
            if (c != ']')
                continue;
            // With level 2, "]=]==]" fails at the first "]", and only that character is consumed,
            // so the second "]" can still begin the real end. Text that is never closed is skipped
            // to its end.
            std::size_t equals = 0;
            while (peek(equals) == '=')
                ++equals;
            if (equals == level && peek(equals) == ']') {
                pos_ += equals + 1;
                return;
            }
        }
    }

    void skipShort(char quote) {
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == quote) {
                ++pos_;
                return;
            }
            if (c == '\n' || c == '\r')
                return; // Lua refuses it; the parser says so
            // The character after a backslash is passed with it, so an escaped quote does not end
            // the string. An escaped line break goes through lineBreak to keep the line count
            // right.
            if (c == '\\' && pos_ + 1 < text_.size()) {
                ++pos_;
                if (text_[pos_] == '\n' || text_[pos_] == '\r') {
                    lineBreak();
                    continue;
                }
            }
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

// An open bracket or block, with the branches it holds so far.
struct Open {
    enum class Kind : char { Bracket, Block, If, Loop, Repeat } kind;
    std::size_t branches = 0;
    // Counted since the last word endsExpression accepted while this entry was on top.
    std::size_t andOr = 0;
};

// In "if a and b then c = d or e", the "and" brings the count of the "if" to 1, "then" and "=" set
// it back to 0, and "or" makes it 1 again.
bool endsExpression(std::string_view word) {
    for (const char* ends : {",", ";", "=", "then", "do", "end", "else", "elseif", "local", "return", "if", "while",
                             "until", "function", "repeat", "for", "in", "break"})
        if (word == ends)
            return true;
    return false;
}

} // namespace

std::optional<LuaCompileError> ParseBounds::check(std::string_view text) {
    Scanner scanner(text);
    // The bottom entry stands for the chunk itself. It holds the counts of code outside any block,
    // and close never removes it, so open.back() stays valid even after a surplus "end".
    std::vector<Open> open{{Open::Kind::Block}};
    const auto push = [&](Open::Kind kind) {
        open.push_back({kind});
        // The chunk's own entry is left out: 100 nested entries pass, the 101st is refused.
        return open.size() - 1 > kMaxDepth;
    };
    const auto close = [&] {
        if (open.size() > 1)
            open.pop_back();
    };
    const auto tooDeep = [&] {
        return LuaCompileError{scanner.line(), "nested more than " + std::to_string(kMaxDepth) +
                                                   " deep (brackets, tables, functions and blocks)"};
    };
    for (std::string_view word = scanner.next(); !word.empty(); word = scanner.next()) {
        // This reference goes stale once push or close changes the vector, so nothing below may
        // use it after either.
        Open& top = open.back();
        if (word == "and" || word == "or") {
            if (++top.andOr > kMaxBranches)
                return LuaCompileError{scanner.line(), "more than " + std::to_string(kMaxBranches) +
                                                           " 'and' and 'or' in one expression"};
            continue;
        }
        if (endsExpression(word))
            top.andOr = 0;
        if (word == "(" || word == "{" || word == "[") {
            if (push(Open::Kind::Bracket))
                return tooDeep();
        } else if (word == ")" || word == "}" || word == "]") {
            close();
        } else if (word == "function" || word == "if" || word == "while" || word == "for" || word == "repeat") {
            // "while" and "for" start as Loop so that their own "do" turns the entry into a Block
            // instead of adding one; a single "end" then closes the whole loop. A "do" met on any
            // other entry opens a block of its own.
            const Open::Kind kind = word == "if"       ? Open::Kind::If
                                    : word == "repeat" ? Open::Kind::Repeat
                                    : word == "function" ? Open::Kind::Block
                                                         : Open::Kind::Loop;
            if (push(kind))
                return tooDeep();
        } else if (word == "do") {
            // The "do" of a loop opens nothing more.
            if (top.kind == Open::Kind::Loop)
                top.kind = Open::Kind::Block;
            else if (push(Open::Kind::Block))
                return tooDeep();
        } else if (word == "elseif") {
            // Blocks nested in the "if" have been popped by now, so its own entry is on top again
            // and takes the count.
            if (++top.branches > kMaxBranches)
                return LuaCompileError{scanner.line(), "more than " + std::to_string(kMaxBranches) +
                                                           " 'elseif' in one 'if'"};
        } else if (word == "end" || word == "until") {
            close();
        }
    }
    return std::nullopt;
}

} // namespace mapwright
