#include "document/LevelScriptWriter.h"

#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/OptionStore.h"

#include "lua4/LuaLexer.h"

#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <array>
#include <exception>
#include <cstdint>

namespace mapwright {
namespace {

constexpr std::string_view kBreak = "\r\n";

// The groups the writer emits, each in document order. Keys match exactly,
// letter case included; every other key is never emitted.
enum Group : std::uint8_t {
    Players,
    Points,
    Local,
    RingAdd,
    AsteroidAdd,
    Nebula,
    GroupCount,
    None = GroupCount
};

Group groupOf(std::string_view key) {
    if (key.size() >= 7 && key.substr(0, 6) == "Player" && key[6] >= '0' && key[6] <= '5') {
        if (key.size() == 7)
            return Players;
        if (key.substr(7) == "point")
            return Points;
        return None;
    }
    if (key == "local")
        return Local;
    if (key == "ringADD")
        return RingAdd;
    if (key == "asteroidADD")
        return AsteroidAdd;
    if (key == "Nebula")
        return Nebula;
    return None;
}

// A custom script's lines by where they run; a script without section lines
// runs in DetermChunk as a whole.
struct Sections {
    bool marked = false;
    std::vector<std::string> load, determ, nonDeterm;
};

Sections sectionsOf(std::string_view text) {
    Sections sections;
    std::vector<std::string>* into = &sections.determ;
    for (auto& line : platform::splitLines(text)) {
        std::string_view marker = line;
        while (!marker.empty() && (marker.back() == ' ' || marker.back() == '\t'))
            marker.remove_suffix(1);
        if (marker == LevelScriptWriter::kAtLoad || marker == LevelScriptWriter::kInDeterm ||
            marker == LevelScriptWriter::kInNonDeterm) {
            sections.marked = true;
            into = marker == LevelScriptWriter::kAtLoad    ? &sections.load
                   : marker == LevelScriptWriter::kInDeterm ? &sections.determ
                                                            : &sections.nonDeterm;
            continue;
        }
        into->push_back(std::move(line));
    }
    return sections;
}

// The world bounds a ticked script sets in the chunk itself, outside any
// function or block. The writer's own call would run before or after that
// one and change the playing area the level sets, so it writes none there.
struct KeptBounds {
    bool inner = false;
    bool outer = false;
};

void noteBounds(const std::vector<std::string>& lines, KeptBounds& kept) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    LuaLexer lexer(text);
    int depth = 0;
    LuaToken before, last;
    for (LuaToken token = lexer.next(); token.kind != LuaToken::Kind::End; token = lexer.next()) {
        if (token.is("function") || token.is("do") || token.is("if") || token.is("repeat"))
            ++depth;
        else if (token.is("end") || token.is("until"))
            depth = depth > 0 ? depth - 1 : 0;
        else if (token.is("(") && depth == 0 && last.kind == LuaToken::Kind::Name && !before.is(".") &&
                 !before.is(":")) {
            kept.inner = kept.inner || last.text == "setWorldBoundsInner";
            kept.outer = kept.outer || last.text == "setWorldBoundsOuter";
        }
        before = last;
        last = token;
    }
}

} // namespace

void LevelScriptWriter::piece(std::string_view text) {
    script_ += text;
    script_ += kBreak;
}

void LevelScriptWriter::textBlock(std::string_view editorText) {
    for (const auto& line : platform::splitLines(editorText)) {
        script_ += line;
        script_ += kBreak;
    }
    script_ += kBreak;
}

void LevelScriptWriter::from(ScriptOrigin::Kind kind, std::size_t index) {
    stretches_.push_back({script_.size(), kind, index});
}

const std::vector<ScriptOrigin>& LevelScriptWriter::origins() const {
    if (originsReady_)
        return origins_;
    std::size_t count = stretches_.size();
    for (const RowRun& run : runs_)
        count += run.rows.size();
    origins_.clear();
    origins_.reserve(count);
    auto run = runs_.begin();
    for (std::size_t stretch = 0; stretch <= stretches_.size(); ++stretch) {
        for (; run != runs_.end() && run->stretch == stretch; ++run) {
            std::size_t offset = run->offset;
            for (const auto& [row, value] : run->rows) {
                origins_.push_back({offset, ScriptOrigin::Kind::Row, row});
                offset += value.size() + kBreak.size();
            }
        }
        if (stretch < stretches_.size())
            origins_.push_back(stretches_[stretch]);
    }
    originsReady_ = true;
    return origins_;
}

void LevelScriptWriter::loadIntoEditor(std::string_view path, std::string& editorText) {
    // A missing file leaves the editor as it is; its content stands in.
    if (platform::fileExists(path))
        editorText = platform::readFile(path);
}

