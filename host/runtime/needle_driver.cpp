/*
 * Checks that an element can be read as a needle, then stores the value and calls source_callback,
 * naming the element's address in any error.
 */
#include "runtime/needle_driver.h"

#include <cstring>
#include <string>

#include "core/address.h"
#include "core/hex.h"
#include "image/loaded_images.h"

namespace host {

Result<double> read_needle(const ElementRecord& needle, double value, StackSkew skew) {
    const std::string where = "NeedleElement " + address_text(needle.address);
    if (!needle.is_needle()) return Error::at(where, needle.address, "the element is not a needle");
    // Comes before the memcpy below, so a module mapped for reading only is refused before
    // anything is written to it.
    if (auto s = refuse_if_read_only(needle.address); !s)
        return Error::at(where, needle.address, s.error().message);
    if (needle.source_callback == 0)
        return Error::at(where, needle.address, "source_callback is null");
    uint32_t source = needle.address + layout::needle::source;
    // The value stays in the ValueSource after the call; it is not put back.
    std::memcpy(pointer_to<void>(source + layout::value_source::value), &value, sizeof value);
    const uint32_t arguments[] = {source};
    auto reading = call_f64(needle.source_callback, arguments, skew);
    if (!reading)
        return Error::at(where, needle.address, "source_callback: " + reading.error().message, " ")
            .caused_by(reading.error());
    return reading;
}

}  // namespace host
