/*
 * Finds the operands on both sides of each ".." and surrounds them with a call to the text helper.
 * wrap() pairs the brackets, lets leftOperand() and rightOperand() walk outward from the operator,
 * and records insertions sorted by offset. insert() then splices them into the script in one
 * forward pass, so it needs that order and the same script the tokens were read from.
 */
#include "lua4/ConcatOperands.h"

#include <algorithm>
#include <limits>

namespace mapwright {
namespace {

// The largest size_t stands for no token, as no index into a vector reaches it.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Insertions hold views of these words, so they must live in static storage. The assertion below
// ties them to the public helper name.
constexpr std::string_view kOpening = "__lua4text(";
static_assert(kOpening.substr(0, kOpening.size() - 1) == ConcatOperands::kTextHelper);

using Kind = LuaToken::Kind;

// A token that ends an operand on its own: a name, a number, a string, nil, ...
bool atom(const LuaToken& token) {
    return token.kind == Kind::Name || token.kind == Kind::Number || token.kind == Kind::String ||
           token.is("nil") || token.is("true") || token.is("false") || token.is("...");
}

bool closes(const LuaToken& token) {
    return token.is(")") || token.is("]") || token.is("}");
}

// These operators bind tighter than "..", so both walks continue across them. Comparisons, "and",
// "or" and another ".." are absent and end an operand.
bool arithmetic(const LuaToken& token) {
    return token.is("+") || token.is("-") || token.is("*") || token.is("/") || token.is("%") || token.is("^");
}

// The bracket matching each bracket token, kNone for the others and for
// brackets left open.
std::vector<std::size_t> matchingBrackets(const std::vector<LuaToken>& tokens) {
    std::vector<std::size_t> match(tokens.size(), kNone);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& token = tokens[i];
        if (token.is("(") || token.is("[") || token.is("{")) {
            open.push_back(i);
        } else if (closes(token) && !open.empty()) {
            // A closing bracket of the wrong kind stays unmatched and leaves the open one waiting:
            // in "( ] )" the two round brackets still pair.
            const char wanted = token.text[0] == ')' ? '(' : token.text[0] == ']' ? '[' : '{';
            if (tokens[open.back()].text[0] == wanted) {
                match[i] = open.back();
                match[open.back()] = i;
                open.pop_back();
            }
        }
    }
    return match;
}

// The first token of the operand that ends just before `before`.
std::size_t leftOperand(const std::vector<LuaToken>& tokens, const std::vector<std::size_t>& match,
                        std::size_t before) {
    std::size_t start = kNone;
    // True while the walk still needs a token that can end an operand. For "a.b + f(x) .." it
    // jumps from ")" to "(", then takes f, "+", b, "." and a, so the operand starts at a.
    bool needEnd = true;
    for (std::size_t j = before; j-- > 0;) {
        const auto& token = tokens[j];
        if (needEnd) {
            if (atom(token)) {
                start = j;
            } else if (closes(token) && match[j] != kNone) {
                start = match[j];
                j = match[j];
            } else {
                break;
            }
            needEnd = false;
            continue;
        }
        const auto& first = tokens[start];
        const bool suffix = first.is("(") || first.is("{") || first.is("[") || first.kind == Kind::String;
        if (suffix && (token.kind == Kind::Name || token.kind == Kind::String || token.is(")") || token.is("]"))) {
            // A call or an index: what stands before belongs to the operand.
            needEnd = true;
            // Cancels the loop's decrement, so the same token is read again as the end of an
            // operand.
            ++j;
        } else if (token.is(".") || token.is(":")) {
            needEnd = true;
        } else if (token.is("-")) {
            // Binary when an operand ends before it, else unary.
            if (j > 0 && (atom(tokens[j - 1]) || closes(tokens[j - 1])))
                needEnd = true;
            else
                start = j;
        } else if (arithmetic(token)) {
            needEnd = true;
        } else if (token.is("not") || token.is("#")) {
            start = j;
        } else {
            break;
        }
    }
    return start;
}

// The last token of the operand that starts at `from`.
std::size_t rightOperand(const std::vector<LuaToken>& tokens, const std::vector<std::size_t>& match,
                         std::size_t from) {
    // Advances only when a whole operand has been read. In ".. -x^2 .. y" it moves to x and then
    // to 2, and the next ".." ends the walk.
    std::size_t end = kNone;
    bool needStart = true;
    for (std::size_t j = from; j < tokens.size(); ++j) {
        const auto& token = tokens[j];
        if (needStart) {
            if (token.is("-") || token.is("not") || token.is("#"))
                continue;
            if (atom(token)) {
                end = j;
            } else if ((token.is("(") || token.is("{")) && match[j] != kNone) {
                // Moves the walk to the closing bracket too, so nothing inside is taken for part
                // of the outer expression.
                end = j = match[j];
            } else {
                break;
            }
            needStart = false;
            continue;
        }
        if ((token.is("(") || token.is("{") || token.is("[")) && match[j] != kNone) {
            end = j = match[j];
        } else if (token.kind == Kind::String) {
            end = j;
        } else if (token.is(".") || token.is(":") || arithmetic(token)) {
            needStart = true;
        } else {
            break;
        }
    }
    return end;
}

} // namespace

void ConcatOperands::wrap(const std::vector<LuaToken>& tokens, std::vector<Insertion>& insertions) {
    std::vector<std::size_t> match;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!tokens[k].is(".."))
            continue;
        // Brackets are paired at the first "..", so a script without one skips that work.
        if (match.empty())
            match = matchingBrackets(tokens);
        const auto wrapOperand = [&](std::size_t first, std::size_t last) {
            // Covers a side with no operand. When ".." is the first token, k - 1 wraps around to
            // kNone and is dropped here as well.
            if (first == kNone || last == kNone || first > last)
                return;
            insertions.emplace_back(tokens[first].offset, kOpening);
            insertions.emplace_back(tokens[last].offset + tokens[last].text.size(), ")");
        };
        wrapOperand(leftOperand(tokens, match, k), k - 1);
        wrapOperand(k + 1, rightOperand(tokens, match, k + 1));
    }
    // For "a..b..c" b gets two openings at offset 3 and two closings at offset 4. The stable sort
    // keeps equal offsets in the order they were added.
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.first < b.first; });
}

std::string ConcatOperands::insert(std::string_view script, const std::vector<Insertion>& insertions,
                                   std::size_t capacity) {
    std::string inserted;
    inserted.reserve(capacity);
    std::size_t from = 0;
    // Offsets must ascend and lie within the script, since offset - from is unsigned. Equal
    // offsets copy nothing between their words.
    for (const auto& [offset, words] : insertions) {
        inserted.append(script.substr(from, offset - from));
        inserted.append(words);
        from = offset;
    }
    inserted.append(script.substr(from));
    return inserted;
}

} // namespace mapwright
