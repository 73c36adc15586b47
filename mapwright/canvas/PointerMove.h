#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MapView.h"
#include "canvas/MarkStyle.h"

#include <cstdint>
#include <string>

namespace mapwright {

// What a pointer move over the map reads from the controls.
struct PointerMoveInput {
    PixelPosition pixel;     // the pointer's place on the picture control
    int width = 600;         // the picture control's size
    int height = 600;
    std::int32_t levelSize = 50000;
    bool x10 = false;        // "Size x 10 "
    bool autoSize = true;    // "Auto size"
    int sizeSlider = 10;     // TrackBarBrushSize position
    // How the picture is zoomed and panned in its control; `pixel` is then a
    // control pixel, and X, Y and the pixel position come from the picture
    // point under it.
    const MapView* view = nullptr;
};

// The texts a pointer move shows: status panels 0, 2, 3 and LabelPosition.
// A pointer move shows the same position text in panel 0 and LabelPosition;
// only a height change gives LabelPosition its variant with three blanks.
struct PointerMoveTexts {
    std::string position;  // panel 0 and LabelPosition
    std::string pixel;     // panel 2
    std::string brushSize; // panel 3
};

// Pointer moved over the map: X and Y from the pointer (Z untouched), the pixel
// position, and the mark radius from "Auto size" or the size slider.
PointerMoveTexts pointerMoved(const PointerMoveInput& input, MapPosition& position, PixelPosition& pixel,
                              MarkStyle& style);

} // namespace mapwright
