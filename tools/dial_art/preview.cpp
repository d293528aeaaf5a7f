/*
 * Paints the face at twice its size on a grey ground, lays the needles over it in the order given,
 * and writes the picture as a PNG. Each bitmap first becomes a Cairo surface whose entry 0 is
 * fully clear, so the ground shows through the face and the face through the needles. Drawing is
 * done in bitmap pixels under one scale, so positions need no enlarging of their own.
 */
#include "preview.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "draw/cairo_png.h"

namespace {

constexpr double kEnlargement = 2;
constexpr double kPanelGrey[] = {0.36, 0.40, 0.38};  // a panel for the transparent parts

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The bitmap as the host shows it: entry 0 left out.
Surface surface_of(const IndexedImage& image) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height),
                    cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t index = image.at(x, y);
            const Rgb c = image.palette[index];
            // ARGB32 wants colours premultiplied by alpha; alpha here is 0 or 255, so none needs
            // scaling.
            const uint32_t word =
                index == 0 ? 0 : 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            std::memcpy(data + size_t(y) * stride + size_t(x) * 4, &word, 4);
        }
    }
    // Cairo must be told of pixels written directly before it draws from them.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void paint_unsmoothed(cairo_t* cr, cairo_surface_t* surface) {
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
}

}  // namespace

host::Status write_preview(const std::string& path, const IndexedImage& face,
                           std::span<const TurnedNeedle> needles) {
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(face.width * kEnlargement),
                                               int(face.height * kEnlargement)),
                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(picture.get());
    cairo_set_source_rgb(cr, kPanelGrey[0], kPanelGrey[1], kPanelGrey[2]);
    cairo_paint(cr);
    cairo_scale(cr, kEnlargement, kEnlargement);
    paint_unsmoothed(cr, surface_of(face).get());
    for (const TurnedNeedle& needle : needles) {
        // The bitmap points right, 90 degrees clockwise from straight up, and
        // turns about its pivot pixel laid on its position pixel.
        const NeedlePlacement& at = needle.placement;
        cairo_save(cr);
        // Cairo applies the last transform first: pivot to origin, turn, then move to position.
        // The 0.5 aims at pixel centres, so pixel 10 turns about 10.5.
        cairo_translate(cr, at.position_x + 0.5, at.position_y + 0.5);
        // At 90 degrees the bitmap stays as drawn; at 0 it turns a quarter anticlockwise and
        // points up.
        cairo_rotate(cr, (needle.degrees - 90) * std::numbers::pi / 180);
        cairo_translate(cr, -(at.pivot_x + 0.5), -(at.pivot_y + 0.5));
        paint_unsmoothed(cr, surface_of(needle.bitmap).get());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return host::draw::write_png(picture.get(), path);
}
