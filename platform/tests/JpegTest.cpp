/*
 * Checks the JPEG decoder against pictures made on the spot with libjpeg's own compressor, so no
 * picture files are needed. writeJpeg produces a valid file; some tests decode it and compare
 * single pixels, others first cut or patch its bytes and compare the error text through errorOf.
 * Paths are given the Windows way, relative to the TempFolder or on a mapped drive.
 */
#include "platform/Error.h"
#include "platform/Jpeg.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

namespace fs = std::filesystem;
using platform::test::TempFolder;

namespace {

// Writes a JPEG with libjpeg's compressor: rgb holds 3 bytes per pixel
// (1 for grey pictures), rows from the top.
void writeJpeg(const fs::path& file, int width, int height, bool grey, const std::vector<unsigned char>& samples) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler prints the message and ends the process on a fatal error, so a failure
    // while writing does not come back to the test.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the colour space and component count set above, and they overwrite
    // quality and sampling, which therefore have to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1; // no colour subsampling
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * (grey ? 1 : 3);
    // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter of its own.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(samples.data()) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing writes out what is still buffered, so the file may be closed only afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

std::array<int, 3> pixel(const platform::RgbImage& image, int x, int y) {
    // Rows follow each other without padding, three bytes to a pixel. In a picture 16 wide, pixel
    // (2, 1) starts at (1 * 16 + 2) * 3 = 54.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// JPEG is lossy even at quality 100, so each channel may be off by up to 8.
void expectNear(std::array<int, 3> actual, std::array<int, 3> expected) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)], 8) << "channel " << c;
}

std::string errorOf(std::string_view path) {
    try {
        platform::decodeJpeg(path);
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(DecodeJpeg, GivesRgbRowsFromTheTop) {
    TempFolder temp;
    const fs::path pics = temp.mapDrive('c', "drive_c") / "Pics";
    fs::create_directories(pics);
    // 16 x 8: red on the left half, blue on the right; the bottom row green.
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The green row is at the bottom only, so a picture decoded upside down would fail at
            // pixel (5, 7).
            const bool green = y == 7;
            rgb.insert(rgb.end(), {static_cast<unsigned char>(!green && x < 8 ? 255 : 0),
                                   static_cast<unsigned char>(green ? 255 : 0),
                                   static_cast<unsigned char>(!green && x >= 8 ? 255 : 0)});
        }
    writeJpeg(pics / "root.jpg", 16, 8, false, rgb);

    // The case differs from Pics/root.jpg on disk, so this also covers the path lookup.
    const platform::RgbImage image = platform::decodeJpeg("C:\\pics\\ROOT.jpg");
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    ASSERT_EQ(image.pixels.size(), 16u * 8u * 3u);
    expectNear(pixel(image, 2, 1), {255, 0, 0});
    expectNear(pixel(image, 13, 2), {0, 0, 255});
    expectNear(pixel(image, 5, 7), {0, 255, 0});
}

TEST(DecodeJpeg, SpreadsGreyPicturesOverThreeChannels) {
    TempFolder temp;
    writeJpeg(temp.path() / "grey.jpg", 8, 8, true, std::vector<unsigned char>(64, 100));
    const platform::RgbImage image = platform::decodeJpeg("grey.jpg");
    ASSERT_EQ(image.pixels.size(), 8u * 8u * 3u);
    // One sample of 100 has to come back as three equal channels.
    expectNear(pixel(image, 4, 4), {100, 100, 100});
}

TEST(DecodeJpeg, ReportsUnreadableFilesWithLibjpegsMessage) {
    TempFolder temp;
    temp.write("theme/picture.png", std::string("\x89PNG\r\n\x1a\n", 8));
    temp.write("theme/empty.jpg", "");
    temp.write("theme/start-only.jpg", std::string("\xff\xd8", 2));
    fs::create_directories(temp.path() / "theme/folder.jpg");
    EXPECT_EQ(errorOf("theme\\picture.png"), "Not a JPEG file: starts with 0x89 0x50");
    EXPECT_EQ(errorOf("theme\\empty.jpg"), "Empty input file");
    EXPECT_EQ(errorOf("theme\\start-only.jpg"), "Premature end of JPEG file");
    // The message repeats the path as the caller wrote it, backslash included; a folder is
    // reported like a missing file.
    EXPECT_EQ(errorOf("theme\\missing.jpg"), "Cannot open file theme\\missing.jpg");
    EXPECT_EQ(errorOf("theme\\folder.jpg"), "Cannot open file theme\\folder.jpg");

    // A file cut short decodes to half a picture; it counts as unreadable.
    writeJpeg(temp.path() / "theme/whole.jpg", 64, 64, false, std::vector<unsigned char>(64 * 64 * 3, 200));
    const std::string whole = temp.read("theme/whole.jpg");
    // The header survives in the first half, so decoding starts normally and runs out of data only
    // later.
    temp.write("theme/cut.jpg", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(errorOf("theme\\cut.jpg"), "Premature end of JPEG file");
    // The uncut file decodes, so the error above comes from the cut and not from the way the file
    // was written.
    EXPECT_EQ(platform::decodeJpeg("theme\\whole.jpg").height, 64);
}

// A small picture whose header claims a huge frame is refused before the
// decoder allocates for it; pictures of a sane size still decode.
TEST(DecodeJpeg, RefusesFramesLargerThanAnyPictureShown) {
    TempFolder temp;
    writeJpeg(temp.path() / "small.jpg", 16, 8, false, std::vector<unsigned char>(16 * 8 * 3, 90));
    std::string bytes = temp.read("small.jpg");
    // FF C0 marks the frame header of a baseline JPEG, the kind writeJpeg produces. Two marker
    // bytes, two of length and one of precision put the height at frame + 5 and the width at frame
    // + 7.
    const std::size_t frame = bytes.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    // After the marker: length (2), precision (1), height (2), width (2).
    for (const std::size_t at : {frame + 5, frame + 7}) {
        // The sizes are stored high byte first: 0xFF * 256 + 0xDC = 65280 + 220 = 65500.
        bytes[at] = static_cast<char>(0xFF);
        bytes[at + 1] = static_cast<char>(0xDC); // 65500
    }
    temp.write("huge.jpg", bytes);
    EXPECT_EQ(errorOf("huge.jpg"), "The picture huge.jpg claims 65500 x 65500 pixels, more than a picture may have");

    // A long, flat picture of 2000 x 8 stays within the limit.
    writeJpeg(temp.path() / "wide.jpg", 2000, 8, true, std::vector<unsigned char>(2000 * 8, 90));
    EXPECT_EQ(platform::decodeJpeg("wide.jpg").width, 2000);
}

} // namespace
