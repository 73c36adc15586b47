#include "levelfile/LevelReader.h"

#include "levelfile/LuaSandbox.h"
#include "levelfile/ReaderMemory.h"
#include "levelfile/StatementMapper.h"
#include "lua4/Lua4Script.h"
#include "lua4/LuaLexer.h"

#include "document/LevelDocument.h"
#include "document/LibraryFileName.h"
#include "document/NameValueList.h"
#include "document/OptionStore.h"
#include "document/ScriptLibrary.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace mapwright {
namespace {

// The text with a CR LF after every line, the last included: each CR LF, CR
// or LF ends a line.
std::string normalLineBreaks(std::string_view text, std::size_t lineCount) {
    std::string normal;
    normal.reserve(text.size() + lineCount + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        normal.append(text.substr(start, i - start));
        normal += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size()) {
        normal.append(text.substr(start));
        normal += "\r\n";
    }
    return normal;
}

// Every line of the text ends with CR LF and has no other CR or LF.
bool normalLineBreaksAlready(std::string_view text) {
    if (text.empty())
        return true;
    if (!text.ends_with("\r\n"))
        return false;
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", at + 2))
        if (text[at] != '\r' || at + 1 >= text.size() || text[at + 1] != '\n')
            return false;
    return true;
}

// Each start point follows its player's row, as a placement leaves them,
// as far as that keeps the players in their order and the points in theirs:
// the writer writes each kind in document order.
void pairPlayersWithPoints(std::vector<std::string>& rows) {
    const auto playerOf = [](std::string_view row, bool point) {
        const std::string_view key = NameValueList::nameOf(row);
        const bool isPlayer = key.size() == 7 && key.starts_with("Player");
        const bool isPoint = key.size() == 12 && key.starts_with("Player") && key.ends_with("point");
        return (point ? isPoint : isPlayer) ? key.substr(0, 7) : std::string_view();
    };
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!playerOf(rows[i], true).empty())
            points.push_back(i);
    std::vector<std::string> paired;
    paired.reserve(rows.size());
    std::vector<std::string_view> placed;
    std::size_t next = 0;
    std::vector<char> taken(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view player = playerOf(rows[i], false);
        if (player.empty())
            continue;
        paired.push_back(rows[i]);
        taken[i] = 1;
        placed.push_back(player);
        while (next < points.size() &&
               std::find(placed.begin(), placed.end(), playerOf(rows[points[next]], true)) != placed.end()) {
            paired.push_back(rows[points[next]]);
            taken[points[next++]] = 1;
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!taken[i])
            paired.push_back(rows[i]);
    rows = std::move(paired);
}

} // namespace

std::string LevelReader::tooLarge(std::uintmax_t size) {
    return sizeOf(size) + " is more than any level (" + sizeOf(kMaxBytes) + ")";
}

std::string LevelReader::sizeOf(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    return bytes % kMegabyte == 0 || bytes / kMegabyte > kMaxBytes / kMegabyte
               ? std::to_string(bytes / kMegabyte) + " MB"
               : std::to_string(bytes) + " bytes";
}

std::int32_t LevelReader::highestObjectId(const OpenedLevel& level) {
    constexpr std::string_view kRow = "local=local ", kType = "type=\"";
    std::int32_t highest = 0;
    for (const std::string& row : level.rows) {
        if (row.rfind(kRow, 0) != 0)
            continue;
        const std::string_view statement = std::string_view(row).substr(kRow.size());
        const std::string_view name = statement.substr(0, statement.find('='));
        const auto typeAt = statement.find(kType);
        if (typeAt == std::string_view::npos)
            continue;
        const std::string_view rest = statement.substr(typeAt + kType.size());
        const std::string_view type = rest.substr(0, rest.find('"'));
        if (type.empty() || name.size() <= type.size() || name.substr(0, type.size()) != type)
            continue;
        const std::string_view digits = name.substr(type.size());
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        if (error == std::errc() && end == digits.data() + digits.size() && digits.front() != '-')
            highest = std::max(highest, id);
    }
    return highest;
}

std::string LevelReader::levelName(std::string_view fileName) {
    const auto slash = fileName.find_last_of("/\\:");
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    constexpr std::string_view kExtension = ".level";
    if (fileName.size() > kExtension.size()) {
        std::string tail(fileName.substr(fileName.size() - kExtension.size()));
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (tail == kExtension)
            fileName.remove_suffix(kExtension.size());
    }
    return std::string(fileName);
}

