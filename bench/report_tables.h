// Turns callgrind_counts' output into the benchmark's Markdown tables:
// instructions per call of each entry point, clicks by string length beside
// the literal reference, each target met or missed, and each module's size
// against its code, records and resources.
#pragma once

#include <string>

namespace bench {

// 0 when every measurement was there and every target met, 1 when a target
// was missed, 2 when the counts or a module could not be read.
int print_report(const std::string& counts_path, const std::string& dist);

}  // namespace bench
