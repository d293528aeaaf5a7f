// Runs every measured call of the benchmark once, against the modules in
// `dist`, each wrapped as measure.h describes. Clicks are checked against
// the literal reference on the way: both must send the same events.
#pragma once

#include <string>

namespace bench {

void run_scenarios(const std::string& dist);

}  // namespace bench
