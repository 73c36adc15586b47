#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct lua_State;

namespace mapwright {

// A value written as the constant that gives it again: tables with their
// sequence first, then their other entries in the order of their written keys.
// A table that holds the same subtable many times over is written out each
// time, so a few lines of a level could ask for more text, and more time,
// than any machine has: the writer stops, and says why, once its text passes
// the level's memory left or its work the instructions left. Each value costs
// about what the level's own code spends on a value it builds, and each byte
// of text one instruction. It raises no Lua error, which would jump over the
// destructors of the texts it writes.
class ConstantWriter {
public:
    enum class Stop : std::uint8_t { None, Memory, Time };
    static constexpr std::uint64_t kInstructionsPerValue = 8;
    // Tables nested deeper than this, and a table inside itself, are written "{...}".
    static constexpr int kDeepest = 9;

    // A writer that may write `bytes` of text and spend `instructions`.
    ConstantWriter(lua_State* lua, std::size_t bytes, std::uint64_t instructions)
        : lua_(lua), bytesLeft_(bytes), instructionsLeft_(instructions) {}
    // A writer with what the running level has left: its memory, less
    // `bytesKept` the caller keeps beside the text, and its instructions.
    static ConstantWriter forLevel(lua_State* lua, std::size_t bytesKept);
    // Keeps the constant of a value of the running level in `kept`, charged to
    // the level's memory like its own data; nothing when the writer stopped.
    static void keep(lua_State* lua, int index, std::optional<std::string>& kept);

    // Appends the value at `index`; false when the writer stopped.
    bool append(std::string& out, int index) { return write(out, index, 0); }

    Stop stop() const { return stop_; }
    std::uint64_t instructionsSpent() const { return spent_; }
    // Charges what the writer did to the running level, and stops the level
    // when the writer stopped. Called once its texts are out of scope.
    void charge() const;

    // Numbers as Lua 4 writes them: "%.14g", so 2.0 reads "2". tostring, ".."
    // and format("%s") write them so too.
    using NumberText = std::array<char, 64>;
    static void writeNumber(NumberText& buffer, lua_State* lua, int index);

private:
    bool spend(std::uint64_t instructions);
    bool add(std::string& out, std::string_view text);
    bool halt(Stop why) {
        stop_ = why;
        return false;
    }
    bool write(std::string& out, int index, int depth);
    bool writeTable(std::string& out, int index, int depth);

    lua_State* lua_;
    std::size_t bytesLeft_;
    std::uint64_t instructionsLeft_;
    std::uint64_t spent_ = 0;
    Stop stop_ = Stop::None;
    // The tables being written, outermost first. A plain array: the writer
    // lives on while a Lua error is raised, which would skip a destructor.
    std::array<const void*, kDeepest> path_{};
};

} // namespace mapwright
