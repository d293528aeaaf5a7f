#include "formats/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace host {

Status write_png(const DibBitmap& bitmap, const std::string& path) {
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(bitmap.width()) * size_t(bitmap.height()) * 3);
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            Rgb c = *bitmap.rgb(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b});
        }
    }
    // The simplified API reports failures in the image's message instead of
    // jumping out through longjmp.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.width());
    image.height = png_uint_32(bitmap.height());
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        return Error::in(path, "cannot write PNG: " + reason);
    }
    return {};
}

}  // namespace host
