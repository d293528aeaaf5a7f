/*
 * Compares an indexed image with the mask of shown pixels and describes the first fault found. The
 * palette is checked first, then the sizes, then the pixels row by row. The size check has to
 * precede the pixel loop, which indexes both arrays by width and height.
 */
#include "transparency_check.h"

#include "palette.h"

std::string transparency_fault(const IndexedImage& image, const std::vector<bool>& shown) {
    if (image.palette[0] != TRANSPARENT_BLACK) return "palette entry 0 is not pure black";
    for (size_t i = 1; i < image.palette.size(); ++i) {
        if (image.palette[i] == TRANSPARENT_BLACK)
            return "palette entry " + std::to_string(i) + " is pure black too";
    }
    if (image.pixels.size() != size_t(image.width) * image.height ||
        shown.size() != image.pixels.size())
        return "pixel count does not match the image size";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool transparent = image.at(x, y) == 0;
            // Equal flags mean a fault: both true is a shown pixel left transparent, both false a
            // hidden pixel that is drawn.
            if (transparent == shown[size_t(y) * image.width + x]) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       (transparent ? "transparent but must be drawn"
                                    : "drawn but must be transparent");
            }
        }
    }
    return {};
}
