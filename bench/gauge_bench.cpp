// gauge_bench [--dist DIR]
// gauge_bench --report COUNTS [--dist DIR]
//
// The first form runs every measured call once against the built modules
// in DIR (default: the repository's dist/); under callgrind (see run.sh)
// each call leaves a dump of its own, and outside callgrind it is a quick
// check that every call works and that the module's clicks send what the
// literal reference sends. The second prints the Markdown tables from the
// counts that callgrind_counts read from those dumps.
#include <cstdio>
#include <cstring>
#include <string>

#include "report_tables.h"
#include "run_scenarios.h"

int main(int argc, char** argv) {
    std::string dist = GAUGE_DIST_DIR;
    std::string counts;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--dist") == 0 && has_value) {
            dist = argv[++i];
        } else if (std::strcmp(argv[i], "--report") == 0 && has_value) {
            counts = argv[++i];
        } else {
            std::fprintf(stderr, "usage: gauge_bench [--report COUNTS] [--dist DIR]\n");
            return 2;
        }
    }
    if (!counts.empty()) return bench::print_report(counts, dist);
    bench::run_scenarios(dist);
    return 0;
}
