// How long the server takes to make one frame for a new needle value: the
// needle read through the module's callback, then the gauge drawn and
// encoded as the PNG the page shows. A display frame is 16.7 ms; this
// prints the mean and the slowest of many frames for each gauge with a
// needle of the example panel.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "panel/panel_run.h"
#include "serve/gauge_picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PANEL_FOLDER GAUGES_FOLDER\n", argv[0]);
        return 2;
    }
    host::panel::RunOptions options;
    options.screen = host::panel::PixelSize{1024, 640};
    auto run = host::panel::run_panel({argv[1], {argv[2]}, {}}, options);
    if (!run) {
        std::fprintf(stderr, "%s\n", run.error().text().c_str());
        return 2;
    }
    host::panel::PanelSession& session = *run->session;
    constexpr int kFrames = 300;
    for (const host::panel::ReportGauge& gauge : run->report.gauges) {
        if (gauge.needles.empty() || !gauge.on_screen) continue;
        double total_ms = 0, worst_ms = 0;
        size_t bytes = 0;
        const std::string label = gauge.module + "!" + gauge.gauge.value_or("");
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto& needle = gauge.needles.front();
            const double value = needle.low + (needle.high - needle.low) * frame / kFrames;
            const auto start = std::chrono::steady_clock::now();
            auto moved = session.set_needle(gauge.id, 0, value);
            auto png = panelhost::serve::gauge_picture(session.gauges()[gauge.id], *gauge.on_screen);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (!moved || !png) {
                std::fprintf(stderr, "%s: frame %d failed\n", label.c_str(), frame);
                return 1;
            }
            total_ms += ms;
            worst_ms = std::max(worst_ms, ms);
            bytes = png->size();
        }
        std::printf("%-48s %3.0fx%-3.0f  mean %.2f ms  slowest %.2f ms  (%zu-byte PNG)\n",
                    label.c_str(), gauge.on_screen->width, gauge.on_screen->height,
                    total_ms / kFrames, worst_ms, bytes);
    }
    return 0;
}
