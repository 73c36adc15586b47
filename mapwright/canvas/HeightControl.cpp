/*
 * Moves the height slider and derives the map position's Z from it. Keys, slow ticks, range
 * changes and reset all go through setPosition, which clamps, sets Z and then calls onChange.
 * Offset ticks write Z directly and leave the slider alone, so Z can differ from the slider's
 * height until applyPosition runs again.
 */
#include "canvas/HeightControl.h"

#include "canvas/MapCoordinates.h"

#include "platform/WholeNumber.h"

#include <algorithm>

namespace mapwright {

void HeightControl::setLevelSize(std::int32_t levelSize) {
    const std::int32_t size = std::max(levelSize, 0);
    setRange(-size, size);
}

void HeightControl::setRange(std::int32_t minimum, std::int32_t maximum) {
    maximum_ = maximum;
    // std::clamp needs a minimum no higher than the maximum, so a reversed range shrinks to its
    // maximum: 5 to -5 becomes -5 to -5.
    minimum_ = std::min(minimum, maximum);
    // Pulls the slider into the new range: at 8000 with a level size of 5000 it goes to 5000, and
    // onChange runs.
    setPosition(sliderPosition_);
}

void HeightControl::setPosition(std::int64_t position) {
    // Callers add their steps in 64 bits and the sum is clamped before it is narrowed, so a step
    // near the int32 limits can't overflow.
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(position, minimum_, maximum_));
    if (clamped == sliderPosition_)
        return;
    sliderPosition_ = clamped;
    applyPosition();
    if (onChange)
        onChange();
}

void HeightControl::applyPosition() { position_.z = heightFromSlider(sliderPosition_, x10_); }

void HeightControl::setX10(bool ticked) {
    x10_ = ticked;
    applyPosition();
}

void HeightControl::reset() {
    setPosition(0);
    // With the slider already at 0, setPosition returns early and would leave a random offset in
    // Z.
    position_.z = 0;
}

HeightControl::KeyResult HeightControl::pressKey(int keyCode) {
    switch (keyCode) {
    case keys::A:
        setPosition(std::int64_t{sliderPosition_} - 3000);
        return KeyResult::Handled;
    case keys::Y:
    case keys::Z:
        setPosition(std::int64_t{sliderPosition_} + 3000);
        return KeyResult::Handled;
    case keys::W:
        slowRising_ = true;
        slowFalling_ = false;
        return KeyResult::Handled;
    case keys::X:
        slowRising_ = false;
        slowFalling_ = true;
        return KeyResult::Handled;
    case keys::S:
        stop();
        return KeyResult::Handled;
    case keys::Space:
        // The flags are cleared first, so an onChange raised by the move already sees the slow
        // change stopped.
        stop();
        setPosition(0);
        return KeyResult::Handled;
    case keys::F:
        return KeyResult::ToggleOffset;
    default:
        return KeyResult::NotOurs;
    }
}

void HeightControl::setOffsetEnabled(bool ticked) {
    offsetEnabled_ = ticked;
    if (!ticked)
        applyPosition();
}

std::optional<std::string> HeightControl::offsetTick(const std::string& offsetText, platform::Random& random) {
    if (!offsetEnabled_ || offsetText.empty())
        return std::nullopt;
    const auto limit = platform::tryParseInt(offsetText);
    if (!limit) {
        if (reportedOffsetText_ == offsetText)
            return std::nullopt;
        reportedOffsetText_ = offsetText;
        return "offset: '" + offsetText + "' is not a valid integer value";
    }
    // A valid number forgets the reported text, so the same bad text is logged again if it comes
    // back.
    reportedOffsetText_.reset();
    const std::int64_t offset = std::int64_t{random.draw(*limit)} - random.draw(*limit);
    // Each tick starts from the slider, so offsets don't add up. The sum is not clamped: slider
    // 4900 with offset 200 gives Z -5100 even in a range ending at 5000.
    position_.z = heightFromSlider(sliderPosition_ + offset, x10_);
    return std::nullopt;
}

std::vector<std::string> keyboardShortcutLines() {
    return {
        "A = Increase Z high by 3000",
        "Z,Y = Decraise Z high by 3000",
        "W = Slowli increase Z high by 100 per time",
        "X = Slowli decraise Z high by 100 per time",
        "S = Stop auto increasing,decraising",
        "Space bar = Stop auto increasing,decraising and reset Z heigh to 0",
        "F = enable disable Offset",
    };
}

KeyboardStatus keyboardStatus(bool sliderHasFocus) {
    if (sliderHasFocus)
        return {"Keyboard shortcut active", 0x00FF00};
    return {"Keyboard disabled", 255};
}

} // namespace mapwright
