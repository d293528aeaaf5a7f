// What the benchmark's reports share: the counts that callgrind_counts
// printed, read back by label, and Markdown table rows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "measure.h"

namespace bench {

class Counts {
  public:
    // `program` starts the messages: "gauge_bench".
    explicit Counts(std::string program) : program_(std::move(program)) {}
    // Reads callgrind_counts' lines; a line that is not one is reported.
    bool read(const std::string& path);
    // The count of one measurement; a missing one is remembered as an error.
    uint64_t at(const Key& key);
    const std::vector<std::string>& missing() const { return missing_; }

  private:
    std::string program_;
    std::map<std::string, uint64_t> counts_;
    std::vector<std::string> missing_;
};

struct Verdicts {
    bool all_met = true;
    void check(bool met, const std::string& what);
};

std::string fixed(double value, int decimals);
std::string code(const std::string& name);  // `name`
void print_row(const std::vector<std::string>& cells);
// The row, then the rule under it: the first column left-aligned, the
// others right-aligned.
void print_header(const std::vector<std::string>& cells);

}  // namespace bench
