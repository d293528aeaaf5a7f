#include "check/rules.h"

#include <array>

namespace host::rule {
namespace {

constexpr auto kRules = std::to_array<Rule>({
    {exports,
     "the library exports exactly two names, Linkage and ImportTable, both data in a writable "
     "section that holds no code"},
    {no_imports, "the import directory is empty: a gauge module needs no other library"},
    {version_resource,
     "version resource 1 is present and decodes, with a string table for each "
     "of its translations"},
    {readable,
     "every pointer the host follows from Linkage leads to a whole record inside the image, every "
     "list ends (Linkage gauges, element lists, MouseRect lists, failure lists) within what any "
     "gauge needs, no element tree leads back into itself, and every rect_kind is a known kind "
     "(a header layout, element kind or rect_kind the host does not know is read as far as it can "
     "be)"},
    {linkage, "Linkage carries module_id 0x13 and lists at least one gauge"},
    {import_table, "ImportTable has the service-table entry (entry_id 15) for the host to fill"},
    {gauge_names, "every gauge has a name, and no two gauges of a module share one"},
    {reserved_zero, "reserved words are zero, and a layout-800 header's seven routine slots null"},
    {host_fields,
     "fields the host or the gauge fills at run time start empty: ImportTable's table, "
     "parameters, user_data, image_record, host_xy, host_link, a value source's words and "
     "values, each calibration point's host_f64"},
    {back_pointer, "every element's gauge field points back at the header that owns it"},
    {first_element, "a gauge's element list starts with a static image, its background"},
    {functions,
     "every function field the host calls leads into a code section: module_init, "
     "module_deinit, the seven routines of a layout-610 header, service_callback, click_fn, "
     "source_callback"},
    {list_end, "a failure list ends with an all-zero entry"},
    {calibration,
     "a needle has at least two calibration points, none on its own position, running "
     "clockwise around that position by less than half a turn each and at most one turn in "
     "all, with values that only rise or only fall"},
    {rect_list,
     "a gauge has a MouseRect list: named by a layout-800 header, handed to the host by a "
     "layout-610 gauge's install routine"},
    {rect_nesting,
     "a MouseRect list opens with the whole-gauge parent (0, 0, 0, 0); every parent is closed "
     "again, every child stands inside an open parent, and the end entry follows the last "
     "close"},
    {rect_action,
     "only child rectangles act, and each child names either an event or a click function, "
     "never both and never neither"},
    {rect_fields,
     "a child shows cursor 5 and answers click flags 0x20000000; every other entry has cursor "
     "-1; close and end entries have a zero box and no help id; rect_data is 0"},
    {help_id, "a help id is 0 (no tooltip) or a tooltip number, 40960 (0xA000) or more"},
    {bitmap_present, "every element's resource_id names a bitmap resource of the module"},
    {bitmap_format,
     "every bitmap resource decodes as an uncompressed bottom-up DIB with a 40-byte header: "
     "8 bits with a full 256-entry palette, or 24 bits without one"},
    {transparency,
     "pure black (0, 0, 0) is the colour the host leaves undrawn: in an 8-bit bitmap it is "
     "palette entry 0 and no other entry, and an element whose bitmap holds pure black pixels, "
     "and every needle, sets the transparency flag (image_flags bit value 1)"},
});

}  // namespace

std::span<const Rule> all_rules() {
    return kRules;
}

}  // namespace host::rule
