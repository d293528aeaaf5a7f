/*
 * Runs one routine of a layout-610 gauge's header and returns its result. The header's layout,
 * whether its module may be run, and the routine's address are checked before the call, and each
 * error carries the routine's name and the header's address.
 */
#include "runtime/classic_driver.h"

#include <string>
#include <vector>

#include "image/loaded_images.h"

namespace host {

Result<uint32_t> ClassicGauge::call(layout::ClassicRoutine routine, uint32_t word) {
    const std::string where =
        "GaugeHeader \"" + header_.gauge_name + "\" " + std::string(layout::routine_name(routine));
    if (header_.header_version != layout::header::version_610)
        return Error::at(
            where, header_.address,
            "the header has layout " + std::to_string(header_.header_version) + ", not 610");
    if (auto s = refuse_if_read_only(header_.address); !s)
        return Error::at(where, header_.address, s.error().message);
    // Fetched only once the layout is known to be 610; a null address is refused rather than
    // called.
    uint32_t function = header_.routine(routine);
    if (function == 0) return Error::at(where, header_.address, "the routine is null");
    std::vector<uint32_t> arguments;
    if (layout::routine_takes_word(routine)) arguments.push_back(word);
    auto result = call_word(function, arguments, skew_);
    if (!result)
        return Error::at(where, header_.address, result.error().message).caused_by(result.error());
    return result;
}

}  // namespace host
