/*
 * Holds the table of rules as data and answers two questions about it: what the rules are, and
 * whom a given rule is for. The table is built at compile time and never changes, so the span
 * handed out and the texts in it stay valid for the whole run. No checking happens here; a row
 * only ties an id to its set and its sentence, and the checks themselves refer to the rule by the
 * id constant.
 */
#include "check/rules.h"

#include <algorithm>
#include <array>

namespace host::rule {
namespace {

// Short names for the rows below. Inside this unnamed namespace a plain `host` therefore means the
// rule set and not the enclosing namespace.
constexpr RuleSet host = RuleSet::host;
constexpr RuleSet own = RuleSet::own;

// One row for each id constant of check/rules.h, in the order all_rules promises. The length is
// deduced, so a new rule needs its constant and its row but no count. A constant without a row
// would go unnoticed by the compiler, and set_of would take it for a host rule. Long sentences are
// joined from neighbouring literals with nothing put between them, so each piece but the last must
// end in its own space.
constexpr auto kRules = std::to_array<Rule>({
    {exports, host,
     "the library exports exactly two names, Linkage and ImportTable, both data in a writable "
     "section that holds no code"},
    {no_imports, host, "the import directory is empty: a gauge module needs no other library"},
    {version_resource, host,
     "version resource 1 is present and decodes, with a string table for each "
     "of its translations"},
    {readable, host,
     "every pointer the host follows from Linkage leads to a whole record inside the image "
     "(of element_list, its first entry, where the gauge's element tree starts), every list "
     "the host reads ends (Linkage gauges, child element lists, MouseRect lists, failure "
     "lists) within what any gauge needs, no element tree leads back into itself, and every "
     "rect_kind is a known kind (a header layout, element kind or rect_kind the host does not "
     "know is read as far as it can be)"},
    {linkage, host, "Linkage carries module_id 0x13 and lists at least one gauge"},
    {import_table, host,
     "ImportTable has the service-table entry (entry_id 15) for the host to fill"},
    {gauge_names, host, "every gauge has a name, and no two gauges of a module share one"},
    {reserved_zero, own,
     "reserved words are zero, and a layout-800 header's seven routine slots null"},
    {header_size, own,
     "a header is whole before the next record of the module begins: 88 bytes in layout 610, "
     "304 in layout 800"},
    {host_fields, host,
     "fields the host or the gauge fills at run time start empty: ImportTable's table, "
     "parameters, user_data, image_record, host_xy, host_link, a value source's words and "
     "values, each calibration point's host_f64"},
    {back_pointer, host, "every element's gauge field points back at the header that owns it"},
    {first_element, host,
     "a gauge's element tree, at the first entry of its element_list, starts with a static "
     "image, its background"},
    {element_list, own,
     "a gauge's element_list holds its one element and then the null that ends the list"},
    {functions, host,
     "every function field the host calls leads into a code section: module_init, "
     "module_deinit, the seven routines of a layout-610 header, service_callback, click_fn, "
     "source_callback"},
    {list_end, host, "a failure list ends with an all-zero entry"},
    {calibration, host,
     "a needle has at least two calibration points, none on its own position, running "
     "clockwise around that position by less than half a turn each and at most one turn in "
     "all, with values that only rise or only fall"},
    {rect_list, own,
     "a gauge has a MouseRect list: named by a layout-800 header, handed to the host by a "
     "layout-610 gauge's install routine (a gauge without one shows no tooltip and takes no "
     "click)"},
    {rect_nesting, host,
     "a MouseRect list opens with the whole-gauge parent (0, 0, 0, 0); every parent is closed "
     "again, every child stands inside an open parent, and the end entry follows the last "
     "close"},
    {rect_action, host,
     "only child rectangles act, and each child names either an event or a click function, "
     "never both and never neither"},
    {rect_fields, host,
     "a child shows cursor 5 and answers click flags 0x20000000; every other entry has cursor "
     "-1; close and end entries have a zero box and no help id; rect_data is 0"},
    {help_id, host, "a help id is 0 (no tooltip) or a tooltip number, 40960 (0xA000) or more"},
    {bitmap_present, host, "every element's resource_id names a bitmap resource of the module"},
    {bitmap_format, host,
     "every bitmap resource decodes as a DIB the host draws: uncompressed, with 1, 4 or 8 "
     "bits a pixel and a palette, or 16, 24 or 32 bits (one the host here cannot read is "
     "noted, not held against the module)"},
    {bitmap_form, own,
     "every bitmap resource is an uncompressed bottom-up DIB with a 40-byte header: 8 bits "
     "with a full 256-entry palette, or 24 bits without one"},
    {transparency, host,
     "an element whose bitmap holds pure black (0, 0, 0) pixels, and every needle, sets the "
     "transparency flag (image_flags bit value 1): only then does the host leave pure black "
     "undrawn"},
    {palette, own,
     "of the palette entries a bitmap's pixels use, pure black is entry 0 and no other, so "
     "that the colour the host leaves undrawn has one entry"},
});

}  // namespace

// A view of the table itself, not a copy; the array converts to a span of its full length.
std::span<const Rule> all_rules() {
    return kRules;
}

// Searches the table from the top for an exact match, case included. "palette" gives own, while a
// misspelt "palettes" matches no row and gives host, so an unknown id counts as a rule for every
// module rather than as an optional convention.
RuleSet set_of(std::string_view id) {
    auto found =
        std::find_if(kRules.begin(), kRules.end(), [id](const Rule& r) { return r.id == id; });
    return found == kRules.end() ? RuleSet::host : found->set;
}

}  // namespace host::rule
