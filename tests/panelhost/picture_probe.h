// Pictures that panelhost wrote, read back so that tests can look at their
// pixels, and the needles of the built modules they show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "draw/png.h"
#include "records/calibration.h"
#include "render/gauge_module.h"
#include "render/reading_search.h"
#include "run_tool.h"
#include "runtime/needle_driver.h"

namespace tool_tests {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    int difference(const Pixel& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b) + std::abs(a - o.a);
    }
};

// A PNG that panelhost wrote, read back as premultiplied ARGB.
struct Picture {
    host::draw::Image image;

    static Picture read(const std::string& path) {
        auto image = host::draw::read_png(path);
        EXPECT_TRUE(image) << image.error().text();
        if (!image) return {host::draw::Image::blank(1, 1).value()};
        return {std::move(image).value()};
    }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
    Pixel at(double x, double y) const {
        const int px = std::clamp(int(std::floor(x)), 0, width() - 1);
        const int py = std::clamp(int(std::floor(y)), 0, height() - 1);
        const uint32_t word = image.pixel(px, py);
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
        if (bitmap) built.tip = (*bitmap)->width() - 2 - built.needle->pivot.x;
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
