/*
 * Rewrites Lua 4 text into text Lua 5.4 can read, and reports constructs that Lua 4 does not have.
 * Translator goes over the tokens once: each gap before a token is checked for comments, then the
 * token goes to the handler for its kind. Handlers leave the text alone and record edits and
 * findings, guided by a shared stack of open brackets, a block count and a stack of pending loops.
 * After the last token the edits are sorted and spliced in a single pass.
 */
#include "lua4/Lua4FrontEnd.h"
#include "lua4/TokenStream.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>

namespace mapwright {
namespace {

// Lua 5.4 reserved words that are plain names to Lua 4.
bool isLua5Word(std::string_view name) {
    return name == "true" || name == "false" || name == "goto";
}

// A text replacing `length` bytes at `offset` of the Lua 4 text.
struct Edit {
    std::size_t offset;
    // Zero makes the edit a pure insertion; an empty text with a length above zero deletes.
    std::size_t length;
    std::string text;
};

// Serves one run: the state builds up token by token and run() moves the result out. The source is
// held as a view and must outlive the translator.
class Translator {
public:
    explicit Translator(std::string_view text) : text_(text), tokens_(text) {}

    Lua4FrontEnd::Translation run() {
        std::size_t gapFrom = 0;
        for (;;) {
            const LuaToken token = take();
            // Done before the test for the end, so a comment after the last real token is handled
            // too.
            comments(gapFrom, token.offset);
            if (token.kind == LuaToken::Kind::End)
                break;
            gapFrom = token.offset + token.text.size();
            visit(token);
            // Set after the visit, so during it previous_ is the token before and peek(0) the
            // token after.
            previous_ = token;
        }
        // The lexer collects findings while tokens are taken, so they are complete only now.
        // Sorting then mixes them with the translator's own by offset.
        for (const auto& finding : tokens_.lexer().findings())
            result_.lua5Only.push_back(finding);
        std::stable_sort(result_.lua5Only.begin(), result_.lua5Only.end(),
                         [](const auto& a, const auto& b) { return a.offset < b.offset; });
        // At one offset the insertions go first, before the text replaced
        // there ("in%t": "__lua4for(" and then the blank for "%"). Edits
        // replace bytes of different tokens, so none overlaps another.
        std::stable_sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) {
            return a.offset < b.offset || (a.offset == b.offset && a.length == 0 && b.length > 0);
        });
        std::string& out = result_.text;
        out.reserve(text_.size() + text_.size() / 64);
        std::size_t from = 0;
        for (const Edit& edit : edits_) {
            // The next line subtracts unsigned offsets, so an overlap would wrap around instead of
            // giving a negative length.
            assert(edit.offset >= from && "edits of the Lua 4 text overlap");
            out.append(text_.substr(from, edit.offset - from));
            out.append(edit.text);
            from = edit.offset + edit.length;
        }
        out.append(text_.substr(from));
        return std::move(result_);
    }

private:
    // What an open bracket is: an argument or parameter list, an index, a
    // table constructor with its two parts ("{ list; fields }" in Lua 4), or
    // a function body ('f'), which is no part of the table around it.
    struct Open {
        enum class Part : std::uint8_t { Empty, List, Fields };
        char bracket = '(';
        bool parameters = false;
        bool vararg = false;
        // Index into parts: 0 before the table's first ";" and 1 after it.
        std::uint8_t part = 0;
        Part parts[2] = {Part::Empty, Part::Empty};
        // Keeps a table with several mixed items to a single finding.
        bool refused = false;
        std::size_t offset = 0;
        // For a function body: the open blocks counted with its own.
        std::size_t blocks = 0;
    };
    // A "for k, v in" whose expression runs to the "do" at this depth.
    struct PendingFor {
        // The depths noted at "for" tell the loop's own commas and "do" from those nested inside
        // its expression.
        std::size_t brackets;
        std::size_t blocks;
        std::size_t expressionAt;
        bool single = true;
    };

    const LuaToken& peek(std::size_t ahead) { return tokens_.peek(ahead); }
    LuaToken take() { return tokens_.take(); }

    void edit(std::size_t offset, std::size_t length, std::string text) {
        edits_.push_back({offset, length, std::move(text)});
    }
    // Records the finding and lets the translation go on, so later ones are gathered too.
    void refuse(std::size_t offset, std::string_view what) { result_.lua5Only.push_back({offset, what}); }

