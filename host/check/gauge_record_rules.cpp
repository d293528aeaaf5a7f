// A gauge header and its element tree.
#include <algorithm>
#include <cmath>
#include <span>

#include "check/rule_steps.h"
#include "check/rules.h"
#include "core/address.h"
#include "core/number_text.h"
#include "records/calibration.h"
#include "records/unread_parts.h"

namespace host {
namespace {

namespace hd = layout::header;
namespace el = layout::element;

// Reports every nonzero word of the record layout's reserved ranges, one
// violation per word.
void require_zero_words(const std::vector<uint8_t>& bytes, uint32_t address,
                        std::span<const layout::ReservedBytes> ranges, const std::string& gauge,
                        const std::string& record, Findings& findings) {
    // Ranges are byte offsets within the record, with `to` exclusive; `address` is where the
    // record is loaded, so `address + at` is the loaded address of the word.
    for (layout::ReservedBytes range : ranges) {
        // A word is read only when all four of its bytes lie within both the range and the bytes
        // held. With 10 bytes held and a range from 4 to 16, the word at 4 is judged, and the loop
        // stops at 8 because 12 is past 10. That is what lets a header cut short by another record
        // go through here without reading past its vector.
        for (uint32_t at = range.from; at + 4 <= range.to && at + 4 <= bytes.size(); at += 4) {
            // The word is put together low byte first, so 10 02 00 00 gives 0x210, whatever the
            // alignment of the buffer. Each byte is widened to uint32_t before the shift, since a
            // byte of 0x80 or more moved up by 24 would not fit a signed int.
            const uint32_t word = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                                  uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
            if (word != 0)
                findings.add(gauge, record, address + at, rule::reserved_zero,
                             "reserved word at byte " + std::to_string(at) + " is " +
                                 findings.word(address + at, word) + ", not 0");
        }
    }
}

// Tests where a function pointer leads. `function` is the pointer's value and `field_address` is
// where it is stored; the violation is placed at the field, since the target may lie outside the
// module altogether.
void require_code(uint32_t function, bool may_be_null, std::string_view field,
                  const std::string& gauge, const std::string& record, uint32_t field_address,
                  Findings& findings) {
    // Null passes only where the caller allows it, as for service_callback. For a field that must
    // be set, null goes on to the section test like any other value.
    if (function == 0 && may_be_null) return;
    // Only the section's executable flag is asked about, so an address in the middle of a function
    // passes too.
    if (!is_code_address(findings.module(), function))
        findings.add(gauge, record, field_address, rule::functions,
                     std::string(field) + " " + findings.word(field_address, function) +
                         " does not lead into a code section");
}

// A word of the module that the host fills, which may hold a pointer: told
// as the file holds it.
void require_zero(uint32_t value, std::string_view field, const std::string& gauge,
                  const std::string& record, uint32_t field_address, Findings& findings) {
    if (value != 0)
        findings.add(gauge, record, field_address, rule::host_fields,
                     std::string(field) + " is " + findings.word(field_address, value) +
                         ", not 0: the host fills it at run time");
}

// The same demand as require_zero for a double, whose value is told as a number since it holds no
// pointer to translate.
void require_zero_f64(double value, std::string_view field, const std::string& gauge,
                      const std::string& record, uint32_t field_address, Findings& findings) {
    // Negative zero compares equal to 0 although its sign bit is set, so the sign is tested as
    // well. A NaN is unequal to 0 and is reported by the first half.
    if (value != 0 || std::signbit(value))
        findings.add(gauge, record, field_address, rule::host_fields,
                     std::string(field) + " is " + number_text(value) +
                         ", not 0: the host fills it at run time");
}

// A header that ends before its layout does, where another record begins:
// the host reads its fields all the same.
void check_header_size(const GaugeHeaderRecord& h, Findings& findings) {
    // An unknown layout has no size to be measured against, and an empty `ends_at` means that no
    // other record cut the header short.
    if (!h.known_layout() || h.ends_at.empty()) return;
    // Whatever is not layout 800 is taken as 610 here, which holds only because unknown layouts
    // have returned above. The violation is placed at the first byte after the header: one loaded
    // at 0x1000 with 0x40 bytes is reported at 0x1040.
    const uint32_t whole = h.is_layout_800() ? hd::size_800 : hd::size_610;
    findings.add(h.gauge_name, "GaugeHeader", h.address + uint32_t(h.bytes.size()),
                 rule::header_size,
                 "the header ends after " + std::to_string(h.bytes.size()) + " bytes, where " +
                     h.ends_at + " begins; a layout-" + std::to_string(h.header_version) +
                     " header is " + std::to_string(whole) + " bytes");
}

// The host reads element_list's first entry only; our lists end after it.
void check_element_list_end(const GaugeHeaderRecord& h, Findings& findings) {
    // An empty list is reported by check_header under the first_element rule, so it is not
    // reported a second time here.
    if (h.elements.empty()) return;
    // Entries are four-byte pointers, so entry 1 lies four bytes into the list.
    // `element_list_next` has three states: absent when that entry could not be read, which is
    // reported at the header's own field; 0 for a proper end; and anything else, reported at the
    // entry itself.
    const uint32_t second = h.element_list + 4;
    if (!h.element_list_next)
        findings.add(h.gauge_name, "GaugeHeader", h.address + hd::element_list, rule::element_list,
                     "element_list has no null after its first entry within the image");
    else if (*h.element_list_next != 0)
        findings.add(h.gauge_name, "GaugeHeader", second, rule::element_list,
                     "element_list entry 1 is " + findings.word(second, *h.element_list_next) +
                         ", not the null that ends a list of one element (the host reads only "
                         "the first entry)");
}

// Applies the rules that depend on the layout first, then those on the element list and the
// header's size, which are called for every layout. An unknown layout gets only the common
// reserved ranges from the first part, as its other offsets have no known meaning.
void check_header(const GaugeHeaderRecord& h, Findings& findings) {
    const std::string& g = h.gauge_name;
    if (h.is_layout_800()) {
        // The index into `routines` doubles as the ClassicRoutine value, so the order of that
        // array and of the enumeration must stay the same; the offset and the name in the message
        // both come from it.
        for (size_t r = 0; r < h.routines.size(); ++r) {
            const auto routine = layout::ClassicRoutine(r);
            const uint32_t field = h.address + layout::routine_offset(routine);
            if (h.routines[r] != 0)
                findings.add(g, "GaugeHeader", field, rule::reserved_zero,
                             std::string(layout::routine_name(routine)) + " is " +
                                 findings.word(field, h.routines[r]) +
                                 "; a layout-800 header has no routines");
        }
        // The reserved bytes come in two sets, those both layouts share and those of this layout
        // alone, so both calls are needed to cover the header.
        require_zero_words(h.bytes, h.address, hd::reserved_common, g, "GaugeHeader", findings);
        require_zero_words(h.bytes, h.address, hd::reserved_800, g, "GaugeHeader", findings);
        require_zero(h.user_data, "user_data", g, "GaugeHeader", h.address + hd::user_data,
                     findings);
        require_zero(h.parameters, "parameters", g, "GaugeHeader", h.address + hd::parameters,
                     findings);
        // A layout-800 header may leave its callback null, unlike the routines of a layout-610
        // header below.
        require_code(h.service_callback, true, "service_callback", g, "GaugeHeader",
                     h.address + hd::service_callback, findings);
    } else if (h.is_layout_610()) {
        require_zero_words(h.bytes, h.address, hd::reserved_common, g, "GaugeHeader", findings);
        require_zero_words(h.bytes, h.address, hd::reserved_610, g, "GaugeHeader", findings);
        for (size_t r = 0; r < h.routines.size(); ++r) {
            const auto routine = layout::ClassicRoutine(r);
            // All the routines of a layout-610 header must be set: null is not let through, and
            // each bad one is reported at its own field.
            require_code(h.routines[r], false, layout::routine_name(routine), g, "GaugeHeader",
                         h.address + layout::routine_offset(routine), findings);
        }
    } else {
        // A layout the host does not know: only the shared bytes are read
        // (check_module says what is skipped).
        require_zero_words(h.bytes, h.address, hd::reserved_common, g, "GaugeHeader", findings);
    }
    // The empty test comes first so that elements[0] is not touched on an empty list. Only a
    // needle is refused; an element of a kind that could not be read passes here and is noted by
    // check_element.
    if (h.elements.empty() || h.elements[0].is_needle())
        findings.add(g, "GaugeHeader", h.address + hd::element_list, rule::first_element,
                     h.elements.empty() ? "the element list is empty"
                                        : "the first element is a needle, not a background image");
    check_header_size(h, findings);
    check_element_list_end(h, findings);
}

// Looks at the entry just after the failure bindings that were read, the one that ends the list.
void check_failures(const ElementRecord& e, const std::string& g, const std::string& record,
                    Findings& findings) {
    // A null pointer means the element has no failure list, so there is no end entry to look at.
    if (e.failures == 0) return;
    // The end entry follows the last binding directly: with three bindings it is the fourth entry,
    // three entry sizes into the list, and the record is named failures[3].
    const uint32_t end =
        e.failures + uint32_t(e.failure_bindings.size()) * layout::failure_binding::size;
    // The bindings in the record leave out the end entry, so its action is read from the loaded
    // image by address.
    const uint32_t action = read_word(end + layout::failure_binding::action);
    if (action != 0)
        findings.add(g, record + ".failures[" + std::to_string(e.failure_bindings.size()) + "]",
                     end, rule::list_end,
                     "the failure list's end entry has action " + std::to_string(action) +
                         "; the entry that ends a list is all zero");
}

// Judges a needle's table in one pass over neighbouring points: each must lie clockwise of the one
// before it as seen from the needle's position, and the values must keep to one sense. The total
// turn can be judged only after the last point.
void check_calibration(const ElementRecord& e, const std::string& g, const std::string& record,
                       Findings& findings) {
    const auto& points = e.calibration_points;
    auto point_name = [&](size_t i) { return record + ".calibration[" + std::to_string(i) + "]"; };
    // One point has no neighbour to be compared with, so the walk is not started and the other
    // rules on the points are not applied either.
    if (points.size() < 2) {
        findings.add(g, record, e.address + layout::needle::calibration_count, rule::calibration,
                     "the needle has " + std::to_string(points.size()) +
                         " calibration points; it needs at least two");
        return;
    }
    // Sum of the clockwise steps accepted so far, in degrees.
    double turned = 0;
    double previous = 0;
    bool out_of_order = false;
    int rising = 0;  // +1 rising, -1 falling, 0 not yet known
    // A value that is no finite number has no rise or fall to judge.
    const bool finite_values = std::all_of(points.begin(), points.end(),
                                           [](const auto& p) { return std::isfinite(p.value); });
    for (size_t i = 0; i < points.size(); ++i) {
        const CalibrationPointRecord& p = points[i];
        // Done before the tests that can end the walk, so the host's field is checked in each
        // point reached, including the one that stops it.
        require_zero_f64(p.host_f64, "host_f64", g, point_name(i),
                         p.address + layout::calibration_point::host_f64, findings);
        // Does not end the walk: the point's direction can still be judged. The rise or fall is
        // left out for the whole table, through `finite_values`.
        if (!std::isfinite(p.value))
            findings.add(g, point_name(i), p.address + layout::calibration_point::value,
                         rule::calibration,
                         "value " + number_text(p.value) +
                             " is not a finite number: no reading of the needle can be placed");
        // Without a direction, neither the step to this point nor the one from it can be measured,
        // so the check of the table ends here, total turn included.
        if (Point{p.x, p.y} == e.position) {
            findings.add(g, point_name(i), p.address, rule::calibration,
                         "point (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                             ") is the needle's own position, so it gives no direction");
            return;
        }
        const double direction = direction_to(e.position, {p.x, p.y});
        if (i > 0) {
            // Adding 360 before the remainder keeps a step across the zero direction positive:
            // from 350 to 10 gives 20. Going back from 10 to 350 gives 340, which counts as the
            // wrong way round. A step of 0 gives no order, and one of exactly 180 could be either
            // way, so both are refused below.
            const double step = std::fmod(direction - previous + 360.0, 360.0);
            // A step the wrong way round is reported once, and then the
            // total turn is not judged, since the order is already wrong.
            if (step == 0 || step >= 180.0) {
                findings.add(g, point_name(i), p.address, rule::calibration,
                             "point (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                 ") does not lie clockwise of the point before it, seen from (" +
                                 std::to_string(e.position.x) + ", " +
                                 std::to_string(e.position.y) + "): the points run clockwise");
                out_of_order = true;
            } else {
                turned += step;
            }
            // Compared with the point just before, not with the first. For 0, 10, 5, 8 only the 5
            // is reported, since 8 rises again from 5.
            const double rise = p.value - points[i - 1].value;
            // An equal value has sense 0 and is reported even on the first step, before a sense is
            // known; the message then speaks of the table's order.
            const int sense = rise > 0 ? 1 : rise < 0 ? -1 : 0;
            if (finite_values && (sense == 0 || (rising != 0 && sense != rising)))
                findings.add(g, point_name(i), p.address + layout::calibration_point::value,
                             rule::calibration,
                             "value " + number_text(p.value) + " breaks the table's " +
                                 (rising > 0   ? "rise"
                                  : rising < 0 ? "fall"
                                               : "order") +
                                 ": values only rise or only fall along the table");
            // The first step that is not level settles the sense for the rest of the table, and
            // later breaks do not change it.
            if (rising == 0) rising = sense;
        }
        // Moved on even after a step the wrong way, so that one misplaced point does not spoil the
        // measure of all those after it.
        previous = direction;
    }
    // Exactly one turn is allowed, as when four steps of 90 bring the last point back to the first
    // direction. The small allowance keeps rounding in the sum from being taken for more.
    constexpr double kFullTurn = 360.0 + 1e-9;
    // Each step may be good and the table still overlap itself: steps of 170, 170 and 30 make 370.
    // It is a fault of the table as a whole, so it is placed at the table's address and not at a
    // point.
    if (turned > kFullTurn && !out_of_order)
        findings.add(g, record, e.calibration, rule::calibration,
                     "the calibration points turn " + std::to_string(turned) +
                         " degrees, more than one full turn");
}

// Checks what every element shares first, then what its kind adds, and last its failure list,
// which any kind may have.
void check_element(const GaugeHeaderRecord& h, const ElementRecord& e, const std::string& record,
                   Findings& findings) {
    const std::string& g = h.gauge_name;
    // Both sides are loaded addresses and can be compared directly; only the message turns them
    // into the module's own.
    if (e.gauge != h.address)
        findings.add(g, record, e.address + el::gauge, rule::back_pointer,
                     "gauge is " + findings.word(e.address + el::gauge, e.gauge) +
                         ", not its own GaugeHeader " + findings.where(h.address));
    require_zero_words(e.bytes, e.address, el::reserved, g, record, findings);
    // The coordinates are cast to the unsigned word that require_zero takes; a negative one stays
    // nonzero, -1 becoming 0xFFFFFFFF.
    require_zero(uint32_t(e.host_xy.x), "host_xy.x", g, record, e.address + el::host_xy, findings);
    require_zero(uint32_t(e.host_xy.y), "host_xy.y", g, record, e.address + el::host_xy + 4,
                 findings);
    require_zero(e.host_link, "host_link", g, record, e.address + el::host_link, findings);
    if (e.is_needle()) {
        namespace nd = layout::needle;
        namespace vs = layout::value_source;
        require_zero_words(e.bytes, e.address, nd::reserved, g, record, findings);
        // The value source has an address of its own, and the offsets below count from there and
        // not from the element. Its violations still carry the element's record name.
        const uint32_t source = e.source.address;
        require_zero(e.source.host_word_a, "source.host_word_a", g, record,
                     source + vs::host_word_a, findings);
        require_zero(e.source.host_word_b, "source.host_word_b", g, record,
                     source + vs::host_word_b, findings);
        require_zero_f64(e.source.value, "source.value", g, record, source + vs::value, findings);
        require_zero_f64(e.source.host_value, "source.host_value", g, record,
                         source + vs::host_value, findings);
        require_code(e.source_callback, false, "source_callback", g, record,
                     e.address + nd::source_callback, findings);
        check_calibration(e, g, record, findings);
    } else if (e.is_static_image()) {
        // Everything from `reserved_from` to the end of the bytes held must be zero. The range
        // ends at the vector's size, so an element with fewer bytes gives an empty range.
        const layout::ReservedBytes rest[] = {
            {layout::static_image::reserved_from, uint32_t(e.bytes.size())}};
        require_zero_words(e.bytes, e.address, rest, g, record, findings);
        require_zero(e.image_record, "image_record", g, record,
                     e.address + layout::static_image::image_record, findings);
    } else {
        // The shared fields above have been checked already; this notes only the rules that need
        // the layout of the kind.
        findings.skip(g, record, e.address,
                      {rule::reserved_zero, rule::host_fields, rule::functions, rule::calibration,
                       rule::bitmap_present, rule::transparency},
                      unread_part(e) + ", so nothing of the kind's own is checked");
    }
    check_failures(e, g, record, findings);
}

}  // namespace

void check_gauge_records(const GaugeHeaderRecord& header, Findings& findings) {
    check_header(header, findings);
    for_each_element(header.elements, "", [&](const ElementRecord& e, const std::string& record) {
        check_element(header, e, record, findings);
    });
}

}  // namespace host
