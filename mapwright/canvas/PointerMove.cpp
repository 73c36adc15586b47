#include "PointerMove.h"

#include "MapCoordinates.h"

namespace mapwright {

PointerMoveTexts pointerMoved(const PointerMoveInput& input, MapPosition& position, PixelPosition& pixel,
                              MarkStyle& style) {
    PointerMoveTexts texts;
    position.x = levelCoordinate(input.pixel.x, input.width, input.levelSize, input.x10);
    position.y = levelCoordinate(input.pixel.y, input.height, input.levelSize, input.x10);
    texts.position = positionText(position);
    pixel = input.pixel;
    texts.pixel = pixelText(pixel);
    style.markRadius = input.autoSize ? style.autoRadius : input.sizeSlider;
    texts.brushSize = brushSizeText(style.markRadius);
    return texts;
}

} // namespace mapwright
