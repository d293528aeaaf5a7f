#include "runtime/needle_driver.h"

#include <cstring>
#include <string>

#include "core/hex.h"

namespace host {

Result<double> read_needle(const ElementRecord& needle, double value, StackSkew skew) {
    std::string where = "NeedleElement " + hex(needle.address);
    if (!needle.is_needle()) return Error{where + ": the element is not a needle"};
    if (needle.source_callback == 0) return Error{where + ": source_callback is null"};
    uint32_t source = needle.address + layout::needle::source;
    std::memcpy(reinterpret_cast<void*>(uintptr_t(source + layout::value_source::value)), &value,
                sizeof value);
    const uint32_t arguments[] = {source};
    auto reading = call_f64(needle.source_callback, arguments, skew);
    if (!reading) return Error{where + " source_callback: " + reading.error()};
    return reading;
}

}  // namespace host
