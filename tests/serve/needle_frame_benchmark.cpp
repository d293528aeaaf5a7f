// How long the server takes to make one frame for a new needle value: the
// needle read through the module's callback, then the gauge drawn and
// encoded as the PNG the page shows. A display frame is 16.7 ms; this
// prints the mean and the slowest of many frames for each gauge with a
// needle of the example panel.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "serve/gauge_picture.h"
#include "serve/live_panel.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PANEL_FOLDER GAUGES_FOLDER\n", argv[0]);
        return 2;
    }
    panelhost::serve::PanelSource source;
    source.folder = argv[1];
    source.config = std::string(argv[1]) + "/panel.cfg";
    source.gauges_folder = argv[2];
    source.screen_width = 1024;
    source.screen_height = 640;
    auto panel = panelhost::serve::LivePanel::load(source);
    if (!panel) {
        std::fprintf(stderr, "%s\n", panel.error().text().c_str());
        return 2;
    }
    panelhost::serve::PanelPainter painter;
    constexpr int kFrames = 300;
    for (const auto& gauge : (*panel)->gauges()) {
        if (gauge.needles.empty()) continue;
        double total_ms = 0, worst_ms = 0;
        size_t bytes = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto& needle = gauge.needles.front();
            const double value = needle.low + (needle.high - needle.low) * frame / kFrames;
            const auto start = std::chrono::steady_clock::now();
            auto moved = (*panel)->set_needle(gauge.id, 0, value);
            auto png = painter.gauge_picture((*panel)->gauges()[size_t(gauge.id)]);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (!moved || !png) {
                std::fprintf(stderr, "%s: frame %d failed\n", gauge.label.c_str(), frame);
                return 1;
            }
            total_ms += ms;
            worst_ms = std::max(worst_ms, ms);
            bytes = png->size();
        }
        std::printf("%-48s %3dx%-3d  mean %.2f ms  slowest %.2f ms  (%zu-byte PNG)\n",
                    gauge.label.c_str(), gauge.box.width, gauge.box.height, total_ms / kFrames,
                    worst_ms, bytes);
    }
    return 0;
}
