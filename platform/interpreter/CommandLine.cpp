#include "platform/interpreter/CommandLine.h"
#include "platform/interpreter/DrivePath.h"

#include "platform/CodePage.h"
#include "platform/HostPath.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace platform::wincmd {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The environment variable name, looked up ignoring case like Windows does.
const char* environmentValue(std::string_view name) {
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals && equalsIgnoringCase(std::string_view(*entry, static_cast<std::size_t>(equals - *entry)), name))
            return equals + 1;
    }
    return nullptr;
}

// True when text at pos starts the word "rem" (the comment command).
bool startsRem(std::string_view text, std::size_t pos) {
    if (text.size() < pos + 3 || !equalsIgnoringCase(text.substr(pos, 3), "rem"))
        return false;
    return text.size() == pos + 3 || isBlank(text[pos + 3]) || text[pos + 3] == '/' || text[pos + 3] == '.' ||
           text[pos + 3] == ':';
}

bool onlyBlanksAndAts(std::string_view text) {
    for (char c : text)
        if (!isBlank(c) && c != '@')
            return false;
    return true;
}

} // namespace

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string expandPercents(std::string_view line, const std::vector<std::string>& batchArguments) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 >= line.size())
            break;
        const char next = line[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            const std::size_t index = static_cast<std::size_t>(next - '0');
            if (index < batchArguments.size())
                out += batchArguments[index];
            ++i;
        } else if (next == '*') {
            for (std::size_t a = 1; a < batchArguments.size(); ++a)
                out += (a > 1 ? " " : "") + batchArguments[a];
            ++i;
        } else {
            const std::size_t close = line.find('%', i + 1);
            if (close == std::string_view::npos)
                continue;
            if (const char* value = environmentValue(line.substr(i + 1, close - i - 1)))
                out += fromHost(value);
            i = close;
        }
    }
    return out;
}

std::vector<SimpleCommand> splitLine(std::string_view line) {
    std::vector<SimpleCommand> commands;
    SimpleCommand current;
    bool quoted = false;
    std::size_t i = 0;
    auto finish = [&](Connector connector) {
        current.next = connector;
        commands.push_back(std::move(current));
        current = SimpleCommand{};
    };
    while (i < line.size()) {
        const char c = line[i];
        if (!quoted && onlyBlanksAndAts(current.text) && startsRem(line, i)) {
            current.text += line.substr(i);
            break;
        }
        if (c == '"') {
            quoted = !quoted;
            current.text += c;
            ++i;
        } else if (quoted) {
            current.text += c;
            ++i;
        } else if (c == '^') {
            if (i + 1 < line.size())
                current.text += line[i + 1];
            i += 2;
        } else if (c == '&' || c == '|') {
            const bool doubled = i + 1 < line.size() && line[i + 1] == c;
            finish(c == '&' ? (doubled ? Connector::OnSuccess : Connector::Always)
                            : (doubled ? Connector::OnFailure : Connector::Pipe));
            i += doubled ? 2 : 1;
        } else if (c == '>' || c == '<') {
            Redirection redirection;
            redirection.handle = c == '<' ? 0 : 1;
            // "2>" names the handle by a digit standing alone before the sign.
            const std::size_t n = current.text.size();
            if (n > 0 && current.text[n - 1] >= '0' && current.text[n - 1] <= '2' &&
                (n == 1 || isBlank(current.text[n - 2]))) {
                redirection.handle = current.text[n - 1] - '0';
                current.text.pop_back();
            }
            ++i;
            if (c == '<') {
                redirection.kind = Redirection::Kind::Read;
            } else if (i < line.size() && line[i] == '>') {
                redirection.kind = Redirection::Kind::Append;
                ++i;
            } else {
                redirection.kind = Redirection::Kind::Write;
            }
            if (c == '>' && i + 1 < line.size() && line[i] == '&' && line[i + 1] >= '0' && line[i + 1] <= '2') {
                redirection.kind = Redirection::Kind::Duplicate;
                redirection.duplicateOf = line[i + 1] - '0';
                i += 2;
            } else {
                while (i < line.size() && isBlank(line[i]))
                    ++i;
                bool targetQuoted = false;
                while (i < line.size()) {
                    const char t = line[i];
                    if (t == '"') {
                        targetQuoted = !targetQuoted;
                        ++i;
                        continue;
                    }
                    if (!targetQuoted && (isBlank(t) || t == '&' || t == '|' || t == '<' || t == '>'))
                        break;
                    if (!targetQuoted && t == '^' && i + 1 < line.size())
                        ++i;
                    redirection.target += line[i];
                    ++i;
                }
            }
            current.redirections.push_back(std::move(redirection));
        } else {
            current.text += c;
            ++i;
        }
    }
    finish(Connector::None);
    return commands;
}

