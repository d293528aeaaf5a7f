/*
 * Reads back the recorded instruction counts, times the same work by the clock, and prints both as
 * Markdown tables followed by target checks. The counts are read first, so an unreadable file ends
 * the run before the timed redraws start. Lookups go through one Counts object that remembers
 * absent keys: the tables are printed to the end, and the gaps settle the exit code afterwards.
 * Failure messages go to stderr, apart from the report on stdout.
 */
#include "panel_report.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "panel_cases.h"
#include "panel_runs.h"
#include "report_format.h"

namespace bench::panel {
namespace {

// A display shows a frame every 1/60 s; a preview that follows a slider
// must have the new picture well within one.
constexpr double kDisplayFrameMs = 1000.0 / 60;
// A quarter of the 16.67 ms frame: a redraw passes at up to about 4.17 ms.
constexpr double kFrameShareTarget = 0.25;
// A redraw for a new value composes what is already decoded: a small part
// of what decoding the background and encoding it costs.
constexpr double kFrameRatioTarget = 0.05;

// A zero baseline, which is also what a missing count yields, gives 0 instead of a division by
// zero; the missing key still makes the exit code 2.
double share(uint64_t count, uint64_t baseline) {
    return baseline ? double(count) / double(baseline) : 0;
}

// Three significant digits, so that small shares stay readable.
std::string ratio(uint64_t count, uint64_t baseline) {
    // A dash, not 0, so that a row without a yardstick does not read as a step that costs nothing.
    if (!baseline) return "—";
    char text[32];
    // A share of 0.012345 prints as 0.0123×; below 0.0001 the format changes to exponent notation.
    std::snprintf(text, sizeof text, "%.3g×", share(count, baseline));
    return text;
}

std::string thousands(uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // and i = 4, giving 1 234 567. Testing i first keeps a six-digit number from starting with
        // a space.
        if (i && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

}  // namespace

int print_report(const std::string& counts_path, const Places& places, int frames) {
    Counts counts("panel_bench");
    if (!counts.read(counts_path)) return 2;
    auto times = time_frames(places, frames);
    if (!times) {
        std::fprintf(stderr, "panel_bench: %s\n", times.error().text().c_str());
        return 2;
    }
    const std::string window = times->window;
    const std::string pixels = std::to_string(times->width) + " × " + std::to_string(times->height);
    // Looked up before the rows because their ratios divide by it. The yardstick row asks for it
    // again, so an absent baseline is listed twice among the missing keys.
    const uint64_t baseline = counts.at({kTable, kBaseline, ""});

    std::printf("### panelhost: instructions per step\n\n");
    std::printf(
        "Everything the process executes, host and libraries (Cairo, pixman, zlib, the C "
        "library) included. *÷ yardstick* divides by the yardstick, the window's background "
        "decoded with the host's bitmap reader and written with its PNG writer (%s pixels, "
        "%s instructions): a ratio that holds on any machine.\n\n",
        pixels.c_str(), thousands(baseline).c_str());
    print_header({"step", "instructions", "÷ yardstick"});
    // Returns the count so that the verdict on the redraw can use the number its row printed.
    auto row = [&](const std::string& what, const char* label, const std::string& column) {
        const uint64_t n = counts.at({kTable, label, column});
        print_row({what, thousands(n), ratio(n, baseline)});
        return n;
    };
    for (const char* name : kModules)
        row("module " + code(std::string(name) + ".gau") + " loaded for drawing", kLoad, name);
    row("airspeed indicator drawn at its own size, first drawing", kDialFirst, "");
    row("airspeed indicator drawn again, new needle value", kDialFrame, "");
    row("example panel loaded: panel.cfg, modules, backgrounds", kSceneLoad, "");
    row(window + " (" + pixels + ") first drawing", kWindowFirst, "");
    const uint64_t frame = row(window + " redrawn, new needle value", kWindowFrame, "");
    row(window + " redrawn, new needle value, PNG written", kWindowServedFrame, "");
    row("yardstick: " + window + " background decoded, PNG written", kBaseline, "");
    row(window + " redrawn, new needle value, with the overlay (varies between runs)",
        kWindowOverlayFrame, "");
    std::printf("\n");

    std::printf("### panelhost: a preview frame by the clock\n\n");
    std::printf(
        "The fastest of %d redraws, each with a new needle value, on this machine (of a few "
        "for the PNG steps):\n\n",
        times->frames);
    print_header({"step", "milliseconds", "share of a 60 Hz frame"});
    auto timed = [&](const std::string& what, double ms) {
        print_row({what, fixed(ms, 3), fixed(100 * ms / kDisplayFrameMs, 1) + " %"});
    };
    timed(window + " redrawn", times->redraw_ms);
    timed(window + " redrawn, PNG written", times->served_ms);
    timed("yardstick: background decoded, PNG written", times->baseline_ms);
    std::printf("\n");

    Verdicts verdicts;
    // The unrounded share is compared while the text shows three digits, so 0.05004 misses the
    // target although it prints as 0.05×.
    verdicts.check(share(frame, baseline) <= kFrameRatioTarget,
                   "a new needle value redraws " + window + " in " + ratio(frame, baseline) +
                       " the yardstick's instructions (target " + fixed(kFrameRatioTarget, 2) +
                       "×)");
    verdicts.check(times->redraw_ms <= kFrameShareTarget * kDisplayFrameMs,
                   "a new needle value redraws " + window + " in " + fixed(times->redraw_ms, 2) +
                       " ms on this machine, " +
                       fixed(100 * times->redraw_ms / kDisplayFrameMs, 1) +
                       " % of a 60 Hz frame (target " + fixed(100 * kFrameShareTarget, 0) + " %)");
    std::printf("\n");
    for (const std::string& key : counts.missing())
        std::fprintf(stderr, "panel_bench: %s: no count for %s\n", counts_path.c_str(),
                     key.c_str());
    // Missing counts outrank the verdicts, since a check made on a count of 0 says nothing about
    // the target.
    if (!counts.missing().empty()) return 2;
    return verdicts.all_met ? 0 : 1;
}

}  // namespace bench::panel
