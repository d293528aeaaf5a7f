// The rules a gauge module is checked against, each with the id that
// violations carry, whom it is for and a sentence that says what it asks.
// Most are what a host relies on to read, draw and click a module, and hold
// for every module; the others are conventions our own modules keep besides
// (no routines in a layout-800 header, zero reserved words, whole headers,
// an element list of one element, a MouseRect list on every gauge, the form
// and palettes of our bitmaps), which a module of another author need not
// keep, checked only when asked. This table is the one list of them: the
// checker, its documentation and the conformance tests all name rules by
// these ids.
#pragma once

#include <span>
#include <string_view>

namespace host::rule {

inline constexpr std::string_view exports = "exports";
inline constexpr std::string_view no_imports = "no-imports";
inline constexpr std::string_view version_resource = "version-resource";
inline constexpr std::string_view readable = "readable";
inline constexpr std::string_view linkage = "linkage";
inline constexpr std::string_view import_table = "import-table";
inline constexpr std::string_view gauge_names = "gauge-names";
inline constexpr std::string_view reserved_zero = "reserved-zero";
inline constexpr std::string_view header_size = "header-size";
inline constexpr std::string_view element_list = "element-list";
inline constexpr std::string_view host_fields = "host-fields";
inline constexpr std::string_view back_pointer = "back-pointer";
inline constexpr std::string_view first_element = "first-element";
inline constexpr std::string_view functions = "functions";
inline constexpr std::string_view list_end = "list-end";
inline constexpr std::string_view calibration = "calibration";
inline constexpr std::string_view rect_list = "rect-list";
inline constexpr std::string_view rect_nesting = "rect-nesting";
inline constexpr std::string_view rect_action = "rect-action";
inline constexpr std::string_view rect_fields = "rect-fields";
inline constexpr std::string_view help_id = "help-id";
inline constexpr std::string_view bitmap_present = "bitmap-present";
inline constexpr std::string_view bitmap_format = "bitmap-format";
inline constexpr std::string_view bitmap_form = "bitmap-form";
inline constexpr std::string_view transparency = "transparency";
inline constexpr std::string_view palette = "palette";

// The rules on a gauge's MouseRect list, which a layout-610 gauge hands
// over only when its install routine runs.
inline constexpr std::string_view kMouseRectRules[] = {rect_list, rect_nesting, rect_action,
                                                       rect_fields, help_id};

// Whom a rule is for.
enum class RuleSet {
    host,  // every module: what a host relies on to read, draw and click it
    own,   // our own modules: a convention they keep besides
};

struct Rule {
    std::string_view id;
    RuleSet set;
    std::string_view asks;
};

// Every rule, in the order the checker applies them.
std::span<const Rule> all_rules();
// The set of the rule `id`; a rule not in the table counts as the host's.
RuleSet set_of(std::string_view id);

}  // namespace host::rule