std::vector<Word> splitWords(std::string_view text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        Word word;
        word.begin = i;
        bool quoted = false;
        while (i < text.size() && (quoted || !isBlank(text[i]))) {
            if (text[i] == '"') {
                quoted = !quoted;
                word.quoted = true;
            } else {
                word.text += text[i];
            }
            ++i;
        }
        word.end = i;
        words.push_back(std::move(word));
    }
    return words;
}

CommandName splitCommandName(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (isBlank(text[i]) || text[i] == '@'))
        ++i;
    CommandName result;
    if (i < text.size() && text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        result.name = std::string(text.substr(i + 1, end - i - 1));
        result.rest = std::string(text.substr(std::min(text.size(), end + 1)));
        return result;
    }
    std::size_t end = i;
    while (end < text.size() && !isBlank(text[end]) && !std::strchr("/,;=", text[end]))
        ++end;
    // Built-in commands also end at these, as in "cd..", "cd\" and "echo.".
    static const char* const builtIns[] = {"chdir", "cd", "echo", "dir", "rmdir", "rd", "xcopy", "pause", "exit", "start"};
    const std::string word = lowerAscii(text.substr(i, end - i));
    for (const char* builtIn : builtIns) {
        const std::size_t length = std::strlen(builtIn);
        if (word.size() > length && word.compare(0, length, builtIn) == 0 && std::strchr(".\\:(+[]", word[length])) {
            end = i + length;
            break;
        }
    }
    result.name = std::string(text.substr(i, end - i));
    result.rest = std::string(text.substr(end));
    return result;
}

std::vector<std::string> windowsArguments(std::string_view line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || !isBlank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t count = 0;
                while (i < line.size() && line[i] == '\\') {
                    ++count;
                    ++i;
                }
                if (i < line.size() && line[i] == '"') {
                    argument.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(count, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += line[i];
                ++i;
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::filesystem::path fsPath(std::string_view cp1252) { return drivePath(cp1252); }
std::string fromHost(std::string_view utf8) { return cp1252FromUtf8(utf8); }
std::string toHost(std::string_view cp1252) { return utf8FromCp1252(cp1252); }

namespace {

// The letters a lower-case byte sorts as, accents taken off.
std::string_view baseLetters(unsigned char c) {
    static const char* const high[64] = {
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y"};
    if (c >= 0xC0 && high[c - 0xC0])
        return high[c - 0xC0];
    switch (c) {
    case 0x83: return "f";
    case 0x9A: return "s";
    case 0x9C: return "oe";
    case 0x9E: return "z";
    default: return {};
    }
}

// A word sort passes over hyphens and apostrophes ("co-op" beside "coop").
bool ignoredInSort(char c) { return c == '-' || c == '\''; }

std::string primaryKey(std::string_view text) {
    std::string key;
    for (char c : text) {
        if (ignoredInSort(c))
            continue;
        const unsigned char lower = lowerCp1252Byte(static_cast<unsigned char>(c));
        const std::string_view base = baseLetters(lower);
        if (base.empty())
            key += static_cast<char>(lower);
        else
            key += base;
    }
    return key;
}

std::string withoutIgnored(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (!ignoredInSort(c))
            kept += c;
    return kept;
}

int compareBytes(std::string_view a, std::string_view b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

int compareNames(std::string_view a, std::string_view b) {
    // Plain ASCII text compares as bytes; the keys make accented letters compare after their base letters.
    if (const int primary = compareBytes(primaryKey(a), primaryKey(b)))
        return primary;
    const std::string plainA = withoutIgnored(a);
    const std::string plainB = withoutIgnored(b);
    if (const int accents = compareBytes(lowerCp1252(plainA), lowerCp1252(plainB)))
        return accents;
    if (const int cases = compareBytes(plainA, plainB))
        return cases;
    // Equal but for hyphens and apostrophes: the name with fewer comes first.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return compareBytes(a, b);
}

} // namespace platform::wincmd
