// Walking a null-terminated pointer list within the image, as the record
// readers share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hex.h"
#include "image/image_memory.h"
#include "records/record_limits.h"

namespace host {

// The pointers of the list at `address` before its null; `held_at` is the
// word that points at the list, if a field does (the list of Linkage is
// part of its record). A list that runs to the end of the image, or past
// limits::kListEntries, without a null is an error; so is a pointer whose
// record of `entry_size` bytes does not lie inside the image. Each entry
// takes one record of the budget.
Result<std::vector<uint32_t>> read_pointer_list(const ImageMemory& memory, uint32_t address,
                                                std::optional<uint32_t> held_at,
                                                std::string_view what, uint32_t entry_size,
                                                RecordBudget& budget);

}  // namespace host
