// How gauge_bench counts instructions. Callgrind runs the whole program with
// collection off (--collect-atstart=no); each measurement turns it on around
// one call only, then dumps the counts under a label that names the code to
// attribute them to:
//
//     <table>|<row>|<column>@<low>-<high>    the loaded module's addresses
//     <table>|<row>|<column>@all             everything collected (native code)
//
// callgrind_counts then splits each dump by instruction address, so the
// module's own instructions are counted exactly, apart from the host's
// thunk and services that ran in the same call. Outside callgrind the
// client requests do nothing and the calls simply run.
#pragma once

#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>
#include <utility>

#include "core/hex.h"
#include "core/result.h"
#include "image/pe_image.h"

namespace bench {

struct Key {
    std::string table;
    std::string row;
    std::string column;
    std::string text() const { return table + "|" + row + "|" + column; }
};

// Runs `call` (returning a Status) with collection on, and dumps the counts
// labelled for the code range. A failed call stops the benchmark.
template <class Call>
void measure(const Key& key, const std::string& range, Call&& call) {
    const std::string label = key.text() + "@" + range;
    CALLGRIND_TOGGLE_COLLECT;
    const host::Status status = std::forward<Call>(call)();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    if (!status) {
        std::fprintf(stderr, "gauge_bench: %s: %s\n", key.text().c_str(),
                     status.error().text().c_str());
        std::exit(2);
    }
}

inline std::string code_range(const host::LoadedModule& module) {
    return host::hex(module.base()) + "-" +
           host::hex(uint64_t(module.base()) + module.image_size());
}

inline const std::string kAllCode = "all";

}  // namespace bench
