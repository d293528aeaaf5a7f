// The outcome of reading a file: a value, or why the file could not be read
// at all ("bad input": the tool's exit status 2). A file that can be read
// but holds mistakes is not an error: those are findings beside the value.
#pragma once

#include "core/result.h"

namespace host::panel {

template <class T>
using ReadResult = Result<T>;

}  // namespace host::panel
