#include "document/StatementLines.h"

namespace mapwright {
namespace {

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The length of a long bracket opening at `at` ("[[", "[=[", ...), 0 for none.
std::size_t longOpening(std::string_view text, std::size_t at) {
    if (text[at] != '[')
        return 0;
    std::size_t i = at + 1;
    while (i < text.size() && text[i] == '=')
        ++i;
    return i < text.size() && text[i] == '[' ? i + 1 - at : 0;
}

// Reads Lua text a piece at a time: strings whole, comments to the end of
// their line (as the game's Lua 4 reads "--"), everything else a character.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    enum class Piece { Code, String, Comment, Break, End };

    Piece next() {
        start_ = at_;
        if (at_ >= text_.size())
            return Piece::End;
        const char c = text_[at_];
        if (isBreak(c)) {
            at_ += c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n' ? 2 : 1;
            return Piece::Break;
        }
        if (c == '-' && at_ + 1 < text_.size() && text_[at_ + 1] == '-') {
            while (at_ < text_.size() && !isBreak(text_[at_]))
                ++at_;
            return Piece::Comment;
        }
        if (c == '"' || c == '\'') {
            ++at_;
            unfinished_ = false;
            while (at_ < text_.size() && text_[at_] != c && !isBreak(text_[at_])) {
                if (text_[at_] != '\\') {
                    ++at_;
                    continue;
                }
                if (at_ + 1 >= text_.size()) {
                    // A backslash at the end of a line: the string goes on in the next.
                    unfinished_ = true;
                    opening_ = text_.substr(start_, 1);
                    ++at_;
                    return Piece::String;
                }
                spansLines_ |= isBreak(text_[at_ + 1]);
                at_ += text_[at_ + 1] == '\r' && at_ + 2 < text_.size() && text_[at_ + 2] == '\n' ? 3 : 2;
            }
            // A line break without a backslash ends the string (Lua refuses it).
            if (at_ < text_.size() && text_[at_] == c)
                ++at_;
            return Piece::String;
        }
        if (const std::size_t opening = longOpening(text_, at_)) {
            const std::string closing = "]" + std::string(opening - 2, '=') + "]";
            const std::size_t end = text_.find(closing, at_ + opening);
            const std::size_t stop = end == std::string_view::npos ? text_.size() : end + closing.size();
            spansLines_ |= text_.substr(at_, stop - at_).find_first_of("\r\n") != std::string_view::npos;
            unfinished_ = end == std::string_view::npos;
            opening_ = text_.substr(at_, opening);
            at_ = stop;
            return Piece::String;
        }
        ++at_;
        return Piece::Code;
    }

    std::string_view piece() const { return text_.substr(start_, at_ - start_); }
    bool spansLines() const { return spansLines_; }
    bool unfinished() const { return unfinished_; }
    // What opened the last string: a quote or a long bracket.
    std::string_view opening() const { return opening_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t start_ = 0;
    bool spansLines_ = false;
    bool unfinished_ = false;
    std::string_view opening_;
};

void trimBlanks(std::string& text) {
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
}

} // namespace

StatementLines::Joined StatementLines::join(std::string_view text) {
    std::size_t bodyEnd = text.size();
    while (bodyEnd > 0 && isBreak(text[bodyEnd - 1]))
        --bodyEnd;
    const std::string_view body = text.substr(0, bodyEnd);
    if (body.find_first_of("\r\n") == std::string_view::npos)
        return {std::string(text), true};
    std::string out;
    out.reserve(text.size());
    Scanner scanner(body);
    bool broken = false;
    for (auto piece = scanner.next(); piece != Scanner::Piece::End; piece = scanner.next()) {
        switch (piece) {
        case Scanner::Piece::Break:
            broken = true;
            break;
        case Scanner::Piece::Comment:
            break;
        case Scanner::Piece::String:
        case Scanner::Piece::Code: {
            const std::string_view part = scanner.piece();
            if (broken) {
                if (isBlank(part[0]))
                    continue;
                trimBlanks(out);
                if (!out.empty())
                    out += ' ';
                broken = false;
            }
            out += part;
            break;
        }
        case Scanner::Piece::End:
            break;
        }
        if (scanner.spansLines())
            return {std::string(text), false};
    }
    trimBlanks(out);
    out += text.substr(bodyEnd);
    return {std::move(out), true};
}

std::string StatementLines::openStringAtEnd(std::string_view text) {
    Scanner scanner(text);
    std::string opening;
    for (auto piece = scanner.next(); piece != Scanner::Piece::End; piece = scanner.next())
        opening = piece == Scanner::Piece::String && scanner.unfinished() ? std::string(scanner.opening()) : "";
    return opening;
}

bool StatementLines::endsInsideString(std::string_view text) {
    return !openStringAtEnd(text).empty();
}

} // namespace mapwright
