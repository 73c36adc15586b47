/*
 * Reads and writes the map raster as picture files through Qt's image classes. Loading turns what
 * Qt decodes into 32-bit pixels and copies them into a new raster; saving lends the raster's
 * memory to a QImage and encodes that as a bitmap.
 */
#include "window/PictureFiles.h"

#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace mapwright {

namespace {

QString hostName(const std::string& path) { return QString::fromStdString(platform::hostPath(path).string()); }

} // namespace

bool loadPicture(const std::string& path, MapRaster& raster) {
    if (!platform::fileExists(path))
        return false;
    QImageReader reader(hostName(path));
    QImage image = reader.read();
    if (image.isNull())
        throw platform::Error(path + ": " + reader.errorString().toStdString());
    image = image.convertToFormat(QImage::Format_RGB32);
    MapRaster loaded(image.width(), image.height());
    // Copied row by row, so the image's own row stride does not matter; in a raster 200 pixels
    // wide, row 3 starts at pixel 600.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(loaded.data() + static_cast<std::size_t>(y) * loaded.width(), image.constScanLine(y),
                    static_cast<std::size_t>(loaded.width()) * sizeof(Pixel));
    raster = std::move(loaded);
    return true;
}

void savePicture(const MapRaster& raster, const std::string& path) {
    // The image borrows the raster's pixels without copying, so the raster must outlive it. The
    // stride of width * 4 relies on packed four-byte pixels: 800 bytes for a width of 200.
    const QImage image(reinterpret_cast<const uchar*>(raster.data()), raster.width(), raster.height(),
                       raster.width() * 4, QImage::Format_RGB32);
    // Encoded in memory first, so the file is replaced whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image))
        throw platform::Error(path + ": " + writer.errorString().toStdString());
    platform::writeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace mapwright