void LevelScriptWriter::generate(bool headerScript, const std::vector<ScriptListItem>& scripts,
                                 std::string& editorText) {
    // Sort the rows into their groups once, so each group is emitted without
    // looking at the other rows again, and size the text before writing it.
    const auto& rows = document_.rows();
    std::array<std::vector<EmittedRow>, GroupCount> groups;
    // Room for every row in each group, so no group is copied while it grows:
    // the pages of a big vector that are never written cost no memory.
    for (auto& group : groups)
        group.reserve(rows.size());
    std::size_t size = 1024 + editorText.size() * (1 + scripts.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view row = rows[i];
        const auto at = row.find('=');
        if (at == std::string_view::npos)
            continue;
        const Group group = groupOf(row.substr(0, at));
        if (group == None)
            continue;
        groups[group].push_back({i, row.substr(at + 1)});
        size += row.size() - at + 1;
    }
    const auto emit = [&](Group group) {
        if (groups[group].empty())
            return;
        const std::size_t offset = script_.size();
        for (const auto& emitted : groups[group])
            piece(emitted.value);
        // The group itself records where its rows went.
        runs_.push_back({stretches_.size(), offset, std::move(groups[group])});
        from(ScriptOrigin::Kind::Writer);
    };

    script_.clear();
    script_.reserve(size);
    stretches_.clear();
    runs_.clear();
    origins_.clear();
    originsReady_ = false;
    blockNames_.clear();
    from(ScriptOrigin::Kind::Writer);
    piece("-- Generated by Morvane Map Editor by Tesk");
    piece("");
    if (headerScript) {
        loadIntoEditor(kHeaderScript, editorText);
        from(ScriptOrigin::Kind::HeaderScript);
        textBlock(editorText);
        from(ScriptOrigin::Kind::Writer);
    }
    piece("levelDesc=\"" + options_.lookup("Description") + "\"");
    piece("maxPlayers=" + options_.lookup("Players"));
    piece("");
    piece("");
    piece("player = {}");
    piece("");
    emit(Players);
    piece("");
    // The ticked scripts are read in list order, as the editor shows them;
    // their sections go where they run.
    struct Block {
        std::size_t index;
        Sections sections;
    };
    std::vector<Block> blocks;
    // A script that cannot be read ends the generation where its block would
    // begin, after the blocks before it.
    std::exception_ptr unreadable;
    for (const auto& item : scripts) {
        if (!item.checked)
            continue;
        try {
            loadIntoEditor(item.name, editorText);
        } catch (const platform::Error&) {
            unreadable = std::current_exception();
            break;
        }
        blocks.push_back({blockNames_.size(), sectionsOf(editorText)});
        blockNames_.push_back(item.name);
    }
    const auto section = [&](const Block& block, const std::vector<std::string>& lines, bool always) {
        if (lines.empty() && !always)
            return;
        from(ScriptOrigin::Kind::CustomScript, block.index);
        for (const auto& line : lines)
            piece(line);
        piece("");
        from(ScriptOrigin::Kind::Writer);
    };
    KeptBounds kept;
    for (const auto& block : blocks)
        for (const auto* lines : {&block.sections.load, &block.sections.determ, &block.sections.nonDeterm})
            noteBounds(*lines, kept);
    for (const auto& block : blocks)
        section(block, block.sections.load, false);
    piece("function DetermChunk()");
    emit(Points);
    const std::string& inner = derived_.levelSizeText;
    if (!kept.inner)
        piece("setWorldBoundsInner({0, 0, 0}, {" + inner + "," + inner + "," + inner + "})");
    const std::string outer = std::to_string(std::int64_t{derived_.levelSizeNumber} + 1000);
    if (!kept.outer)
        piece("setWorldBoundsOuter({0, 0, 0}, {" + outer + "," + outer + "," + outer + "})");
    for (const auto& block : blocks)
        section(block, block.sections.determ, !block.sections.marked);
    if (unreadable)
        std::rethrow_exception(unreadable);
    emit(Local);
    emit(RingAdd);
    emit(AsteroidAdd);
    emit(Nebula);
    piece("end");
    piece("");
    piece("function NonDetermChunk()");
    piece("fogSetActive(" + options_.lookup("FogSetActive") + ")");
    piece("setGlareIntensity(" + options_.lookup("GlareIntensity") + ")");
    piece("setLevelShadowColour(" + options_.lookup("LevelShadowColour") + ")");
    piece("setSensorsManagerCameraDistances(" + options_.lookup("CameraDistances") + ")");
    piece("loadBackground(\"" + options_.lookup("Background") + "\")");
    // Code of the scripts' NonDetermChunk sections runs after the settings, so
    // a setting it makes stays.
    for (const auto& block : blocks)
        section(block, block.sections.nonDeterm, false);
    piece("end");
}

} // namespace mapwright
