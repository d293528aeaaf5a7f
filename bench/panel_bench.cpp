// panel_bench [--dist DIR] [--panel DIR] [--out DIR]
// panel_bench --report COUNTS [--frames N] [--dist DIR] [--panel DIR] [--out DIR]
//
// The first form runs each step of panelhost's work on a panel once (see
// panel_runs.h): under callgrind (run.sh) each leaves a dump of its own;
// outside it, a quick check that every step works. The second prints the
// Markdown tables from the counts callgrind_counts read from those dumps,
// and times N window redraws (default 200) by the clock. The modules come
// from DIR (default: dist/), the panel from the example panel, and the PNG
// files go to --out (default: the current folder).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "panel_cases.h"
#include "panel_report.h"
#include "panel_runs.h"

int main(int argc, char** argv) {
    bench::panel::Places places{
        GAUGE_DIST_DIR, std::string(GAUGE_SOURCE_DIR) + "/" + bench::panel::kPanelFolder, "."};
    std::string counts;
    int frames = 200;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--dist") == 0 && has_value) {
            places.dist = argv[++i];
        } else if (std::strcmp(argv[i], "--panel") == 0 && has_value) {
            places.panel = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && has_value) {
            places.out = argv[++i];
        } else if (std::strcmp(argv[i], "--report") == 0 && has_value) {
            counts = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && has_value &&
                   (frames = std::atoi(argv[i + 1])) > 0) {
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: panel_bench [--report COUNTS [--frames N]] [--dist DIR] "
                         "[--panel DIR] [--out DIR]\n");
            return 2;
        }
    }
    if (!counts.empty()) return bench::panel::print_report(counts, places, frames);
    bench::panel::run_measured(places);
    return 0;
}
