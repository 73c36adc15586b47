// Skins and template previews: any file is decoded or refused with a message.
#include "platform/Error.h"
#include "platform/Jpeg.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoder reads files; each run writes its input to a file of its own.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-jpeg-" + std::to_string(::getpid()) + ".jpg")).string();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        platform::decodeJpeg(path);
    } catch (const platform::Error&) {
    }
    std::remove(path.c_str());
    return 0;
}
