// panelhost check: clean on the built modules; on copies with one fault
// each, exactly the one violation that names it; and status 2 with a
// message that names the file for what cannot be checked at all.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "check/rules.h"
#include "core/address.h"
#include "module_copies.h"
#include "records/record_layout.h"
#include "run_tool.h"
#include "runtime/installed_mouse_rects.h"

namespace {

using tool_tests::ModuleOnDisk;
using tool_tests::run_panelhost;
using tool_tests::ScratchFolder;
namespace layout = host::layout;

// Our modules keep our own conventions besides what a host relies on.
// Every file checked is said to be, clean ones too, with a summary of
// several.
TEST(PanelhostCheck, TheBuiltModulesAreClean) {
    const std::string toggles = tool_tests::dist_file("Sarvek_Instr.gau");
    const std::string oil = tool_tests::dist_file("Tavelin_Oil.gau");
    const std::string airspeed = tool_tests::dist_file("Tavelin_Airspeed_MPH.gau");
    auto run = run_panelhost({"check", "--own-conventions", toggles, oil, airspeed});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The whole text is compared, not searched, so an extra note or a changed order fails too. The
    // lines come in the order of the arguments, and the summary follows because more than one file
    // was given.
    EXPECT_EQ(run.out, toggles + ": ok, 24 gauges, version 1.0.0.0\n" + oil +
                           ": ok, 1 gauge, version 1.0.0.1\n" + airspeed +
                           ": ok, 1 gauge, version 1.0.0.1\n3 files: 3 ok\n");
    EXPECT_EQ(run.err, "");
    auto json = run_panelhost({"check", "--own-conventions", "--json", oil});
    EXPECT_EQ(json.status, 0);
    // A clean module yields an empty array rather than empty output, so a script can always parse
    // what it gets.
    EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
}

// A stray file among the modules, as a wildcard picks it up: the modules
// are still checked and said to be, the stray file is said not to be a
// gauge module in plain words before the loader's detail, and the worst
// status is the command's.
TEST(PanelhostCheck, AFileThatIsNoModuleAmongModules) {
    ScratchFolder folder;
    // These are 7 bytes, the "7 bytes" and "size 0x7" of the message below, and fewer than the
    // 0x40 bytes of a DOS header, so reading stops at the first structure.
    const std::string notes =
        folder.write("Notes.gau", tool_tests::Bytes{'n', 'o', 't', 'e', 's', '\r', '\n'});
    const std::string toggles = tool_tests::dist_file("Sarvek_Instr.gau");
    const std::string oil = tool_tests::dist_file("Tavelin_Oil.gau");
    const std::string airspeed = tool_tests::dist_file("Tavelin_Airspeed_MPH.gau");
    auto run = run_panelhost({"check", notes, toggles, oil, airspeed});
    // One file that cannot be checked gives 2 although three others are ok. Its message goes to
    // the error output alone, so the report below holds only the checked modules and the count.
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_EQ(run.err, "panelhost check: " + notes +
                           ": not a gauge module: too short to be a Windows program file (7 "
                           "bytes); DOS header (offset 0x0, size 0x40) extends past end of file "
                           "(size 0x7)\n");
    EXPECT_EQ(run.out, toggles + ": ok, 24 gauges, version 1.0.0.0\n" + oil +
                           ": ok, 1 gauge, version 1.0.0.1\n" + airspeed +
                           ": ok, 1 gauge, version 1.0.0.1\n4 files: 3 ok, 1 not checked\n");
}

// The resource directory entry of a bitmap id: the id, then the offset of
// its language directory with the high bit set.
size_t bitmap_directory_entry(const ModuleOnDisk& m, uint32_t id) {
    for (const host::Section& s : m.image.sections()) {
        if (s.name != ".rsrc") continue;
        // A directory entry is two little-endian words, so byte 7 is the top byte of the second
        // word and its 0x80 is the bit that marks a subdirectory. The bound keeps both words
        // inside the section. The first match wins, so the id must not equal a resource type
        // number, which stands higher in the same tree: asking for 2 could find the entry of the
        // bitmap type itself.
        for (size_t at = s.raw_offset; at + 8 <= s.raw_offset + s.raw_size; at += 4)
            if (tool_tests::word_in(m.bytes, at) == id && (m.bytes[at + 7] & 0x80)) return at;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so something must
    // still be returned.
    ADD_FAILURE() << "no directory entry for bitmap " << id;
    return 0;
}

// Adds an export name "Extra" for the first exported address: a new name
// table and ordinal table in the slack of the export section, which is
// made long enough in memory to hold them.
void add_export_name(ModuleOnDisk& m) {
    // Works on the file's bytes throughout. The parsed image only tells where things lie, and each
    // address taken from the file is relative to the image base, so it is turned into a file
    // offset by subtracting the section's virtual address and adding its raw offset.
    tool_tests::Bytes& b = m.bytes;
    const uint32_t pe = tool_tests::word_in(b, 0x3C);
    // The section headers follow the 4-byte signature, the 20-byte file header and the optional
    // header, whose size is the half word at pe + 20. Each section header is 40 bytes long, which
    // gives the 40 * i used below.
    const uint32_t sections = pe + 24 + uint32_t(b[pe + 20] | b[pe + 21] << 8);
    const host::DataDirectory dir = m.image.headers().directories[host::kExportDirectory];
    for (size_t i = 0; i < m.image.sections().size(); ++i) {
        const host::Section& s = m.image.sections()[i];
        // Only the section that holds the export directory is changed. Its index i must stay in
        // step with the section headers in the file, as it also picks the header to patch.
        if (dir.rva < s.virtual_address || dir.rva >= s.virtual_address + s.virtual_size) continue;
        const uint32_t slack = 0x80;
        // The section's own data must end at or before 0x80, or the new tables would overwrite it.
        // ASSERT_LE returns from this function alone, so the caller still goes on to build its
        // expected line, with the test already failed.
        ASSERT_LE(s.virtual_size, slack);
        // VirtualSize grows to the raw size so that the addresses written below fall inside the
        // section. With the old size, at most 0x80, they would lie past its end.
        tool_tests::put_word(b, sections + 40 * i + 8, s.raw_size);  // VirtualSize
        // The same place in two forms: file_at is where bytes are written, rva is what the tables
        // must hold. From there the name table takes bytes 0x00 to 0x0B, the ordinals 0x10 to 0x15
        // and the string 0x20 to 0x25, so none of them overlap.
        const uint32_t file_at = s.raw_offset + slack, rva = s.virtual_address + slack;
        const uint32_t directory = s.raw_offset + (dir.rva - s.virtual_address);
        const uint32_t old_names = tool_tests::word_in(b, directory + 32);
        for (uint32_t n = 0; n < 2; ++n)  // the two names there were
            tool_tests::put_word(
                b, file_at + 4 * n,
                tool_tests::word_in(b, s.raw_offset + old_names - s.virtual_address + 4 * n));
        tool_tests::put_word(b, file_at + 8, rva + 0x20);  // "Extra"
        const uint32_t old_ordinals = tool_tests::word_in(b, directory + 36);
        // Ordinals are 2 bytes each and are copied in the same order as the names, because entry n
        // of one table belongs to entry n of the other.
        for (uint32_t n = 0; n < 2; ++n) {
            b[file_at + 0x10 + 2 * n] = b[s.raw_offset + old_ordinals - s.virtual_address + 2 * n];
            b[file_at + 0x11 + 2 * n] =
                b[s.raw_offset + old_ordinals - s.virtual_address + 2 * n + 1];
        }
        // An ordinal here is an index into the table of exported addresses. Index 0 gives the new
        // name an address that is exported already, so that table and its count need no change.
        b[file_at + 0x14] = b[file_at + 0x15] = 0;  // ordinal 0
        // Six bytes take the closing null along with the five letters.
        std::memcpy(&b[file_at + 0x20], "Extra", 6);
        // The directory is switched over last, after the old entries were read through its old
        // pointers. The count and both pointers belong together: a count of 3 with the old tables
        // would read past their two entries.
        tool_tests::put_word(b, directory + 24, 3);           // NumberOfNames
        tool_tests::put_word(b, directory + 32, rva);         // AddressOfNames
        tool_tests::put_word(b, directory + 36, rva + 0x10);  // AddressOfNameOrdinals
        return;
    }
    ADD_FAILURE() << "no export section";
}

// One row of the table: a module, a single change to it, and the finding that change must cause.
// The change has to break one rule and no other, since the test expects exactly one violation.
struct Damage {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // Used twice: as the module to load and as the file name of the damaged copy.
    const char* module;
    // Breaks one rule of the copy and returns the line check must print
    // after the file's name.
    std::function<std::string(ModuleOnDisk&)> apply;
    // A convention of our own modules: said only with --own-conventions.
    bool own = false;
};

// Pointers written into a copy go through preferred_address, because the file stores addresses for
// the preferred base while the records hold addresses in the loaded image. The expected lines
// print addresses with m.printed, and most read them from the records rather than fix them here,
// so they follow the module when it is rebuilt.
const Damage kDamages[] = {
    {"NonzeroReservedWord", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.gauge("GPS_Toggle");
         m.patch_word(h.address + 100, 1);
         return "GPS_Toggle: GaugeHeader @" + m.printed(h.address + 100) +
                ": error: reserved word at byte 100 is 0x1, not 0 [reserved-zero]";
     },
     true},
    {"RoutineInALayout800Header", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.gauge("GPS_Toggle");
         // The value lies inside the image range 0x10000000..0x10012000 that another row shows for
         // this module, so the complaint is that a routine is set at all, not that it points
         // astray.
         const uint32_t on_draw = h.address + layout::routine_offset(layout::ClassicRoutine::draw);
         m.patch_word(on_draw, 0x10001000);
         return "GPS_Toggle: GaugeHeader @" + m.printed(on_draw) +
                ": error: on_draw is 0x10001000; a layout-800 header has no routines "
                "[reserved-zero]";
     },
     true},
    {"BrokenBackPointer", "Tavelin_Oil.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.records.gauges.at(0);
         // Child 1 of element 0, which the report writes as [0.1]. Its pointer is sent to the
         // linkage record, a readable place in the same image, so the pointer is wrong only in
         // whose record it names.
         const auto& needle = h.elements.at(0).children.at(1);
         m.patch_word(needle.address + layout::element::gauge,
                      m.image.preferred_address(m.records.linkage.address));
         return "Tavelin_Oil.gau: NeedleElement[0.1] @" +
                m.printed(needle.address + layout::element::gauge) + ": error: gauge is " +
                m.printed(m.records.linkage.address) + ", not its own GaugeHeader " +
                m.printed(h.address) + " [back-pointer]";
     }},
    // The host reads the first entry alone; our lists end after it.
    {"ElementListWithoutEnd", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.gauge("GPS_Toggle");
         // Entries are 4 bytes, so + 4 is entry 1, where the null belongs. Entry 0 stays intact
         // and the gauge still reads as before, which is why this is only a convention of our own.
         m.patch_word(h.element_list + 4, 0x75626544);
         return "GPS_Toggle: GaugeHeader @" + m.printed(h.element_list + 4) +
                ": error: element_list entry 1 is 0x75626544, not the null that ends a list of "
                "one element (the host reads only the first entry) [element-list]";
     },
     true},
    {"FirstElementOutsideTheImage", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.gauge("GPS_Toggle");
         // The address is near the top of 32 bits on purpose: 0xfffffff0 plus the size 0x3c wraps
         // round to 0x2c, so a range check that simply added the two in 32 bits would compare a
         // small number.
         m.patch_word(h.element_list, 0xFFFFFFF0);
         return "GPS_Toggle: GaugeHeader \"GPS_Toggle\" " + m.printed(h.address) +
                " field element_list entry 0 @" + m.printed(h.element_list) +
                ": error: 0xfffffff0 (size 0x3c) lies outside the image "
                "0x10000000..0x10012000 [readable]";
     }},
    {"MissingBitmapResource", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         // The resource is renamed rather than removed: its directory entry now says 151, while
         // the gauge's element still asks for 150. The helper returns a file offset, so the word
         // goes straight into the bytes and not through patch_word, which takes an address.
         tool_tests::put_word(m.bytes, bitmap_directory_entry(m, 150), 151);
         const auto& e = m.gauge("Fuel_Zoom").elements.at(0);
         return "Fuel_Zoom: StaticImageElement[0] @" +
                m.printed(e.address + layout::element::resource_id) +
                ": error: resource_id 150 names no bitmap resource of the module "
                "[bitmap-present]";
     }},
    {"ExtraExportName", "Tavelin_Airspeed_MPH.gau",
     [](ModuleOnDisk& m) {
         add_export_name(m);
         return std::string(
             "Exports: error: exports \"Extra\"; a gauge module exports only "
             "Linkage and ImportTable [exports]");
     }},
    {"ParentLeftOpenInTheInstalledList", "Tavelin_Oil.gau",
     [](ModuleOnDisk& m) {
         auto rects = host::installed_mouse_rects(m.image, m.records.gauges.at(0));
         // EXPECT and not ASSERT, here and in the other rows: ASSERT returns without a value,
         // which a function that returns a string cannot do.
         EXPECT_TRUE(rects);
         const uint32_t outer_close = rects->at(5).address;
         // Entry 5 closes the outer parent. Turned into the end of the list, it leaves that parent
         // open, hence the count of 1, and whatever follows it is no longer part of the list.
         m.patch_word(outer_close + layout::mouse_rect::rect_kind, layout::mouse_rect::kind_end);
         return "Tavelin_Oil.gau: MouseRect[5] @" + m.printed(outer_close) +
                ": error: the list ends with 1 parent rectangle still open [rect-nesting]";
     }},
    {"CalibrationPointsOutOfClockwiseOrder", "Tavelin_Airspeed_MPH.gau",
     [](ModuleOnDisk& m) {
         const auto& needle = m.records.gauges.at(0).elements.at(0).children.at(0);
         const auto& p2 = needle.calibration_points.at(2);
         const auto& p3 = needle.calibration_points.at(3);
         // The x and y of points 2 and 3 change places, while the value of each entry stays where
         // it was, so only the direction round the dial is broken. No temporary is needed because
         // p2 and p3 hold what was read at loading, not the patched bytes. Entry 3 therefore ends
         // up with the old place of point 2, the (298, 120) of the message.
         m.patch_word(p2.address, uint32_t(p3.x));
         m.patch_word(p2.address + 4, uint32_t(p3.y));
         m.patch_word(p3.address, uint32_t(p2.x));
         m.patch_word(p3.address + 4, uint32_t(p2.y));
         return "Tavelin_Airspeed_MPH.gau: NeedleElement[0.0].calibration[3] @" +
                m.printed(p3.address) +
                ": error: point (298, 120) does not lie clockwise of the point before it, seen "
                "from (151, 151): the points run clockwise [calibration]";
     }},
    // A damaged table: no reading can be placed, and no order judged.
    {"CalibrationValueNotANumber", "Tavelin_Oil.gau",
     [](ModuleOnDisk& m) {
         const auto& needle = m.records.gauges.at(0).elements.at(0).children.at(1);
         const uint32_t value =
             needle.calibration_points.at(0).address + layout::calibration_point::value;
         m.patch_word(value, 0);
         // The value is an 8-byte double stored low word first. A high word of 0x7ff80000 has all
         // exponent bits set and the top fraction bit too, which is a quiet NaN whatever the sign;
         // the low word is cleared so that nothing of the old number stays.
         m.patch_word(value + 4, 0x7ff80000);
         return "Tavelin_Oil.gau: NeedleElement[0.1].calibration[0] @" + m.printed(value) +
                ": error: value nan is not a finite number: no reading of the needle can be "
                "placed [calibration]";
     }},
    {"ParametersFilledInTheModule", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.gauge("Compass_Toggle");
         m.patch_word(h.address + layout::header::parameters, 7);
         return "Compass_Toggle: GaugeHeader @" +
                m.printed(h.address + layout::header::parameters) +
                ": error: parameters is 0x7, not 0: the host fills it at run time [host-fields]";
     }},
    {"ServiceCallbackIntoData", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& h = m.gauge("Radios_Toggle");
         // The callback is pointed at the gauge's own header: an address inside the image, so it
         // is the kind of section that is wrong and not the range.
         m.patch_word(h.address + layout::header::service_callback,
                      m.image.preferred_address(h.address));
         return "Radios_Toggle: GaugeHeader @" +
                m.printed(h.address + layout::header::service_callback) +
                ": error: service_callback " + m.printed(h.address) +
                " does not lead into a code section [functions]";
     }},
    {"ChildWithEventAndClickFunction", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& child = m.gauge("Show_Yoke").mouse_rects.at(1);
         // The rectangle keeps its click_fn, which the message prints, and gains an event beside
         // it. Either one alone would be accepted.
         m.patch_word(child.address + layout::mouse_rect::event_id, 66432);
         return "Show_Yoke: MouseRect[1] @" +
                m.printed(child.address + layout::mouse_rect::event_id) +
                ": error: a child rectangle names both event 66432 and click_fn " +
                m.printed(child.click_fn) + "; it names one [rect-action]";
     }},
    {"RectOfAKindTheHostDoesNotKnow", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& child = m.gauge("GPS_Toggle").mouse_rects.at(1);
         // An unknown kind is left out of the nesting count, so the parents around it still
         // balance and no rect-nesting violation joins this one.
         m.patch_word(child.address + layout::mouse_rect::rect_kind, 4);
         return "GPS_Toggle: MouseRect[1] @" + m.printed(child.address) +
                ": error: rect_kind 4 is no kind this host knows: the entry is neither "
                "hit-tested nor counted in the nesting [readable]";
     }},
    {"ChildWithoutTheHandCursor", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         const auto& child = m.gauge("ATC_Toggle").mouse_rects.at(1);
         // The field is signed: the word 0xffffffff is read back and printed as -1.
         m.patch_word(child.address + layout::mouse_rect::cursor, uint32_t(-1));
         return "ATC_Toggle: MouseRect[1] @" +
                m.printed(child.address + layout::mouse_rect::cursor) +
                ": error: a child rectangle has cursor -1, not 5 [rect-fields]";
     }},
    {"HelpIdBelowTheTooltipNumbers", "Tavelin_Airspeed_MPH.gau",
     [](ModuleOnDisk& m) {
         auto rects = host::installed_mouse_rects(m.image, m.records.gauges.at(0));
         EXPECT_TRUE(rects);
         m.patch_word(rects->at(0).address + layout::mouse_rect::help_id, 513);
         return "Tavelin_Airspeed_MPH.gau: MouseRect[0] @" +
                m.printed(rects->at(0).address + layout::mouse_rect::help_id) +
                ": error: help id 513 is below 40960, so the host shows no tooltip [help-id]";
     }},
    {"FailureListEndEntryNotZero", "Tavelin_Oil.gau",
     [](ModuleOnDisk& m) {
         const auto& needle = m.records.gauges.at(0).elements.at(0).children.at(1);
         // One binding's size past the start of the list is entry 1, so the list holds a single
         // binding and this is the entry that ends it. One nonzero field is enough to break the
         // rule that it be all zero.
         const uint32_t end = needle.failures + layout::failure_binding::size;
         m.patch_word(end + layout::failure_binding::action, 2);
         return "Tavelin_Oil.gau: NeedleElement[0.1].failures[1] @" + m.printed(end) +
                ": error: the failure list's end entry has action 2; the entry that ends a "
                "list is all zero [list-end]";
     }},
    {"NeedleWithoutTransparency", "Tavelin_Oil.gau",
     [](ModuleOnDisk& m) {
         const auto& needle = m.records.gauges.at(0).elements.at(0).children.at(0);
         m.patch_word(needle.address + layout::element::image_flags, 2);
         return "Tavelin_Oil.gau: NeedleElement[0.0] @" +
                m.printed(needle.address + layout::element::image_flags) +
                ": error: a needle without the transparency flag draws its whole bitmap over "
                "the dial [transparency]";
     }},
    {"BitmapOfNoCompression", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         auto bytes = m.image.find_resource(host::kResourceBitmap, 60);
         EXPECT_TRUE(bytes);
         // A bitmap resource has no file header and starts at its BITMAPINFOHEADER, so the field
         // offsets in these rows count from here: height at 8, compression at 16, the palette at
         // 40.
         const uint32_t bitmap = host::address_of(bytes->data());
         m.patch_word(bitmap + 16, 9);  // biCompression
         return "Bitmap 60 @" + m.printed(bitmap) +
                ": error: does not decode: bitmap compression 9 is no compression of a bitmap "
                "(0, uncompressed) [bitmap-format]";
     }},
    {"TopDownBitmap", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         auto bytes = m.image.find_resource(host::kResourceBitmap, 60);
         EXPECT_TRUE(bytes);
         const uint32_t bitmap = host::address_of(bytes->data());
         // A negative height means that rows are stored from the top down. The bitmap is 19 rows
         // high, so -19 keeps the amount of pixel data the same and changes only the order.
         m.patch_word(bitmap + 8, uint32_t(-19));  // biHeight
         return "Bitmap 60 @" + m.printed(bitmap) +
                ": error: rows are stored top-down, not bottom-up [bitmap-form]";
     },
     true},
    // Pixels that use a second pure black entry: the palette of our art
    // keeps pure black at entry 0 alone.
    {"SecondPureBlackEntryInUse", "Sarvek_Instr.gau",
     [](ModuleOnDisk& m) {
         auto bytes = m.image.find_resource(host::kResourceBitmap, 60);
         EXPECT_TRUE(bytes);
         const uint32_t bitmap = host::address_of(bytes->data());
         // 40 bytes of header and 256 palette entries of 4 bytes put the pixels at byte 1064. Rows
         // are stored bottom-up, so the first byte there is the left pixel of the lowest row, y =
         // 18 of 19.
         const uint32_t first_row = bitmap + 40 + 256 * 4;
         // Pixel (0, 18), pure black at entry 0, now drawn through entry 255.
         EXPECT_EQ(host::read_word(first_row) & 0xFF, 0u);
         // One pixel is one byte. patch_word would write four and change the three pixels beside
         // it.
         m.bytes.at(m.offset(first_row)) = 255;
         // Both changes are needed for the finding, which is about a black entry that pixels use:
         // the pixel above makes entry 255 used, and this makes it black.
         m.patch_word(bitmap + 40 + 255 * 4, 0);
         return "Bitmap 60 @" + m.printed(bitmap) +
                ": error: palette entry 255, which pixels use, is pure black too; pure black is "
                "entry 0 alone, the colour left undrawn [palette]";
     },
     true},
};

