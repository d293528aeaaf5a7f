/*
 * Chains opening, reading and lookup, and stops at the first step that fails.
 */
#include "named_gauge.h"

#include "module_input.h"
#include "records/gauge_lookup.h"

namespace panelhost {

host::Result<NamedGauge> open_named_gauge(const std::string& file, const std::string& gauge,
                                          host::LoadOptions options) {
    auto module = open_module(file, options);
    if (!module) return module.error();
    auto records = read_records(*module);
    if (!records) return records.error();
    auto header = host::find_gauge(*records, file, gauge);
    if (!header) return header.error();
    // Turns the pointer into records->gauges into a position, which still fits once the records
    // have moved into the result.
    const size_t index = size_t(*header - records->gauges.data());
    return NamedGauge{std::move(*module), std::move(*records), index};
}

}  // namespace panelhost
