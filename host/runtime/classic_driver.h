// Drives a layout-610 gauge through the seven routines in its header, as
// the simulator does over a gauge's life: query, install, initialize,
// update, generate, draw, kill. Each call returns the routine's result.
#pragma once

#include <cstdint>

#include "core/result.h"
#include "records/gauge_records.h"
#include "runtime/module_call.h"

namespace host {

class ClassicGauge {
  public:
    explicit ClassicGauge(const GaugeHeaderRecord& header, StackSkew skew = kDefaultSkew)
        : header_(header), skew_(skew) {}

    Result<uint32_t> query() { return call(layout::ClassicRoutine::query, 0); }
    Result<uint32_t> install(uint32_t word) { return call(layout::ClassicRoutine::install, word); }
    Result<uint32_t> initialize() { return call(layout::ClassicRoutine::initialize, 0); }
    Result<uint32_t> update() { return call(layout::ClassicRoutine::update, 0); }
    Result<uint32_t> generate(uint32_t word) {
        return call(layout::ClassicRoutine::generate, word);
    }
    Result<uint32_t> draw() { return call(layout::ClassicRoutine::draw, 0); }
    Result<uint32_t> kill() { return call(layout::ClassicRoutine::kill, 0); }

    // Any routine; `word` is passed only to the two that take one.
    Result<uint32_t> call(layout::ClassicRoutine routine, uint32_t word);

  private:
    GaugeHeaderRecord header_;
    StackSkew skew_;
};

}  // namespace host