OpenedLevel LevelReader::read(std::string_view fileName, std::string_view text,
                              const std::optional<std::string>& headerScript, const SandboxLimits& limits,
                              const std::string& gameFolder) {
    if (text.find('\0') != std::string_view::npos)
        throw LevelReadError(std::string(fileName) + ": not a level: it is not Lua text");
    // Tokens point into the text with 32 bits; no level comes near that.
    if (text.size() > StatementMapper::kMaxTextBytes)
        throw LevelReadError(std::string(fileName) + ": not a level: " + tooLarge(text.size()));
    // The level's Lua gets what the reader does not keep itself; each part is
    // charged before it is made.
    ReaderMemory memory(fileName, limits.memoryBytes);
    memory.charge(text.size());
    // One kind of line break, so row values read back as the writer wrote them.
    const std::size_t lineCount =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                 std::count(text.begin(), text.end(), '\r')) + 1;
    // A level this program wrote has them already and is read as it is.
    std::string normalized;
    if (!normalLineBreaksAlready(text)) {
        memory.charge(text.size() + lineCount);
        normalized = normalLineBreaks(text, lineCount);
    }
    const std::string_view normal = normalized.empty() ? text : std::string_view(normalized);
    OpenedLevel level;
    Lua4Script::Runnable lua = Lua4Script::runnable(normal, memory);
    // What the check reports as an error the game's Lua refuses; Lua 5.4 would run it.
    if (lua.lua5Only)
        throw LevelReadError(std::string(fileName) + ":" +
                             std::to_string(Lua4Script::lineOf(normal, lua.lua5Only->offset)) + ": " +
                             Lua4Script::refusal(*lua.lua5Only));
    std::string script = std::move(lua.text);
    // The mapper's tokens are held through the run, and its line tables
    // (starts, lines used, lines kept as code) and rows and a kept script
    // that are at most the text again are charged before it: a level too
    // large to map is refused before it runs, not after.
    const std::size_t mapperTokens = StatementMapper::kTokenBytes * lua.tokens;
    memory.charge(mapperTokens);
    memory.charge(lineCount * (sizeof(std::size_t) + 1 + sizeof(std::string_view) + sizeof(std::string)) +
                  normal.size());
    SandboxLimits sandbox = limits;
    sandbox.memoryHeld = limits.memoryBytes - memory.left();
    // The run lets go of the script once Lua has read it.
    memory.release(script.capacity());
    SandboxRun run = LuaSandbox::run(fileName, std::move(script), sandbox, gameFolder);
    // The objects; the mapper charges its tokens itself.
    memory.charge(run.objects.size() * sizeof(PlacedObject) + 2 * sizeof(LuaLexer::Finding) * lua.findings);
    memory.release(mapperTokens);
    level.objects = std::move(run.objects);
    level.notes = std::move(run.notes);
    StatementMapper(fileName, normal, lua.tokens, headerScript, run, level, memory).map();
    pairPlayersWithPoints(level.rows);
    level.options.emplace_back("FileName", levelName(fileName));
    return level;
}

OpenedLevel LevelReader::readFile(const std::string& path, const std::optional<std::string>& headerScript,
                                  const SandboxLimits& limits, const std::string& gameFolder) {
    return read(path, readText(path, path), headerScript, limits, gameFolder);
}

std::string LevelReader::readText(const std::string& path, const std::string& shown) {
    // Only a plain file, and only after its size: a device or a pipe could
    // feed the reader forever.
    const auto host = platform::hostPath(path);
    std::error_code failed;
    if (!std::filesystem::is_regular_file(host, failed))
        throw LevelReadError("Cannot open file " + shown);
    const auto size = std::filesystem::file_size(host, failed);
    if (!failed && size > kMaxBytes)
        throw LevelReadError(shown + ": not a level: " + tooLarge(size));
    return platform::readFile(path);
}

void LevelReader::apply(const OpenedLevel& level, OptionStore& options, LevelDocument& document) {
    for (const auto& [name, value] : level.options)
        if (!options.setValue(name, value))
            options.append(name + "=" + value);
    document.clear();
    document.appendLines(level.rows);
}

std::string LevelReader::keepCustomScript(const std::string& wantedName, const std::string& text) {
    // A level's file name a script's name cannot be (a Linux name with ":" or
    // "*") gives way to a plain one.
    std::string levelName = wantedName;
    try {
        libraryFileName(levelName, ".txt");
    } catch (const platform::Error&) {
        levelName = "opened_level";
    }
    std::string name = levelName;
    for (int n = 2;; ++n) {
        const std::string file = name + ".txt";
        if (!platform::fileExists(file) ||
            platform::joinLines(platform::readLines(file), platform::FinalBreak::Yes) == text)
            break;
        name = levelName + "_" + std::to_string(n);
    }
    ScriptLibrary::saveAs(name, text);
    return name + ".txt";
}

} // namespace mapwright
