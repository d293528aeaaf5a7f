// A gauge line of a window section:
//
//     gaugeNN=Module!Gauge, x, y[, w[, h[, parameters]]]
//
// and the older forms "Module.Gauge" and a bare "Module" (a module file
// holding a single gauge). x, y, w and h are whole numbers in the window's
// size_mm units; without w and h the gauge has its own bitmap's size, and
// with w alone its height follows its aspect. An empty w or h is as if it
// were not written ("24,80,221,,CP": the height follows the aspect, and CP
// is still the parameter string); with h alone the width follows the
// aspect, which the reader notes, since that is not documented.
//
// The parameter string is everything after the comma that ends h, to the
// end of the line, as the simulator hands it to the gauge: spaces after
// that comma are kept (they are part of the string), spaces at the end of
// the line are not (the INI reader drops them), further commas are part of
// it. A "//" comment after the parameter string stays in it, because
// whether the simulator cuts it off there is not documented; the reader
// warns and records where it starts. A "//" comment before the parameter
// string ends the line's fields, as after any other value.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "config/gauge_entry.h"
#include "config/value_fields.h"

namespace host::panel {

struct IniLine;
class FindingCollector;

// Module reference, x, y, w, h, then the parameter string.
inline constexpr std::size_t kGaugeFieldCount = 6;

// A gauge line's fields as the reader takes them: at most kGaugeFieldCount,
// the last the parameter string, commas and all. A "//" before the comma
// that starts the parameter string is a comment that ends the fields; one
// after it is part of the string.
struct GaugeFields {
    std::vector<Field> fields;
    bool comment_in_parameters = false;
};
GaugeFields split_gauge_fields(std::string_view line, const IniLine& ini);

// The entry of key gaugeNN (number NN) on line line_number, or nothing when
// the line is malformed (a finding says why: the simulator cannot place the
// gauge). line is the whole line as written, ini its split.
std::optional<GaugeEntry> read_gauge_line(std::string_view line, int line_number,
                                          const IniLine& ini, int number,
                                          FindingCollector& findings);

}  // namespace host::panel
