#include "canvas/PointerMove.h"

#include "canvas/MapCoordinates.h"

namespace mapwright {

PointerMoveTexts pointerMoved(const PointerMoveInput& input, MapPosition& position, PixelPosition& pixel,
                              MarkStyle& style) {
    PointerMoveTexts texts;
    if (input.view) {
        const ViewPoint control{double(input.pixel.x), double(input.pixel.y)};
        const MapPosition at = input.view->levelAt(control, input.levelSize, input.x10);
        position.x = at.x;
        position.y = at.y;
        pixel = pictureIndex(*input.view, control);
    } else {
        position.x = levelCoordinate(input.pixel.x, input.width, input.levelSize, input.x10);
        position.y = levelCoordinate(input.pixel.y, input.height, input.levelSize, input.x10);
        pixel = input.pixel;
    }
    texts.position = positionText(position);
    texts.pixel = pixelText(pixel);
    style.markRadius = input.autoSize ? style.autoRadius : input.sizeSlider;
    texts.brushSize = brushSizeText(style.markRadius);
    return texts;
}

} // namespace mapwright
