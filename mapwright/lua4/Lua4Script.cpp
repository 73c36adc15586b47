#include "lua4/Lua4Script.h"

#include "lua4/ConcatOperands.h"
#include "lua4/Lua4FrontEnd.h"

#include <algorithm>
#include <vector>

namespace mapwright {

Lua4Script::Runnable Lua4Script::runnable(std::string_view lua4, Memory& memory) {
    Runnable made;
    // The translation is the text again, with a few words added.
    memory.charge(2 * lua4.size());
    Lua4FrontEnd::Translation translation = Lua4FrontEnd::translate(lua4);
    const auto refused = std::find_if(translation.lua5Only.begin(), translation.lua5Only.end(),
                                      [](const LuaLexer::Finding& finding) { return finding.lua5; });
    if (refused != translation.lua5Only.end())
        made.lua5Only = *refused;
    const std::string_view text = translation.text;
    // Counted first: the tokens are kept only when there is a ".." to find
    // operands around, which most levels have not.
    std::size_t count = 0;
    bool joins = false;
    // The lexer's findings are kept while it reads; a vector may hold twice
    // what it has while it grows.
    std::size_t findings = 0;
    {
        LuaLexer lexer(text);
        for (LuaToken token = lexer.next(); token.kind != LuaToken::Kind::End; token = lexer.next()) {
            ++count;
            joins = joins || token.is("..");
            if (lexer.findings().size() != findings) {
                memory.charge(2 * sizeof(LuaLexer::Finding) * (lexer.findings().size() - findings));
                findings = lexer.findings().size();
            }
        }
        made.tokens = count;
        made.findings = findings;
    }
    std::vector<LuaToken> tokens;
    if (joins) {
        memory.charge(sizeof(LuaToken) * count);
        tokens.reserve(count);
        LuaLexer lexer(text);
        for (LuaToken token = lexer.next(); token.kind != LuaToken::Kind::End; token = lexer.next())
            tokens.push_back(token);
    }
    std::vector<ConcatOperands::Insertion> insertions;
    ConcatOperands::wrap(tokens, insertions);
    // An operand between two ".." is wrapped twice; its words go in order.
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    memory.charge(2 * sizeof(ConcatOperands::Insertion) * insertions.size());
    const std::size_t passing = sizeof(LuaToken) * tokens.size() + 2 * sizeof(LuaLexer::Finding) * findings +
                                2 * sizeof(ConcatOperands::Insertion) * insertions.size() + 2 * lua4.size();
    if (insertions.empty()) {
        // Nothing to add: the translation itself runs.
        memory.release(passing);
        memory.charge(translation.text.capacity());
        made.text = std::move(translation.text);
        return made;
    }
    const std::size_t capacity = text.size() + insertions.size() * 8;
    memory.charge(capacity);
    made.text = ConcatOperands::insert(text, insertions, capacity);
    memory.release(passing);
    return made;
}

std::string Lua4Script::refusal(const LuaLexer::Finding& finding) {
    return std::string(finding.what) +
           (finding.lua5 ? " is Lua 5 only: the game reads levels with Lua 4 and will not load this"
                         : ": the game will not load this");
}

std::size_t Lua4Script::lineOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

} // namespace mapwright
