// Helpers the record readers share: naming a record in messages and walking
// a null-terminated pointer list within the image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/hex.h"
#include "image/image_memory.h"
#include "records/record_limits.h"

namespace host {

// "GaugeHeader 0x10003000", the way messages name a record.
inline std::string record_at(std::string_view record, uint32_t address) {
    return std::string(record) + " " + hex(address);
}

// "GaugeHeader 0x10003000 field element_list"
inline std::string field_of(std::string_view record, uint32_t address, std::string_view field) {
    return record_at(record, address) + " field " + std::string(field);
}

// The pointers of the list at `address` before its null. A list that runs
// to the end of the image, or past limits::kListEntries, without a null is
// an error; so is a pointer whose record of `entry_size` bytes does not lie
// inside the image. Each entry takes one record of the budget.
Result<std::vector<uint32_t>> read_pointer_list(const ImageMemory& memory, uint32_t address,
                                                std::string_view what, uint32_t entry_size,
                                                RecordBudget& budget);

}  // namespace host
