// How far the record reader goes. Every count and pointer it follows comes
// from the module's data, which may be damaged or crafted, so each walk has
// a limit far above what any gauge needs; a walk that reaches one is an
// error naming the record, never a walk that goes on for as long as the
// image is long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hex.h"
#include "image/image_memory.h"

namespace host::limits {

inline constexpr size_t kListEntries = 4096;     // a null-ended pointer list
inline constexpr size_t kMouseRects = 4096;      // a MouseRect list, its end entry included
inline constexpr size_t kImportEntries = 64;     // ImportTable, its end entry included
inline constexpr size_t kFailureBindings = 256;  // a failure list, before its end
inline constexpr uint32_t kCalibrationPoints = 4096;
// Elements chain their children, one level per element in some gauges.
inline constexpr int kTreeDepth = 64;
inline constexpr uint64_t kNameBytes = 1024;  // a gauge's name, its NUL included
// All the records one reading reaches. Records may be shared (one failure
// list by many elements, one MouseRect list by many headers, one element
// list by many gauges), and each sharer is read in full, so a module could
// make one reading read the same records over and over.
inline constexpr size_t kRecords = size_t(1) << 17;

}  // namespace host::limits

namespace host {

// What one reading may still read; each record read takes one.
class RecordBudget {
  public:
    explicit RecordBudget(size_t records = limits::kRecords) : left_(records) {}

    // Takes one record, or fails naming the record it was about to read.
    Status take(const ImageMemory& memory, uint32_t address, std::string_view what) {
        if (left_ > 0) {
            --left_;
            return {};
        }
        return memory.error_at(what, address,
                               std::string(what) + ": the records reach more than " +
                                   std::to_string(limits::kRecords) +
                                   " records in all; the module's records lead round and round");
    }

  private:
    size_t left_;
};

}  // namespace host