    // Looks at the innermost bracket alone: in "{f(a, b)}" the comma belongs to the call and
    // starts no table item.
    bool inConstructor() const { return !open_.empty() && open_.back().bracket == '{'; }

    // Lua 4 reads "--" to the line's end: a "--[[" Lua 5.4 would take for a
    // block comment gets a blank for its first "[".
    void comments(std::size_t from, std::size_t to) {
        for (std::size_t at = from; at + 1 < to;) {
            const char c = text_[at];
            if (c != '-' || text_[at + 1] != '-') {
                ++at;
                continue;
            }
            std::size_t bracket = at + 2;
            if (bracket < to && text_[bracket] == '[') {
                std::size_t level = bracket + 1;
                while (level < to && text_[level] == '=')
                    ++level;
                // "--[[ x" becomes "-- [ x", and "--[==[" becomes "-- ==[", both plain line
                // comments to Lua 5.4.
                if (level < to && text_[level] == '[')
                    edit(bracket, 1, " ");
            }
            const std::size_t end = text_.find_first_of("\r\n", at);
            // Jumping to the line's end keeps a second "--" within the same comment from being
            // examined.
            at = end == std::string_view::npos || end > to ? to : end;
        }
    }

    // The first token of a table item: which part it belongs to.
    void tableItem(const LuaToken& token) {
        // The token's own handler has not run yet, so the top of the stack is still the table,
        // even when the item itself opens a bracket.
        Open& table = open_.back();
        Open::Part kind = Open::Part::List;
        if (token.is("}") || token.is(";"))
            return;
        if (token.is("[") || (token.kind == LuaToken::Kind::Name && peek(0).is("=")))
            kind = Open::Part::Fields;
        // The first item fixes the kind of its part. "{1, 2; x = 3}" has a list and then fields
        // and passes; "{1, x = 2}" mixes both in one part and is refused.
        Open::Part& part = table.parts[table.part];
        if (part == Open::Part::Empty)
            part = kind;
        else if (part != kind)
            refuseTable(table);
    }
    void refuseTable(Open& table) {
        if (table.refused)
            return;
        table.refused = true;
        refuse(table.offset, "a table mixing list items and named fields without one \";\" between them");
    }

    void name(const LuaToken& token) {
        if (!isLua5Word(token.text))
            return;
        const std::string word(token.text);
        // "t.true" becomes "t["true"]": the key must stay the same string, so it is quoted and not
        // prefixed.
        if (previous_.is(".")) {
            edit(previous_.offset, 1, "[");
            edit(token.offset, token.text.size(), "\"" + word + "\"]");
        } else if (previous_.is(":")) {
            // A method of that name: rare, left to Lua 5.4.
        } else if (inConstructor() && startsItem() && peek(0).is("=")) {
            // A field's key is data as well, so "{true = 1}" becomes "{["true"] = 1}". This test
            // has to come before the general renaming.
            edit(token.offset, token.text.size(), "[\"" + word + "\"]");
        } else if (word == "goto" && peek(0).kind == LuaToken::Kind::Name) {
            refuse(token.offset, "goto");
        } else {
            // The same prefix goes on each plain use, so a variable's definition and its uses
            // still meet under one name.
            edit(token.offset, token.text.size(), std::string(Lua4FrontEnd::kNamePrefix) + word);
        }
    }

    // Says nothing about which bracket a comma is in, so callers pair it with inConstructor().
    bool startsItem() const { return previous_.is("{") || previous_.is(",") || previous_.is(";"); }

    // A long bracket "]==]" that `text` does not hold.
    static std::string closingNotIn(std::string_view text) {
        // Adds one "=" at a time until the text lacks the bracket: a text holding "]=]" gets
        // "]==]".
        std::string close = "]=]";
        while (text.find(close) != std::string_view::npos)
            close.insert(1, "=");
        return close;
    }

    // The nested long string the lexer found never ends: it runs to the text's
    // end, so its finding is the lexer's last.
    bool neverEnds(const LuaToken& token) const {
        const auto& findings = tokens_.lexer().findings();
        return !findings.empty() && findings.back().offset == token.offset && !findings.back().lua5;
    }

