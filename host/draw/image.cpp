#include "draw/image.h"

namespace host::draw {

Result<Image> Image::blank(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return Error::plain("a picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels cannot be drawn");
    return Image(width, height);
}

Result<Image> Image::from_bitmap(const DibBitmap& bitmap, const std::string& source) {
    auto made = blank(bitmap.width(), bitmap.height());
    if (!made) return made.error().within(source, "");
    uint32_t* pixel = made->pixels_.data();
    for (int32_t y = 0; y < bitmap.height(); ++y) {
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            const Rgb c = bitmap.rgb(x, y).value_or(Rgb{});
            // Premultiplied: a transparent pixel is all zeros.
            *pixel++ =
                c == Rgb{} ? 0u : 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        }
    }
    return made;
}

}  // namespace host::draw
