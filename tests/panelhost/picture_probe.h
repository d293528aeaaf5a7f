// Pictures that panelhost wrote, read back with Cairo so that tests can
// look at their pixels, and the needles of the built modules they show.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "records/calibration.h"
#include "render/gauge_module.h"
#include "render/reading_search.h"
#include "render/surface.h"
#include "run_tool.h"
#include "runtime/needle_driver.h"

namespace tool_tests {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    int difference(const Pixel& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b) + std::abs(a - o.a);
    }
};

// A PNG that panelhost wrote, read back with Cairo.
// A PNG as premultiplied ARGB.
struct Picture {
    host::render::Surface surface;

    static Picture read(const std::string& path) {
        auto surface = host::render::read_png(path);
        EXPECT_TRUE(surface) << surface.error().text();
        if (!surface) return {host::render::make_surface(1, 1).value()};
        cairo_surface_t* s = surface->get();
        if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
            // Fully opaque PNGs come back as RGB24; draw them onto ARGB.
            auto argb = host::render::make_surface(cairo_image_surface_get_width(s),
                                                   cairo_image_surface_get_height(s));
            host::render::Context c(cairo_create(argb->get()));
            cairo_set_source_surface(c.get(), s, 0, 0);
            cairo_paint(c.get());
            return {std::move(argb).value()};
        }
        return {std::move(surface).value()};
    }
    int width() const { return cairo_image_surface_get_width(surface.get()); }
    int height() const { return cairo_image_surface_get_height(surface.get()); }
    Pixel at(double x, double y) const {
        const int px = std::clamp(int(std::floor(x)), 0, width() - 1);
        const int py = std::clamp(int(std::floor(y)), 0, height() - 1);
        const unsigned char* row = cairo_image_surface_get_data(surface.get()) +
                                   py * cairo_image_surface_get_stride(surface.get());
        uint32_t word;
        std::memcpy(&word, row + 4 * px, 4);
        return {int(word >> 16 & 0xFF), int(word >> 8 & 0xFF), int(word & 0xFF), int(word >> 24)};
    }
};

// A needle of a built module, with what its own code makes of a value.
struct BuiltNeedle {
    std::unique_ptr<host::render::GaugeModule> module;
    const host::GaugeHeaderRecord* header = nullptr;
    const host::ElementRecord* needle = nullptr;
    int tip = 0;  // bitmap pixels from the pivot to the needle's tip

    static BuiltNeedle load(const std::string& file, size_t index) {
        BuiltNeedle built;
        auto module = host::render::GaugeModule::load(dist_file(file));
        EXPECT_TRUE(module) << module.error().text();
        if (!module) return built;
        built.module = std::move(module).value();
        built.header = &built.module->records().gauges.at(0);
        built.needle = host::render::gauge_needles(*built.header).at(index);
        auto bitmap = built.module->bitmap(built.needle->resource_id);
        EXPECT_TRUE(bitmap);
        if (bitmap) built.tip = cairo_image_surface_get_width(*bitmap) - 2 - built.needle->pivot.x;
        return built;
    }
    double direction(double value) const {
        auto reading = host::read_needle(*needle, value);
        EXPECT_TRUE(reading) << reading.error().text();
        auto direction = host::needle_direction(*needle, *reading);
        EXPECT_TRUE(direction) << direction.error().text();
        return direction ? direction->degrees : 0;
    }
    // The point `distance` bitmap pixels from the pivot along `degrees`,
    // offset `across` pixels to the right of that ray, in the picture's
    // pixels at `scale`.
    std::pair<double, double> point(double degrees, double distance, double across,
                                    double scale) const {
        const double t = degrees * std::numbers::pi / 180.0;
        const double x = needle->position.x + 0.5 + distance * std::sin(t) + across * std::cos(t);
        const double y = needle->position.y + 0.5 - distance * std::cos(t) + across * std::sin(t);
        return {x * scale, y * scale};
    }
};

}  // namespace tool_tests