    void string(const LuaToken& token) {
        const std::string_view text = token.text;
        // Tested first because an unfinished string may still end in "]]": in "[[a [[b]]" that
        // pair closes the inner opening, not the outer one.
        if (neverEnds(token)) {
            // Lua 5.4 would end it at an inner "]]": an opening nothing closes
            // leaves it unfinished there too, so a runner refuses it as well.
            std::string opening = closingNotIn(text);
            opening.front() = '[';
            opening.back() = '[';
            edit(token.offset, 2, opening);
            return;
        }
        if (text.size() >= 4 && text.substr(0, 2) == "[[" && text.substr(text.size() - 2) == "]]") {
            // Lua 4's long strings nest; Lua 5.4's end at the first "]]".
            const std::string_view inner = text.substr(2, text.size() - 4);
            if (inner.find("]]") == std::string_view::npos)
                return;
            // "[[a [[b]] c]]" becomes "[=[a [[b]] c]=]", so the inner "]]" no longer ends it. Both
            // brackets must get the same number of "=".
            const std::string close = closingNotIn(inner);
            std::string opening = close;
            opening.front() = '[';
            opening.back() = '[';
            edit(token.offset, 2, opening);
            edit(token.offset + text.size() - 2, 2, close);
            return;
        }
        if (text.empty() || (text.front() != '"' && text.front() != '\''))
            return;
        for (std::size_t at = 1; at + 1 < text.size(); ++at) {
            if (text[at] != '\\')
                continue;
            const char escaped = text[at + 1];
            // Lua 4 reads an unknown escape as the character itself, so the backslash goes. "\x41"
            // becomes "x41", where Lua 5.4 would read a hexadecimal escape.
            if (std::string_view("abfnrtv\\\"'\r\n0123456789").find(escaped) == std::string_view::npos)
                edit(token.offset + at, 1, "");
            // Steps over the escaped character, so the second backslash of a pair does not start
            // another escape.
            ++at;
        }
    }

    void keyword(const LuaToken& token) {
        if (token.is("function")) {
            // Stays set across the function's name until the next "(", which marks that bracket as
            // the parameter list.
            functionHeader_ = true;
            ++blocks_;
            Open body;
            body.bracket = 'f';
            body.offset = token.offset;
            // Taken after the increment, so the function's own "end" finds the same count, while
            // an "end" of a block inside it finds a higher one.
            body.blocks = blocks_;
            open_.push_back(body);
        } else if (token.is("do")) {
            // A "do" deeper in brackets or blocks, such as one in a function within the
            // expression, belongs to something else.
            if (!pendingFor_.empty() && pendingFor_.back().brackets == open_.size() &&
                pendingFor_.back().blocks == blocks_) {
                const PendingFor loop = pendingFor_.back();
                pendingFor_.pop_back();
                if (loop.single && loop.expressionAt < token.offset) {
                    // "for k, v in t do" becomes "for k, v in __lua4for( t ) do", because Lua 5.4
                    // wants an iterator where Lua 4 takes the table itself.
                    edit(loop.expressionAt, 0, " " + std::string(Lua4FrontEnd::kForHelper) + "(");
                    edit(token.offset, 0, ") ");
                    result_.callsForHelper = true;
                } else {
                    refuse(loop.expressionAt, "a for with more than one expression after \"in\"");
                }
            }
            // Counted after the loop test, which compares with the depth outside the loop's body.
            // "while" and "for" are counted here, through their "do".
            ++blocks_;
        } else if (token.is("if") || token.is("repeat")) {
            ++blocks_;
        } else if (token.is("end") || token.is("until")) {
            if (token.is("end") && !open_.empty() && open_.back().bracket == 'f' && open_.back().blocks == blocks_)
                open_.pop_back();
            // A stray "end" leaves the count at zero instead of wrapping it around.
            if (blocks_ > 0)
                --blocks_;
        } else if (token.is("for")) {
            forLoop(token);
        } else if (token.is("local") && peek(0).is("function")) {
            refuse(token.offset, "local function");
        } else if (token.is("break")) {
            // One ";" may follow the break, so in "break; end" the token examined is "end".
            std::size_t at = peek(0).is(";") ? 1 : 0;
            const LuaToken& next = peek(at);
            if (!(next.kind == LuaToken::Kind::End || next.is("end") || next.is("else") || next.is("elseif") ||
                  next.is("until")))
                refuse(next.offset, "a statement after break");
        }
    }

