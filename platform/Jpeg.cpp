#include "platform/Jpeg.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it needs: the message codes.
#include <jerror.h>

namespace platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return;
// we jump back to the decoder with the message formatted.
struct ErrorManager {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    // The frame the header claims, when it is larger than any picture we show.
    JDIMENSION refusedWidth = 0;
    JDIMENSION refusedHeight = 0;
};

// The programs show pictures of at most 600 x 600; a header that claims far
// more would make the decoder allocate gigabytes before reading one row.
constexpr JDIMENSION kLargestSide = 16384;
constexpr std::uint64_t kLargestArea = 64ull * 1024 * 1024;

bool tooLarge(JDIMENSION width, JDIMENSION height) {
    return width > kLargestSide || height > kLargestSide || std::uint64_t{width} * height > kLargestArea;
}

[[noreturn]] void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A file that ends early is decoded by libjpeg with a warning, grey below the
// cut: half a picture, which counts as unreadable. Other warnings are not printed.
void onMessage(j_common_ptr info, int level) {
    if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF)
        onError(info);
}

// Decodes into image; false with the message in errors when libjpeg fails.
// Only plain data lives in this frame across setjmp.
bool decodeInto(std::FILE* file, RgbImage& image, ErrorManager& errors) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (tooLarge(info.image_width, info.image_height)) {
        errors.refusedWidth = info.image_width;
        errors.refusedHeight = info.image_height;
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    try {
        image.pixels.resize(stride * info.output_height);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

RgbImage decodeJpeg(std::string_view path) {
    const std::filesystem::path host = hostPath(path);
    std::error_code ec;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::filesystem::is_regular_file(host, ec) ? std::fopen(host.c_str(), "rb") : nullptr, std::fclose);
    if (!file)
        throw Error("Cannot open file " + std::string(path));
    RgbImage image;
    ErrorManager errors;
    if (!decodeInto(file.get(), image, errors)) {
        if (errors.refusedWidth)
            throw Error("The picture " + std::string(path) + " claims " + std::to_string(errors.refusedWidth) + " x " +
                        std::to_string(errors.refusedHeight) + " pixels, more than a picture may have");
        throw Error(errors.message);
    }
    return image;
}

} // namespace platform
