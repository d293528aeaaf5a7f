#include "panel_runs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "measure.h"
#include "panel_cases.h"

namespace bench::panel {
namespace {

using host::Status;

constexpr int kPngRuns = 5;

[[noreturn]] void stop(const host::Error& error) {
    std::fprintf(stderr, "panel_bench: %s\n", error.text().c_str());
    std::exit(2);
}

template <class T>
host::Status status_of(const host::Result<T>& result) {
    if (!result) return result.error();
    return {};
}

template <class T>
T take(host::Result<T> result) {
    if (!result) stop(result.error());
    return std::move(result).value();
}

void check(const host::Status& status) {
    if (!status) stop(status.error());
}

}  // namespace

// Every step runs once unmeasured before it is measured: the first call of
// each library function in the process binds its symbol, and the first
// drawing sets up pixman's and cairo's tables, work a panelhost process
// does once whatever it draws.
void run_measured(const Places& places) {
    for (const char* name : kModules) {
        take(load_module(places, name));
        measure({kTable, kLoad, name}, kAllCode,
                [&] { return status_of(load_module(places, name)); });
    }

    auto warm_up = take(load_module(places, kDialModule));
    check(draw_dial(*warm_up, kFirstValue));
    auto dial = take(load_module(places, kDialModule));
    measure({kTable, kDialFirst, ""}, kAllCode, [&] { return draw_dial(*dial, kFirstValue); });
    measure({kTable, kDialFrame, ""}, kAllCode, [&] { return draw_dial(*dial, kNewValue); });

    take(load_scene(places));
    std::unique_ptr<host::panel::PanelSession> scene;
    measure({kTable, kSceneLoad, ""}, kAllCode, [&]() -> host::Status {
        auto loaded = load_scene(places);
        if (!loaded) return loaded.error();
        scene = std::move(loaded).value();
        return {};
    });
    const host::panel::LiveWindow& window = *take(measured_window(*scene));
    const std::string window_png = places.out + "/window.png";
    measure({kTable, kWindowFirst, ""}, kAllCode,
            [&] { return draw_frame(*scene, window, kFirstValue, false, nullptr); });
    measure({kTable, kWindowFrame, ""}, kAllCode,
            [&] { return draw_frame(*scene, window, kNewValue, false, nullptr); });
    check(draw_frame(*scene, window, kFirstValue, false, &window_png));
    measure({kTable, kWindowServedFrame, ""}, kAllCode,
            [&] { return draw_frame(*scene, window, kNewValue, false, &window_png); });

    const std::string bmp = take(background_path(*scene, window));
    const std::string background_png = places.out + "/background.png";
    check(decode_and_write(bmp, background_png));
    measure({kTable, kBaseline, ""}, kAllCode,
            [&] { return decode_and_write(bmp, background_png); });

    // Last: the overlay's captions bring in fontconfig, which seeds its
    // cache with the clock, so the heap it leaves, and with it a few
    // hundred instructions of every later step, differ from run to run.
    check(draw_frame(*scene, window, kFirstValue, true, nullptr));
    measure({kTable, kWindowOverlayFrame, ""}, kAllCode,
            [&] { return draw_frame(*scene, window, kNewValue, true, nullptr); });
}

host::Result<FrameTimes> time_frames(const Places& places, int frames) {
    using Clock = std::chrono::steady_clock;
    auto scene = load_scene(places);
    if (!scene) return scene.error();
    auto window = measured_window(**scene);
    if (!window) return window.error();
    auto bmp = background_path(**scene, **window);
    if (!bmp) return bmp.error();
    const std::string window_png = places.out + "/window.png";
    const std::string background_png = places.out + "/background.png";

    constexpr double kNone = std::numeric_limits<double>::infinity();
    const host::panel::SceneWindow& w = *(*window)->scene;
    FrameTimes times{
        w.name, w.geometry.pixels.width, w.geometry.pixels.height, frames, kNone, kNone, kNone};
    auto fastest = [](double& best, auto&& step) -> host::Status {
        const auto start = Clock::now();
        host::Status status = step();
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        best = std::min(best, took.count());
        return status;
    };
    // The first frame is drawn untimed; then each frame has a needle value
    // of its own, sweeping the dial as a slider would.
    if (Status s = draw_frame(**scene, **window, kFirstValue, false, &window_png); !s) return s;
    if (Status s = decode_and_write(*bmp, background_png); !s) return s;
    for (int i = 1; i <= frames; ++i) {
        const double knots = kFirstValue + i;
        if (Status s =
                fastest(times.redraw_ms,
                        [&] { return draw_frame(**scene, **window, knots, false, nullptr); });
            !s)
            return s;
    }
    // Encoding a PNG takes far longer than drawing; a few runs find its minimum.
    for (int i = 1; i <= kPngRuns; ++i) {
        const double knots = kFirstValue + frames + i;
        Status s = fastest(times.served_ms, [&] {
            return draw_frame(**scene, **window, knots, false, &window_png);
        });
        if (s)
            s = fastest(times.baseline_ms, [&] { return decode_and_write(*bmp, background_png); });
        if (!s) return s;
    }
    return times;
}

}  // namespace bench::panel
