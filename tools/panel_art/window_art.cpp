/*
 * Paints a window's background with cairo, copies it into an RgbImage and blackens the windscreen
 * hole there. The layers go from the base colour through the window's own drawing to the plates,
 * then the mounts and labels. The drawing also fills the list of fixtures, which is returned with
 * the image. hole_fault compares an image with the same windscreen test, pixel by pixel.
 */
#include "window_art.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "placards.h"
#include "window_drawings.h"
#include "windscreen.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void draw_window_art(cairo_t* cr, const LayoutWindow& window, Fixtures& fixtures) {
    switch (window.art) {
        case WindowArt::main_panel:
            return draw_main_panel(cr, window, fixtures);
        case WindowArt::gps_unit:
            return draw_gps_unit(cr, window, fixtures);
        case WindowArt::radio_stack:
            return draw_radio_stack(cr, window, fixtures);
        case WindowArt::overhead:
            return draw_overhead(cr, window, fixtures);
        case WindowArt::throttle_quadrant:
            return draw_throttle_quadrant(cr, window, fixtures);
    }
}

// Cairo keeps RGB24 pixels as native-endian words, red in bits 16 to 23.
RgbImage pixels_of(cairo_surface_t* surface, int width, int height) {
    // Drawing still pending in cairo has to reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    RgbImage image{width, height, std::vector<Rgb>(size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t w;
            // Rows are `stride` bytes apart, which may exceed 4 x width. The word 0x00123456 gives
            // red 0x12, green 0x34 and blue 0x56.
            std::memcpy(&w, data + size_t(y) * stride + size_t(x) * 4, 4);
            image.at(x, y) = {uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)};
        }
    }
    return image;
}

}  // namespace

Background draw_background(const LayoutWindow& window) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, window.width, window.height),
                    cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    // cairo_create on a failed surface returns a context in an error state, not null, so this one
    // test covers both calls.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_status(cr)));
    }
    set_colour(cr, colours::kPanelDark);
    cairo_paint(cr);
    Fixtures fixtures;
    draw_window_art(cr, window, fixtures);
    // All plates come before the first mount, so no plate can paint over a gauge of another group.
    for (const GaugeGroup& group : window.groups) draw_plate(cr, group);
    for (const GaugeGroup& group : window.groups) {
        for (const PanelGauge& g : group.gauges) {
            draw_mount(cr, g);
            draw_label(cr, g);
        }
    }
    RgbImage image = pixels_of(surface.get(), window.width, window.height);
    // The hole is set pixel by pixel, by the same test that checks it.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Sampled at the pixel's centre, as in hole_fault. An antialiased fill through cairo
            // would blend the pixels along the edge and leave them not quite black.
            if (in_windscreen(window, x + 0.5, y + 0.5)) image.at(x, y) = {0, 0, 0};
        }
    }
    return {std::move(image), std::move(fixtures)};
}

std::string hole_fault(const RgbImage& image, const LayoutWindow& window) {
    constexpr Rgb kHole = {0, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool black = image.at(x, y) == kHole;
            const bool hole = in_windscreen(window, x + 0.5, y + 0.5);
            if (black == hole) continue;
            const std::string where =
                "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            // The two differ here, so `black` alone tells which way. Art outside the hole must
            // therefore avoid exactly {0, 0, 0}; {1, 1, 1} passes.
            return black ? where + " is pure black outside the windscreen"
                         : where + " in the windscreen is not pure black";
        }
    }
    return "";
}
