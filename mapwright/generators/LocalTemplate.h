#pragma once

#include "generators/RotationAxis.h"

#include <array>
#include <cstdint>
#include <string>

namespace mapwright {

// The local template: what the next local statement is built from. The class
// and player come from their selectors each time a statement is built; the
// current type does not follow the type list's selection, it is set by the
// operations that choose a type.
class LocalTemplate {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    // Texts of the class selector and the player selector, kept as they show.
    std::string classSelectorText = "Squadron";
    std::string playerSelectorText = "-1";

    // The template's own class and player, taken from the selectors when a
    // statement is built (other tools may set them in between).
    std::string className = "Squadron";
    std::string player = "-1";
    std::string currentType;
    // The local statement built last, by a placement or a star type's double click.
    std::string lastLocalStatement;

    RotationAxis& rotation(Axis axis) { return rotations_[axis]; }
    const RotationAxis& rotation(Axis axis) const { return rotations_[axis]; }

    std::int32_t size() const { return size_; }
    const std::string& sizeText() const { return sizeText_; }

    // Current type followed by the ID text.
    std::string localName(const std::string& idText) const { return currentType + idText; }

    // Both take the class and player from the selectors first.
    std::string buildSquadronStatement(const std::string& idText);
    std::string buildNebulaStatement(const std::string& idText);

    // The size slider moved: size and size text follow it. Returns the text the
    // size edit is to show.
    std::string sizeSliderChanged(std::int32_t position);
    // The size edit changed. Texts shorter than two characters are ignored.
    // The size text takes the text as typed before the number is read, so a
    // text that is not a whole number still reaches later nebula forms while
    // the size keeps its value (platform::Error is thrown). Returns true when
    // the size was set.
    bool sizeEditChanged(const std::string& text);

private:
    std::array<RotationAxis, 3> rotations_;
    std::int32_t size_ = 25000;
    std::string sizeText_ = "25000";
};

} // namespace mapwright