class DamagedCopy : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCopy, CheckNamesTheOneFault) {
    ModuleOnDisk module = ModuleOnDisk::load(GetParam().module);
    // This must come before the copy is written, because apply changes module.bytes as well as
    // returning the expected line.
    const std::string expected = GetParam().apply(module);
    ScratchFolder folder;
    const std::string copy = folder.write(GetParam().module, module.bytes);
    auto run = run_panelhost({"check", "--own-conventions", copy});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string verdict = copy + ": 1 violation, " +
                                std::to_string(module.records.linkage.gauges.size()) +
                                (module.records.linkage.gauges.size() == 1 ? " gauge" : " gauges");
    // rfind from position 0 tests that the report starts with this text. The finding followed
    // directly by a verdict of 1 violation shows that nothing else was reported; the rest of the
    // verdict line is left open. With one of our conventions broken in a module of 24 gauges, the
    // verdict begins "1 violation, 24 gauges, ".
    ASSERT_EQ(run.out.rfind(copy + ": " + expected + "\n" + verdict + ", ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    // A host relies on what every module must keep; our conventions, only
    // our own modules keep.
    auto plain = run_panelhost({"check", copy});
    // Without --own-conventions, a broken convention of our own must leave the file ok, and a rule
    // of the host's must give the very same report as before. A row with the wrong own flag
    // therefore fails here.
    EXPECT_EQ(plain.status, GetParam().own ? 0 : 1) << plain.err;
    if (GetParam().own)
        EXPECT_EQ(plain.out.rfind(copy + ": ok, ", 0), 0u) << plain.out;
    else
        EXPECT_EQ(plain.out, run.out);
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, DamagedCopy, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A bitmap compressed as Windows draws it and panelhost does not read: a
// note of check, "not drawn" in list with the reason, never "missing".
TEST(PanelhostCheck, ABitmapOfAFormNotReadHereIsNamedNotMissing) {
    ModuleOnDisk module = ModuleOnDisk::load("Sarvek_Instr.gau");
    auto bytes = module.image.find_resource(host::kResourceBitmap, 60);
    ASSERT_TRUE(bytes);
    const uint32_t bitmap = host::address_of(bytes->data());
    // 1 is a real compression of Windows bitmaps, unlike the 9 of the table above, so it must lead
    // to a note and not to an error.
    module.patch_word(bitmap + 16, 1);  // biCompression: 8-bit run lengths
    ScratchFolder folder;
    const std::string copy = folder.write("Sarvek_Instr.gau", module.bytes);
    const std::string reason =
        "bitmap compression 1 (run-length encoded, 8 bits) is not supported here (0, "
        "uncompressed)";
    auto checked = run_panelhost({"check", "--own-conventions", copy});
    // A note does not count as a violation: the status stays 0 and the file still ends as ok. The
    // note names each rule that could not be judged, so the ok is not taken to cover them.
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, copy + ": Bitmap 60 @" + module.printed(bitmap) +
                               ": note: not checked: bitmap-format, bitmap-form, transparency, "
                               "palette: " +
                               reason + "\n" + copy + ": ok, 24 gauges, version 1.0.0.0\n");
    auto listed = run_panelhost({"list", copy});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // The spaces are part of what is checked: they are the columns of the list, so a change of
    // column width has to be made here too.
    EXPECT_NE(listed.out.find("\n  ATC_Toggle              800     fixed event    60 (not drawn)"),
              std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("\n  ATC_Toggle: bitmap 60 is not drawn: " + reason + "\n"),
              std::string::npos)
        << listed.out;
}

TEST(PanelhostCheck, JsonCarriesEveryPartOfAViolation) {
    ModuleOnDisk module = ModuleOnDisk::load("Sarvek_Instr.gau");
    const auto& h = module.gauge("GPS_Toggle");
    module.patch_word(h.address + 100, 1);
    ScratchFolder folder;
    const std::string copy = folder.write("Sarvek_Instr.gau", module.bytes);
    auto run = run_panelhost({"check", "--own-conventions", "--json", copy});
    EXPECT_EQ(run.status, 1);
    const nlohmann::json v = nlohmann::json::parse(run.out).at(0);
    EXPECT_EQ(v["file"], copy);
    EXPECT_EQ(v["gauge"], "GPS_Toggle");
    EXPECT_EQ(v["record"], "GaugeHeader");
    // The address reported is the one for the preferred base, not where the module happened to be
    // loaded, so it is the same on each run. file_offset is the place of that same word in the
    // file.
    EXPECT_EQ(v["address"], module.image.preferred_address(h.address + 100));
    EXPECT_EQ(v["file_offset"], module.offset(h.address + 100));
    EXPECT_EQ(v["rule"], "reserved-zero");
    EXPECT_EQ(v["severity"], "error");
}

// Files no command can use, made once for the whole table.
class BadInput : public testing::TestWithParam<std::vector<std::string>> {
  public:
    static void SetUpTestSuite() {
        // googletest calls this once before the first test of the suite, so the damaged modules
        // are built a single time and shared. The tests only read them; the folder is deleted
        // after the last one.
        folder = new ScratchFolder;
        ModuleOnDisk oil = ModuleOnDisk::load("Tavelin_Oil.gau");
        folder->write(
            "truncated.gau",
            tool_tests::Bytes(oil.bytes.begin(), oil.bytes.begin() + long(oil.bytes.size() / 2)));
        // xor eax, eax; ret 12: the entry point reports failure.
        const size_t entry = oil.offset(oil.image.entry_point());
        tool_tests::Bytes refusing = oil.bytes;
        // Returning 0 from a DLL's entry point refuses the load. ret 12 also takes its three
        // 4-byte arguments off the stack, as the calling convention of DllMain demands; a plain
        // ret would leave the caller's stack 12 bytes off.
        const uint8_t refuse[] = {0x31, 0xC0, 0xC2, 0x0C, 0x00};
        std::copy(std::begin(refuse), std::end(refuse), refusing.begin() + long(entry));
        folder->write("refusing.gau", refusing);
        // Linkage's first gauge lies outside the image: no gauge can be
        // told from another, so the module cannot be used at all.
        ModuleOnDisk toggles = ModuleOnDisk::load("Sarvek_Instr.gau");
        // Compare the row of kDamages that puts the same address into one gauge's element list:
        // there the other gauges can still be read and the result is a violation with status 1,
        // while here the command ends with 2.
        toggles.patch_word(toggles.records.linkage.address + host::layout::linkage::gauges,
                           0xFFFFFFF0);
        folder->write("unlinked.gau", toggles.bytes);
    }
    static void TearDownTestSuite() { delete folder; }

    // Arguments with @name standing for a file of the scratch folder.
    static std::vector<std::string> arguments(const std::vector<std::string>& row) {
        std::vector<std::string> out;
        // The last string of a row is the expected message, so the loop stops before it. The @
        // names are resolved only now because the table is built before main, when the scratch
        // folder does not exist yet.
        for (size_t i = 0; i + 1 < row.size(); ++i)
            out.push_back(row[i][0] == '@' ? folder->file(row[i].substr(1)) : row[i]);
        return out;
    }
    static ScratchFolder* folder;
};
// Null until SetUpTestSuite runs, so arguments() may be called only from within a test and not
// while the tests are being registered.
ScratchFolder* BadInput::folder = nullptr;

// Each row: the command line, then what the error must say.
const std::vector<std::string> kBadInputs[] = {
    {"list", "/no/such/file.gau", "panelhost list: /no/such/file.gau: cannot open the file"},
    {"check", "/no/such/file.gau", "panelhost check: /no/such/file.gau: cannot open the file"},
    {"inspect", PANELHOST_BINARY,
     ": not a gauge module: not a Windows program file; not a PE image: no MZ signature"},
    {"explain", "/tmp", "GPS_Toggle",
     "panelhost explain: /tmp: is a folder of XML gauges, which panelhost lists but does not "
     "run"},
    {"list", "@truncated.gau", "extends past end of file"},
    {"check", "@truncated.gau", "extends past end of file"},
    {"inspect", "@refusing.gau",
     "refusing.gau: the library refuses to load: its entry point returned 0"},
    {"check", "@refusing.gau", "the library refuses to load"},
    {"list", "@unlinked.gau", "unlinked.gau: cannot read the gauge records: ModuleLinkage 0x1000"},
    {"inspect", "@unlinked.gau", "cannot read the gauge records"},
    {"inspect", tool_tests::dist_file("Sarvek_Instr.gau"), "GPS_Toggel",
     "Sarvek_Instr.gau: no gauge named \"GPS_Toggel\"; did you mean \"GPS_Toggle\"?"},
    {"inspect", tool_tests::dist_file("Tavelin_Oil.gau"), "Airspeed",
     "Tavelin_Oil.gau: no gauge named \"Airspeed\"; the module holds Tavelin_Oil.gau"},
    {"check", tool_tests::dist_file("Tavelin_Oil.gau"), "/no/such/file.gau",
     "/no/such/file.gau: cannot open the file"},
};

TEST_P(BadInput, ExitsTwoAndSaysWhatIsWrongWithWhichFile) {
    auto run = run_panelhost(arguments(GetParam()));
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.err.find(GetParam().back()), std::string::npos) << run.err;
    // The C++ runtime typically writes "terminate called" when an exception goes uncaught, so its
    // absence shows that the failure was reported by the tool itself.
    EXPECT_EQ(run.err.find("terminate"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, BadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

}  // namespace

namespace {

// Every rule once, our own conventions after the host's, below the line
// that says they are ours.
TEST(PanelhostCheck, RulesListsEveryRuleOnce) {
    auto run = run_panelhost({"check", "--rules"});
    EXPECT_EQ(run.status, 0);
    // The added line break lets the first rule be found in the same way as the others, by a search
    // for an id at the start of a line.
    const std::string text = "\n" + run.out;
    const size_t own = text.find("\nWith --own-conventions, also the conventions");
    // This has to stop the test: with own at npos no position could be greater, and the comparison
    // in the loop would mean nothing.
    ASSERT_NE(own, std::string::npos) << run.out;
    for (const host::rule::Rule& r : host::rule::all_rules()) {
        // The colon matters as much as the line break: without it a search for bitmap-form would
        // also stop at bitmap-format.
        const size_t at = text.find("\n" + std::string(r.id) + ": ");
        EXPECT_NE(at, std::string::npos) << r.id;
        // Position stands for membership: a rule printed below the heading must belong to our own
        // set, and one printed above it must not, so a rule listed in the wrong part fails by its
        // id.
        EXPECT_EQ(at > own, r.set == host::rule::RuleSet::own) << r.id;
    }
}

}  // namespace
