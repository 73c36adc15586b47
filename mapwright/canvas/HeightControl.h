#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MarkStyle.h"

#include "platform/Random.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mapwright {

// Key codes of the height shortcuts (the same numbers as the toolkit's key
// codes, so letter case and Shift do not matter).
namespace keys {
constexpr int A = 'A', F = 'F', S = 'S', W = 'W', X = 'X', Y = 'Y', Z = 'Z', Space = ' ';
}

// The height slider TrackBarZ and what moves it: keys, the slow-change timers,
// "Reset to 0" and the random height offset. Z of the map position is the
// negated slider position (times 10 in x10 mode): the top of the slider is the
// highest level. The window mirrors position and range in its slider and the
// running flags in its timers.
class HeightControl {
public:
    explicit HeightControl(MapPosition& position) : position_(position) {}

    // Runs after every change of the slider position, whatever moved it, once
    // Z has been set (the window shows the position texts there). A change that
    // leaves the position where it was raises nothing.
    std::function<void()> onChange;

    std::int32_t minimum() const { return minimum_; }
    std::int32_t maximum() const { return maximum_; }
    std::int32_t position() const { return sliderPosition_; }
    bool x10() const { return x10_; }

    // Range -levelSize .. +levelSize; the position is clamped into it.
    void setLevelSize(std::int32_t levelSize);
    // Any range, as the slider is designed before a level size is known.
    void setRange(std::int32_t minimum, std::int32_t maximum);
    // Moves the slider; positions outside the range stop at its ends.
    void setPosition(std::int64_t position);
    // "Size x 10 " clicked: Z is recomputed from the slider; nothing is shown.
    void setX10(bool ticked);
    // "Reset to 0": the slider goes to 0, then Z is 0.
    void reset();

    // Slow change: W starts the rise, X the fall, each stopping the other.
    bool slowRising() const { return slowRising_; }
    bool slowFalling() const { return slowFalling_; }
    void slowRiseTick() { setPosition(std::int64_t{sliderPosition_} - 100); }
    void slowFallTick() { setPosition(std::int64_t{sliderPosition_} + 100); }
    // "STOP", S, Space: both slow-change timers stop.
    void stop() { slowRising_ = slowFalling_ = false; }

    enum class KeyResult {
        NotOurs,      // the slider handles the key as usual
        Handled,
        ToggleOffset, // F: the window toggles "Enable offset", which runs its handler
    };
    // A key pressed while the slider has the keyboard focus, by key code.
    KeyResult pressKey(int keyCode);

    // "Enable offset" clicked: ticked starts the offset ticks, unticked stops
    // them and puts Z back on the slider's height.
    bool offsetEnabled() const { return offsetEnabled_; }
    void setOffsetEnabled(bool ticked);
    // One offset tick: Z = -(position + r1 - r2), r1 and r2 drawn below the
    // offset number, times 10 in x10 mode like any slider change. An empty text
    // does nothing. A text that is not a whole number leaves Z as it is and
    // returns a log line, once per bad text rather than at every tick.
    std::optional<std::string> offsetTick(const std::string& offsetText, platform::Random& random);

private:
    void applyPosition();

    MapPosition& position_;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
    std::int32_t sliderPosition_ = 0;
    bool x10_ = false;
    bool slowRising_ = false;
    bool slowFalling_ = false;
    bool offsetEnabled_ = false;
    std::optional<std::string> reportedOffsetText_;
};

// The seven lines "print to LOG keyboard shortcuts" writes.
std::vector<std::string> keyboardShortcutLines();

// LabelKeys: whether the height keys act now.
struct KeyboardStatus {
    std::string text;
    ColourInt colour;
};
KeyboardStatus keyboardStatus(bool sliderHasFocus);

} // namespace mapwright
