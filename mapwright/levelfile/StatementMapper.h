#pragma once

#include "levelfile/OpenedLevel.h"
#include "levelfile/SandboxRun.h"
#include "lua4/LuaToken.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mapwright {

class ReaderMemory;

// Maps the statements of a level that ran back to what the map generator
// keeps: the statements the writer writes from a row or an option become
// those rows and options, in the forms and places the writer gives them;
// everything else stays code, kept as a custom script in sections by the
// chunk it ran in. Values the run recorded stand in for options the level
// computed. It reads tokens and lines only; the level has run already.
class StatementMapper {
    // A token as the mapper keeps it: a level of a million rows has tens of
    // millions, so only where it lies and its kind; its line and the blocks
    // open around it are looked up.
    struct Token {
        std::uint32_t offset = 0;
        std::uint32_t lengthAndKind = 0;

        static constexpr unsigned kKindBits = 3;
        // The longest token (and text) a token can point into.
        static constexpr std::size_t kMaxLength = (std::size_t{1} << (32 - kKindBits)) - 1;

        Token(const LuaToken& token)
            : offset(static_cast<std::uint32_t>(token.offset)),
              lengthAndKind(static_cast<std::uint32_t>(token.text.size() << kKindBits |
                                                       static_cast<std::uint32_t>(token.kind))) {}
        std::size_t length() const { return lengthAndKind >> kKindBits; }
        LuaToken::Kind kind() const {
            return static_cast<LuaToken::Kind>(lengthAndKind & ((1u << kKindBits) - 1));
        }
    };
    static_assert(sizeof(Token) == 8);

public:
    // The longest text a mapper can read.
    static constexpr std::size_t kMaxTextBytes = Token::kMaxLength;
    // What the mapper keeps for each token.
    static constexpr std::size_t kTokenBytes = sizeof(Token);

    // `text` has a CR LF after every line, the last included; `tokenCount`
    // is how many tokens the text the level ran as has (at least the text's
    // own), charged to `memory` before they are kept. The rows, options,
    // notes and custom script go into `level`.
    StatementMapper(std::string_view fileName, std::string_view text, std::size_t tokenCount,
                    const std::optional<std::string>& headerScript, const SandboxRun& run, OpenedLevel& level,
                    ReaderMemory& memory);

    // Throws LevelReadError when DetermChunk is not written as
    // "function DetermChunk()" ... "end" at the top level, each on a line of its own.
    void map();

private:
    // The writer's order of the row groups inside DetermChunk. Start points and
    // world bounds are engine settings that may move; the others keep their order.
    enum class Group : std::uint8_t { Points, Bounds, Local, Ring, AsteroidAdd, Nebula, None };

    struct Statement {
        std::size_t first = 0;
        std::size_t last = 0;
        Group group = Group::None;
        std::string key;
    };

    // The text as tokens and lines.
    void tokenize(std::size_t tokenCount);
    std::size_t lineCount() const;
    std::string_view lineText(std::size_t line) const;
    LuaToken tokenAt(std::size_t i) const;
    std::size_t endOf(std::size_t i) const;
    std::size_t lineOf(std::size_t i) const;
    int depthOf(std::size_t i) const;
    bool is(std::size_t i, std::string_view text) const;
    bool isName(std::size_t i, std::string_view name = {}) const;
    LuaToken::Kind kind(std::size_t i) const;
    std::size_t closing(std::size_t open) const;
    std::string source(std::size_t first, std::size_t last) const;
    std::string arguments(std::size_t open, std::size_t close) const;
    static void trim(std::vector<std::string_view>& lines);

    // Where statements begin and end, and whether one fills its lines alone.
    bool startsStatement(std::size_t i) const;
    bool endsStatement(std::size_t last) const;
    bool wholeLines(std::size_t first, std::size_t last) const;
    std::size_t withSemicolon(std::size_t last) const;

    // What was taken: lines no longer code, options set.
    void use(std::size_t first, std::size_t last);
    void setOption(const std::string& name, std::string value);
    std::string rowText(std::size_t first, std::size_t last) const;
    void keepRow(const Statement& statement, const std::string& key);

    // The header, the level's own chunk and its two functions.
    void readHeader(const std::optional<std::string>& headerScript);
    bool onHeaderLine(std::size_t i) const;
    std::optional<std::pair<std::size_t, std::size_t>> functionAt(std::size_t& i);
    void mapTopLevel();
    std::optional<std::size_t> mapTopStatement(std::size_t& i);
    bool movable(std::size_t open, std::size_t close) const;

    // DetermChunk: rows, start points and world bounds.
    void mapDeterm();
    std::optional<Statement> rowStatement(std::size_t at) const;
    std::optional<std::string> pointKey(const Statement& statement) const;
    std::optional<std::string> boundsSize(const Statement& statement) const;
    bool mapBounds(const Statement& statement);

    // NonDetermChunk: the settings that are options.
    void mapNonDeterm();
    std::optional<std::string> constantArguments(std::size_t open, std::size_t close, bool text) const;
    void takeRecordedOptions();

    // The calls of NonDetermChunk the options hold, and the options' names.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSettings{{
        {"fogSetActive", "FogSetActive"},
        {"setGlareIntensity", "GlareIntensity"},
        {"setLevelShadowColour", "LevelShadowColour"},
        {"setSensorsManagerCameraDistances", "CameraDistances"},
        {"loadBackground", "Background"},
    }};

    std::string_view fileName_;
    std::string_view text_;
    const SandboxRun& run_;
    OpenedLevel& level_;
    ReaderMemory& memory_;
    std::vector<char> used_;
    std::vector<std::size_t> starts_;
    std::vector<Token> tokens_;
    // The depth of blocks from a token on, where it changes.
    std::vector<std::pair<std::size_t, int>> depths_;
    mutable std::vector<char> closers_;
    std::size_t headerEnd_ = 0;
    std::optional<std::pair<std::size_t, std::size_t>> determ_;
    std::optional<std::pair<std::size_t, std::size_t>> nonDeterm_;
    std::pair<std::size_t, std::size_t> determBody_;
    std::pair<std::size_t, std::size_t> nonDetermBody_;
    std::size_t bodyFirst_ = 0;
    std::size_t bodyEnd_ = 0;
    std::optional<std::string> innerSize_;
    bool outerSeen_ = false;
    bool generated_ = false;
    bool descriptionSeen_ = false;
    bool playersSeen_ = false;
    bool playerTouched_ = false;
    // Code of the level's chunk that stays came before the statement read.
    bool codeBefore_ = false;
    // Settings of NonDetermChunk taken as options.
    std::vector<std::string_view> settingsTaken_;
};

} // namespace mapwright
