#pragma once

#include "lua4/LuaLexer.h"

#include <cstddef>
#include <deque>
#include <string_view>

namespace mapwright {

// Tokens with a short look-ahead, so a statement or a call's arguments can be
// read ahead without taking them from the main pass.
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

} // namespace mapwright