    // Peeks without taking, so the header's tokens still go through the usual visits. A numeric
    // loop such as "for i = 1, 10" returns without a pending entry.
    void forLoop(const LuaToken& token) {
        if (peek(0).kind != LuaToken::Kind::Name)
            return;
        if (peek(1).is("in")) {
            refuse(token.offset, "a for over one name (\"for k in\")");
            return;
        }
        if (!peek(1).is(",") || peek(2).kind != LuaToken::Kind::Name)
            return;
        if (!peek(3).is("in")) {
            if (peek(3).is(","))
                refuse(token.offset, "a for over more than two names");
            return;
        }
        const LuaToken& in = peek(3);
        // The expression starts just past "in": for "for k, v in t" at offset 0 that is 11.
        pendingFor_.push_back({open_.size(), blocks_, in.offset + in.text.size()});
    }

    void symbol(const LuaToken& token) {
        if (inConstructor() && token.is(";")) {
            Open& table = open_.back();
            // Lua 5.4 takes no separator without an item before it, so the ";" in "{; x = 1}"
            // turns into a blank.
            if (previous_.is("{") || previous_.is(","))
                edit(token.offset, 1, " ");
            if (table.part == 0)
                table.part = 1;
            else
                refuseTable(table);
            return;
        }
        if (token.is("%")) {
            // Lua 4 marks an upvalue with "%"; Lua 5.4 functions reach outer locals by their plain
            // name.
            edit(token.offset, 1, " ");
        } else if (token.is("...")) {
            if (!open_.empty() && open_.back().parameters)
                open_.back().vararg = true;
            else
                refuse(token.offset, "\"...\" as a value");
        } else if (token.is(",")) {
            // The comma in "k, v" has the same depths, as the loop is already pending when it is
            // visited. The offset test keeps it from counting as a second expression.
            if (!pendingFor_.empty() && pendingFor_.back().brackets == open_.size() &&
                pendingFor_.back().blocks == blocks_ && token.offset > pendingFor_.back().expressionAt)
                pendingFor_.back().single = false;
        } else if (token.is("(") || token.is("[") || token.is("{")) {
            Open open;
            open.bracket = token.text.front();
            open.offset = token.offset;
            if (token.is("(") && functionHeader_) {
                open.parameters = true;
                functionHeader_ = false;
            }
            open_.push_back(open);
        } else if (token.is(")") || token.is("]") || token.is("}")) {
            // With a function body on top, a stray closing bracket must not remove it; that is
            // left to its "end".
            if (open_.empty() || open_.back().bracket == 'f')
                return;
            const Open closed = open_.back();
            open_.pop_back();
            // Two parts of the same kind, as in "{1; 2}", show up only once the table closes.
            if (closed.bracket == '{' && closed.parts[0] != Open::Part::Empty &&
                closed.parts[0] == closed.parts[1]) {
                Open copy = closed;
                refuseTable(copy);
            }
            if (closed.parameters && closed.vararg) {
                // Lua 4 gives the extra arguments in a table named arg, so the body starts by
                // building it. The words follow ")" on the same line, which leaves the line count
                // as it was.
                edit(token.offset + 1, 0, " local arg = " + std::string(Lua4FrontEnd::kArgHelper) + "(...)");
                result_.callsArgHelper = true;
            }
        }
    }

    void visit(const LuaToken& token) {
        // Must come before the handlers, since symbol() may push a new bracket and hide the table.
        if (inConstructor() && startsItem())
            tableItem(token);
        switch (token.kind) {
        case LuaToken::Kind::Name:
            name(token);
            break;
        case LuaToken::Kind::String:
            string(token);
            break;
        case LuaToken::Kind::Keyword:
            keyword(token);
            break;
        case LuaToken::Kind::Symbol:
            symbol(token);
            break;
        default:
            break;
        }
    }

    std::string_view text_;
    TokenStream tokens_;
    LuaToken previous_;
    std::vector<Open> open_;
    // Loops can nest within an expression's function, so the innermost one waiting for its "do" is
    // last.
    std::vector<PendingFor> pendingFor_;
    std::size_t blocks_ = 0;
    bool functionHeader_ = false;
    std::vector<Edit> edits_;
    Lua4FrontEnd::Translation result_;
};

} // namespace

// Each call builds a fresh translator, so no bracket, block or loop state carries over from one
// text to the next.
Lua4FrontEnd::Translation Lua4FrontEnd::translate(std::string_view lua4) {
    return Translator(lua4).run();
}

} // namespace mapwright
