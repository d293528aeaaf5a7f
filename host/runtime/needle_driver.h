// Reads a needle as the host does before it draws it: store the simulator
// value in the needle's ValueSource, call its source_callback with the
// ValueSource's address, and take the reading it returns.
#pragma once

#include "core/result.h"
#include "records/gauge_records.h"
#include "runtime/module_call.h"

namespace host {

Result<double> read_needle(const ElementRecord& needle, double value,
                           StackSkew skew = kDefaultSkew);

}  // namespace host
