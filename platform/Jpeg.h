#pragma once

#include <string_view>
#include <vector>

namespace platform {

// A decoded picture: RGB, 3 bytes per pixel, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// Decodes a JPEG file (path as the program forms it, see hostPath). Throws
// Error "Cannot open file <path>" when the file cannot be opened and Error with
// libjpeg's own message when it is not a readable JPEG.
RgbImage decodeJpeg(std::string_view path);

} // namespace platform
