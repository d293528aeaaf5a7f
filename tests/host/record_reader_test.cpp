// The record reader on a hand-built image: one gauge of each layout, read
// field by field, then damaged one pointer or word at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "core/hex.h"
#include "records/gauge_records.h"
#include "records/unread_parts.h"

namespace host {
namespace {

// A small image in host memory, filled word by word at byte offsets.
class ImageBuilder {
  public:
    // The damage cases count back from this end as kEnd. The last built record ends at 0x670, so
    // the space beyond it is free for their extra records.
    static constexpr uint32_t kSize = 0x4000;

    // The vector starts out zeroed and build_gauges relies on it: a field that is not written
    // reads as 0, so null pointers and the end entries of lists need no line of their own. The
    // size is in bytes and should be a multiple of 4, since a remainder is dropped.
    explicit ImageBuilder(uint32_t size = kSize) : words_(size / 4) {}

    // Turns an offset into the address the reader sees. The offset is not checked, so a damage
    // case can ask for kEnd - 2, where only half a pointer fits.
    uint32_t at(uint32_t offset) const { return base() + offset; }
    // The image's addresses are those of the host memory that holds it, narrowed to the 32 bits of
    // a record's pointer field. They can differ between runs, so the tests build expected
    // addresses with at() and match messages in parts.
    uint32_t base() const { return uint32_t(reinterpret_cast<uintptr_t>(words_.data())); }
    ImageRange range() const { return {base(), uint32_t(words_.size() * 4), "built.gau"}; }

    // Copying bytes means the offset need not be aligned. None of these writers checks bounds: the
    // caller keeps the offset plus the size within the image.
    void word(uint32_t offset, uint32_t value) { std::memcpy(bytes() + offset, &value, 4); }
    void f64(uint32_t offset, double value) { std::memcpy(bytes() + offset, &value, 8); }
    void text(uint32_t offset, const char* s) { std::memcpy(bytes() + offset, s, strlen(s) + 1); }
    // Stores an absolute address within this builder's own buffer. A copy of the builder would
    // still point into the original, so an image has to be built and read in the same object.
    void pointer(uint32_t offset, uint32_t target) { word(offset, at(target)); }

  private:
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(words_.data()); }
    std::vector<uint32_t> words_;
};

// Where the records of the built image lie.
enum : uint32_t {
    // The offsets leave room for the whole record at each: the 88 bytes of the layout-610 header
    // run from 0x80 to 0xD8, the 224 bytes of the needle from 0x180 to 0x260. A record that is
    // moved or enlarged must not run into the next one, and a list that ends in zeros needs them
    // left free behind it.
    kLinkage = 0x000,
    kImportTable = 0x040,
    kName610 = 0x060,
    kName800 = 0x070,
    kHeader610 = 0x080,
    kElementList = 0x100,
    kBackground = 0x110,
    kChildList = 0x170,
    kNeedle = 0x180,
    kFailures = 0x280,
    kCalibration = 0x2A0,
    kHeader800 = 0x400,
    kElementList800 = 0x540,
    kButton = 0x550,
    kMouseRects = 0x5C0,
    kChain = 0x800,  // free space for a damaged image's extra elements
};

// Marker values, far enough apart that a field read from the wrong offset shows up in a
// comparison. The tests only compare them and never call them.
constexpr uint32_t kRoutine = 0x11110000;
constexpr uint32_t kSourceCallback = 0x22220000;
constexpr uint32_t kServiceCallback = 0x33330000;
constexpr uint32_t kClickFn = 0x44440000;

// Lays out one gauge of layout 610 and one of layout 800 under the same linkage. It must run on a
// fresh image and before any damage, because it would write over damaged fields and does not clear
// the zeros it counts on.
void build_gauges(ImageBuilder& b) {
    b.word(kLinkage + 0, 0x13);
    b.word(kLinkage + 4, 0x55550004);
    b.word(kLinkage + 8, 0x55550008);
    b.word(kLinkage + 20, 0x900);
    // The gauge list begins at byte 24 of the linkage. The untouched word at byte 32 is its null
    // end.
    b.pointer(kLinkage + 24, kHeader610);
    b.pointer(kLinkage + 28, kHeader800);
    // The 8 bytes after this entry stay zero and form the end entry. The reader keeps that one
    // too, so the table reads as two entries.
    b.word(kImportTable, 15);
    b.text(kName610, "Test_610.gau");
    b.text(kName800, "Test_800");

    b.word(kHeader610, 610);
    b.pointer(kHeader610 + 4, kName610);
    b.pointer(kHeader610 + 8, kElementList);
    // Seven pointers fill bytes 12 to 39, each one higher than the last, so query reads as
    // kRoutine and kill as kRoutine + 6, and a shifted index is noticed.
    for (uint32_t i = 0; i < 7; ++i) b.word(kHeader610 + 12 + 4 * i, kRoutine + i);
    b.word(kHeader610 + 44, 115);
    b.pointer(kElementList, kBackground);
    // The element kind at byte 0 stays 0, which makes this a static image. The needle below sets
    // it to 1.
    b.word(kBackground + 4, 101);
    b.pointer(kBackground + 32, kHeader610);
    b.pointer(kBackground + 40, kChildList);
    b.word(kBackground + 48, 1);
    b.pointer(kChildList, kNeedle);

    b.word(kNeedle, 1);
    b.word(kNeedle + 4, 102);
    b.word(kNeedle + 8, 151);
    b.word(kNeedle + 12, 40);
    // Only the pivot's second coordinate is written; the first stays 0, so the pivot reads as (0,
    // 4).
    b.word(kNeedle + 28, 4);
    b.pointer(kNeedle + 32, kHeader610);
    b.pointer(kNeedle + 44, kFailures);
    b.word(kNeedle + 48, 3);
    // The source lies inside the needle from byte 60 on, not behind a pointer: its token is here
    // and its value 12 bytes further, at byte 72.
    b.word(kNeedle + 60, 147);
    b.f64(kNeedle + 72, 6.5);
    b.word(kNeedle + 88, kSourceCallback);
    b.pointer(kNeedle + 112, kCalibration);
    b.word(kNeedle + 116, 2);
    b.word(kNeedle + 120, 4);
    // One 8-byte binding. The list has no count: the eight zero bytes after it are its end. The
    // calibration points, by contrast, are counted at byte 116 of the needle.
    b.word(kFailures, 2);
    b.word(kFailures + 4, 2);
    // Points are 24 bytes apart, with the value as a double 8 bytes into each. The second point
    // therefore starts at byte 24 and its value at byte 32.
    b.word(kCalibration, 210);
    b.word(kCalibration + 4, 120);
    b.f64(kCalibration + 8, 200);
    b.word(kCalibration + 24, 85);
    b.word(kCalibration + 28, 115);
    b.f64(kCalibration + 32, 40);

    b.word(kHeader800, 800);
    b.pointer(kHeader800 + 4, kName800);
    b.pointer(kHeader800 + 8, kElementList800);
    b.word(kHeader800 + 44, 19);
    b.pointer(kHeader800 + 80, kMouseRects);
    b.word(kHeader800 + 84, kServiceCallback);
    b.pointer(kElementList800, kButton);
    b.word(kButton + 4, 150);
    b.pointer(kButton + 32, kHeader800);
    b.word(kButton + 48, 3);
    // The closing 0 is the list's end entry. The reader returns it with the others, so this list
    // reads as four records.
    const uint32_t kinds[] = {1, 2, 3, 0};
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t rect = kMouseRects + 44 * i;
        b.word(rect, kinds[i]);
        // Only the rect of kind 2 gets cursor 5. The others hold -1, which also checks that the
        // field is read as signed.
        b.word(rect + 20, kinds[i] == 2 ? 5 : uint32_t(-1));
    }
    b.word(kMouseRects + 24, 43911);
    // Rects are 44 bytes apart, so these fields belong to the second one, of kind 2. Its box is
    // the four words from byte 4 on.
    b.word(kMouseRects + 44 + 4, 3);
    b.word(kMouseRects + 44 + 8, 3);
    b.word(kMouseRects + 44 + 12, 13);
    b.word(kMouseRects + 44 + 16, 13);
    b.word(kMouseRects + 44 + 28, 0x20000000);
    b.word(kMouseRects + 44 + 36, kClickFn);
}

class RecordReaderTest : public ::testing::Test {
  protected:
    // The framework makes a new fixture for each test, so a change one test makes to image_ does
    // not reach another.
    void SetUp() override { build_gauges(image_); }
    // Reads image_ as it stands at the call, so a test has to make its changes first.
    Result<ModuleRecords> read() {
        return read_module_records(image_.range(), image_.at(kLinkage), image_.at(kImportTable));
    }
    ImageBuilder image_;
};

TEST_F(RecordReaderTest, ReadsTheLinkageAndImportTable) {
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    const LinkageRecord& linkage = records->linkage;
    EXPECT_EQ(linkage.address, image_.at(kLinkage));
    EXPECT_EQ(linkage.module_id, 0x13u);
    EXPECT_EQ(linkage.module_init, 0x55550004u);
    EXPECT_EQ(linkage.module_deinit, 0x55550008u);
    EXPECT_EQ(linkage.link_version, 0x900u);
    EXPECT_EQ(linkage.gauges,
              (std::vector<uint32_t>{image_.at(kHeader610), image_.at(kHeader800)}));
    ASSERT_EQ(records->import_table.entries.size(), 2u);
    EXPECT_EQ(records->import_table.entries[0].entry_id, 15u);
    EXPECT_EQ(records->import_table.entries[1].address, image_.at(kImportTable + 8));
}

TEST_F(RecordReaderTest, ReadsALayout610GaugeAndItsElementTree) {
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    const GaugeHeaderRecord& h = records->gauges.at(0);
    EXPECT_EQ(h.header_version, 610u);
    // The raw bytes are kept beside the decoded fields, and their number depends on the layout: 88
    // here, 304 for a whole layout-800 header.
    EXPECT_EQ(h.bytes.size(), 88u);
    EXPECT_EQ(h.gauge_name, "Test_610.gau");
    EXPECT_EQ(h.nominal_size, 115u);
    EXPECT_EQ(h.routine(layout::ClassicRoutine::query), kRoutine);
    EXPECT_EQ(h.routine(layout::ClassicRoutine::kill), kRoutine + 6);
    EXPECT_TRUE(h.mouse_rects.empty());

    ASSERT_EQ(h.elements.size(), 1u);
    const ElementRecord& background = h.elements[0];
    EXPECT_EQ(background.address, image_.at(kBackground));
    EXPECT_EQ(background.bytes.size(), 80u);
    EXPECT_EQ(background.resource_id, 101u);
    EXPECT_EQ(background.gauge, h.address);
    EXPECT_EQ(background.image_flags, 1u);

    ASSERT_EQ(background.children.size(), 1u);
    const ElementRecord& needle = background.children[0];
    EXPECT_TRUE(needle.is_needle());
    EXPECT_EQ(needle.bytes.size(), 224u);
    EXPECT_EQ(needle.position, (Point{151, 40}));
    EXPECT_EQ(needle.pivot, (Point{0, 4}));
    EXPECT_EQ(needle.source.address, needle.address + 60);
    EXPECT_EQ(needle.source.token, 147u);
    EXPECT_EQ(needle.source.value, 6.5);
    EXPECT_EQ(needle.source_callback, kSourceCallback);
    EXPECT_EQ(needle.needle_rate, 4);
    ASSERT_EQ(needle.calibration_points.size(), 2u);
    EXPECT_EQ(needle.calibration_points[1].address, image_.at(kCalibration + 24));
    EXPECT_EQ(needle.calibration_points[1].x, 85);
    EXPECT_EQ(needle.calibration_points[1].value, 40.0);
    ASSERT_EQ(needle.failure_bindings.size(), 1u);
    EXPECT_EQ(needle.failure_bindings[0].failure_key, 2u);
    EXPECT_EQ(needle.failure_bindings[0].action, 2u);
}

TEST_F(RecordReaderTest, ReadsALayout800GaugeAndItsMouseList) {
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    const GaugeHeaderRecord& h = records->gauges.at(1);
    EXPECT_TRUE(h.is_layout_800());
    EXPECT_EQ(h.bytes.size(), 304u);
    EXPECT_EQ(h.gauge_name, "Test_800");
    EXPECT_EQ(h.service_callback, kServiceCallback);
    EXPECT_EQ(h.parameters, 0u);
    ASSERT_EQ(h.elements.size(), 1u);
    // The background above has the same kind, 0, but only 80 bytes. The size of a static image
    // thus depends on the layout of the header it belongs to, not on its own kind alone.
    EXPECT_EQ(h.elements[0].bytes.size(), 96u) << "a static image beside a layout-800 header";
    EXPECT_EQ(h.elements[0].resource_id, 150u);
    ASSERT_EQ(h.mouse_rects.size(), 4u);
    const MouseRectRecord& child = h.mouse_rects[1];
    EXPECT_EQ(child.rect_kind, 2u);
    EXPECT_EQ(child.box, (Box{3, 3, 13, 13}));
    EXPECT_EQ(child.cursor, 5);
    EXPECT_EQ(child.click_flags, 0x20000000u);
    EXPECT_EQ(child.click_fn, kClickFn);
    EXPECT_EQ(h.mouse_rects[0].help_id, 43911u);
    EXPECT_EQ(h.mouse_rects[0].cursor, -1);
    EXPECT_EQ(h.mouse_rects[3].rect_kind, 0u);
}

constexpr uint32_t kEnd = ImageBuilder::kSize;

// Makes the 610 gauge's element tree `levels` deep: below the background,
// in place of the needle, a chain of static images, each the only child of
// the one before.
void chain_elements(ImageBuilder& b, uint32_t levels) {
    constexpr uint32_t kStride = 0x60;  // the element, then its one-entry child list
    b.pointer(kChildList, kChain);
    // The background is level 1 and the last element is left all zero, a static image without
    // children, so levels - 2 elements need a link. For 64 levels, i runs from 0 to 61 and the
    // element at kChain + 0x60 * 62 is level 64. Adding 2 to i rather than subtracting it from
    // levels keeps a small unsigned value from wrapping.
    for (uint32_t i = 0; i + 2 < levels; ++i) {
        uint32_t element = kChain + kStride * i;
        // The 80-byte element is followed at 0x50 by its child list. The word at 0x54 stays zero
        // and ends that list before the next element starts at 0x60.
        b.pointer(element + 40, element + 0x50);
        b.pointer(element + 0x50, element + kStride);
    }
}

// One way to spoil the image and what the refusal must say. The damage runs on a finished image;
// each message part must occur somewhere in the error text, in no particular order. The last two
// members matter only to cases that need a linkage elsewhere or a larger image.
struct RecordDamage {
    const char* name;
    std::function<void(ImageBuilder&)> damage;
    std::vector<std::string> message_parts;
    uint32_t linkage = kLinkage;
    uint32_t image_size = ImageBuilder::kSize;
};

// Parts leave out addresses that depend on where the image lies. GaugeListWithoutEnd puts the
// linkage 28 bytes before the end, so its list, at byte 24, has just the last word, and that is
// not null. In CalibrationPastTheImage, 1000 points of 24 bytes make 0x5dc0 bytes, more than the
// image's 0x4000. AbsurdCalibrationCount needs the separate limit of 4096, as its count times 24
// does not fit in 32 bits.
const RecordDamage kRecordDamage[] = {
    {"HeaderPointerOutsideTheImage",
     [](ImageBuilder& b) { b.word(kLinkage + 24, 0x10); },
     {"ModuleLinkage ", " field gauges entry 0: 0x10 (size 0x30) lies outside the image"}},
    {"GaugeListWithoutEnd",
     [](ImageBuilder& b) { b.pointer(kEnd - 4, kHeader610); },
     {"ModuleLinkage ", " field gauges: the list at ", " has no null end within the image"},
     kEnd - 28},
    {"NameWithoutNul",
     [](ImageBuilder& b) {
         // Fills the last 8 bytes with nonzero bytes, so the search for a NUL runs into the
         // image's end.
         for (uint32_t at = kEnd - 8; at < kEnd; at += 4) b.word(at, 0x41414141);
         b.pointer(kHeader610 + 4, kEnd - 8);
     },
     {"field gauge_name: the string at ", " has no NUL within the image"}},
    // The image ends within the fields of layout 800, which end at byte 96.
    {"Layout800FieldsCutOffByTheImageEnd",
     [](ImageBuilder& b) {
         // The 92 bytes left are enough for the 48 that all layouts share, so the version can be
         // read, but 4 short of the 0x60 that layout 800 needs.
         b.word(kEnd - 92, 800);
         b.pointer(kLinkage + 28, kEnd - 92);
     },
     {"GaugeHeader ", "(size 0x60) lies outside the image"}},
    {"ElementListAtTheImageEnd",
     [](ImageBuilder& b) { b.pointer(kHeader610 + 8, kEnd - 2); },
     {"GaugeHeader \"Test_610.gau\" ",
      " field element_list: ", " (size 0x4) lies outside the image"}},
    {"FirstElementOutsideTheImage",
     [](ImageBuilder& b) { b.word(kElementList, 0x10); },
     {"GaugeHeader \"Test_610.gau\" ",
      " field element_list entry 0: 0x10 (size 0x3c) lies outside the image"}},
    {"NeedleCutOffByTheImageEnd",
     [](ImageBuilder& b) {
         // The 60-byte element header fits in the last 100 bytes, so the kind is read as a needle;
         // the 224 bytes of a needle do not fit.
         b.word(kEnd - 100, 1);
         b.pointer(kChildList, kEnd - 100);
     },
     {"NeedleElement ", "(size 0xe0) lies outside the image"}},
    {"CalibrationPastTheImage",
     [](ImageBuilder& b) { b.word(kNeedle + 116, 1000); },
     {"field calibration: ", "(size 0x5dc0) lies outside the image"}},
    {"AbsurdCalibrationCount",
     [](ImageBuilder& b) { b.word(kNeedle + 116, 0x10000000); },
     {"field calibration: calibration_count 268435456 is absurd; no needle has more than 4096 "
      "points"}},
    {"ElementTreeLeadingBackToItself",
     [](ImageBuilder& b) { b.pointer(kChildList, kBackground); },
     {"element ", " is reached a second time, in StaticImageElement ",
      " field next_elements entry 0: the list leads back up its own tree, a cycle"}},
    {"ElementTreeLeadingBackThroughAnElementOfAnUnknownKind",
     [](ImageBuilder& b) {
         // The needle takes a kind the reader does not know, and its child list becomes the very
         // list that names it. It is thus its own child, and the cycle is found only because
         // children of unknown kinds are followed too.
         b.word(kNeedle, 7);
         b.pointer(kNeedle + 40, kChildList);
     },
     {"element ", " is reached a second time, in ElementHeader ",
      " field next_elements entry 0: the list leads back up its own tree, a cycle"}},
    {"ChildListedTwice",
     [](ImageBuilder& b) { b.pointer(kChildList + 4, kNeedle); },
     {"element ", " is reached a second time, in StaticImageElement ",
      " field next_elements entry 1"}},
    {"FirstElementThatIsItsOwnChild",
     [](ImageBuilder& b) { b.pointer(kChildList, kBackground); },
     {"element ", " is reached a second time, in StaticImageElement ",
      " field next_elements entry 0: the list leads back up its own tree, a cycle"}},
    {"HeaderListedTwice",
     [](ImageBuilder& b) { b.pointer(kLinkage + 28, kHeader610); },
     {"GaugeHeader ", " is listed a second time, in ModuleLinkage ", " field gauges entry 1"}},
    {"ElementTreeSixtyFiveLevelsDeep",
     [](ImageBuilder& b) { chain_elements(b, 65); },
     {"element ", ": the element tree is deeper than 64 levels"}},
    {"NameWithoutNulWithinItsLimit",
     [](ImageBuilder& b) {
         // 0x410 bytes are 1040, just over the limit of 1024, and the image goes on long after
         // them. The limit is therefore what stops the search, not the image's end.
         for (uint32_t at = kChain; at < kChain + 0x410; at += 4) b.word(at, 0x41414141);
         b.pointer(kHeader800 + 4, kChain);
     },
     {"field gauge_name: the string at ", " has no NUL within 1024 bytes"}},
    {"MouseListPointingOutside",
     [](ImageBuilder& b) { b.word(kHeader800 + 80, 0x40); },
     {"GaugeHeader \"Test_800\" ", " field mouse_rects: 0x40 (size 0x2c) lies outside the image"}},
    {"FailureListWithoutEnd",
     [](ImageBuilder& b) {
         // The binding fills the last 8 bytes and is not all zero, so the reader goes on to entry
         // 1, which would start where the image ends.
         b.word(kEnd - 8, 2);
         b.pointer(kNeedle + 44, kEnd - 8);
     },
     {"field failures entry 1: ", "lies outside the image"}},
    {"MouseListWithoutEnd",
     [](ImageBuilder& b) {
         // One 44-byte rect of kind 1 fills the end of the image, which leaves no room for an end
         // entry.
         b.word(kEnd - 44, 1);
         b.pointer(kHeader800 + 80, kEnd - 44);
     },
     {"MouseRect list ", ": no end entry within the image"}},
};

class RecordDamageTest : public ::testing::TestWithParam<RecordDamage> {};

// Builds a whole image of the case's size, damages it and expects the whole reading to fail. A
// case must therefore hold one fault that is met before any other, or its message will not match.
TEST_P(RecordDamageTest, IsRefusedNamingTheRecordAndField) {
    ImageBuilder image(GetParam().image_size);
    build_gauges(image);
    GetParam().damage(image);
    auto records =
        read_module_records(image.range(), image.at(GetParam().linkage), image.at(kImportTable));
    ASSERT_FALSE(records);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the image's name.
    EXPECT_EQ(records.error().text().rfind("built.gau: ", 0), 0u) << records.error().text();
    for (const std::string& part : GetParam().message_parts)
        EXPECT_NE(records.error().text().find(part), std::string::npos)
            << "message: " << records.error().text() << "\nlacks: " << part;
}

INSTANTIATE_TEST_SUITE_P(Records, RecordDamageTest, ::testing::ValuesIn(kRecordDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// The host reads element_list's first entry only: what follows it, a null
// in our modules, may be anything in another's, even the first element
// again or none at all before the image ends.
struct ElementListTail {
    const char* name;
    std::function<void(ImageBuilder&)> tail;
    std::optional<uint32_t> next;  // as read; none past the image's end
};

const ElementListTail kElementListTails[] = {
    {"Null", [](ImageBuilder&) {}, 0},
    {"TextOfAnotherRecord", [](ImageBuilder& b) { b.word(kElementList + 4, 0x75626544); },
     0x75626544},
    {"TheFirstElementAgain", [](ImageBuilder& b) { b.pointer(kElementList + 4, kBackground); },
     std::nullopt},
    {"TheImageEnds",
     [](ImageBuilder& b) {
         // The last word of the image is a valid first entry, and the entry after it would lie
         // past the end. The reading must succeed, with no next entry at all.
         b.pointer(kEnd - 4, kBackground);
         b.pointer(kHeader610 + 8, kEnd - 4);
     },
     std::nullopt},
};

class ElementListTailTest : public ::testing::TestWithParam<ElementListTail> {};

TEST_P(ElementListTailTest, ReadsTheFirstEntryAlone) {
    ImageBuilder image;
    build_gauges(image);
    GetParam().tail(image);
    auto records = read_module_records(image.range(), image.at(kLinkage), image.at(kImportTable));
    ASSERT_TRUE(records) << records.error().text();
    const GaugeHeaderRecord& h = records->gauges.at(0);
    ASSERT_EQ(h.elements.size(), 1u);
    EXPECT_EQ(h.elements[0].address, image.at(kBackground));
    // Had the second entry been followed as an element, TheFirstElementAgain would have been
    // refused as an element reached a second time.
    EXPECT_EQ(h.elements[0].children.size(), 1u);
    // The background's address is known only once this test's image exists, so the table cannot
    // hold it and the case is picked out by name.
    if (std::string(GetParam().name) == "TheFirstElementAgain")
        EXPECT_EQ(h.element_list_next, image.at(kBackground));
    else
        EXPECT_EQ(h.element_list_next, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Tails, ElementListTailTest, ::testing::ValuesIn(kElementListTails),
                         [](const auto& info) { return std::string(info.param.name); });

// A header is read as far as its layout goes, but no further than the next
// record of the module or the image's end: an older module's header is
// shorter, and the bytes after it belong to other records.
struct HeaderEnd {
    const char* name;
    std::function<void(ImageBuilder&)> place;
    size_t size;
    std::string ends_at;  // its beginning; empty for a whole header
};

const HeaderEnd kHeaderEnds[] = {
    {"Whole", [](ImageBuilder&) {}, 304, ""},
    {"ItsElementListAfter256Bytes",
     [](ImageBuilder& b) {
         // The element list moves into the header's own 304 bytes. As the list is a record of its
         // own, the header stops there, at byte 256.
         b.pointer(kHeader800 + 256, kButton);
         b.pointer(kHeader800 + 8, kHeader800 + 256);
     },
     256, "element list 0x"},
    {"ItsNameAfter100Bytes",
     [](ImageBuilder& b) {
         // The name starts 4 bytes after the fields, which end at byte 96, so the header is cut to
         // 100 bytes.
         b.text(kHeader800 + 100, "Near");
         b.pointer(kHeader800 + 4, kHeader800 + 100);
     },
     100, "gauge name 0x"},
    // The fields are read whatever lies in them.
    {"ItsNameWithinItsFields",
     [](ImageBuilder& b) {
         // The name starts at byte 64, but the header is still read up to byte 96: the fields are
         // the least that is read. The three bytes written stay below the mouse list pointer at
         // byte 80.
         b.text(kHeader800 + 64, "In");
         b.pointer(kHeader800 + 4, kHeader800 + 64);
     },
     96, "gauge name 0x"},
    {"TheImageEndAfter200Bytes",
     [](ImageBuilder& b) {
         // A second layout-800 header in the last 200 bytes takes the place of the built one. The
         // name it borrows lies before it and so does not shorten it; its element list stays null,
         // which the reader accepts.
         b.word(kEnd - 200, 800);
         b.pointer(kEnd - 200 + 4, kName800);
         b.pointer(kLinkage + 28, kEnd - 200);
     },
     200, "the end of the image"},
};

class HeaderEndTest : public ::testing::TestWithParam<HeaderEnd> {};

TEST_P(HeaderEndTest, ReadsTheHeaderUpToTheNextRecord) {
    ImageBuilder image;
    build_gauges(image);
    GetParam().place(image);
    auto records = read_module_records(image.range(), image.at(kLinkage), image.at(kImportTable));
    ASSERT_TRUE(records) << records.error().text();
    const GaugeHeaderRecord& h = records->gauges.at(1);
    EXPECT_EQ(h.bytes.size(), GetParam().size);
    EXPECT_EQ(h.ends_at.rfind(GetParam().ends_at, 0), 0u) << h.ends_at;
    // An empty beginning matches any text, so the line above proves nothing for the whole header.
    // This one checks that ends_at is empty exactly when it should be.
    EXPECT_EQ(h.ends_at.empty(), GetParam().ends_at.empty()) << h.ends_at;
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderEndTest, ::testing::ValuesIn(kHeaderEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind the host does not know is kept as read, and the list goes on to
// its end entry.
TEST_F(RecordReaderTest, KeepsAMouseRectOfAnUnknownKindAsItIs) {
    image_.word(kMouseRects + 44 * 2, 9);
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    // Points into records, which must stay alive while it is used. Only the layout-800 gauge has
    // mouse rects, so the loop finds that one whatever its index.
    const std::vector<MouseRectRecord>* rects = nullptr;
    for (const GaugeHeaderRecord& h : records->gauges)
        if (!h.mouse_rects.empty()) rects = &h.mouse_rects;
    ASSERT_NE(rects, nullptr);
    ASSERT_GT(rects->size(), 3u);
    EXPECT_EQ((*rects)[2].rect_kind, 9u);
    EXPECT_FALSE((*rects)[2].known_kind());
    EXPECT_EQ(rects->back().rect_kind, 0u);
    EXPECT_NE(unread_part((*rects)[2]).find("rect_kind 9 is no kind this host knows"),
              std::string::npos);
}

// Unlike elements, failure lists may be shared between elements.
TEST_F(RecordReaderTest, ReadsElementsSharingAFailureList) {
    // The needle already names kFailures at its own byte 44. Both elements must then report the
    // one binding.
    image_.pointer(kBackground + 44, kFailures);
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    const ElementRecord& background = records->gauges.at(0).elements.at(0);
    EXPECT_EQ(background.failure_bindings.size(), 1u);
    EXPECT_EQ(background.children.at(0).failure_bindings.size(), 1u);
}

TEST_F(RecordReaderTest, ReadsAnElementTreeSixtyFourLevelsDeep) {
    // The deepest tree that is accepted; the damage case with 65 levels checks the other side of
    // the limit.
    chain_elements(image_, 64);
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
}

TEST_F(RecordReaderTest, RefusesAnImportTableWithoutEnd) {
    // One 8-byte entry fills the end of the image, so entry 1, where the end entry should be,
    // starts outside it.
    image_.word(kEnd - 8, 15);
    auto records = read_module_records(image_.range(), image_.at(kLinkage), image_.at(kEnd - 8));
    ASSERT_FALSE(records);
    EXPECT_NE(records.error().text().find(" entry 1: "), std::string::npos)
        << records.error().text();
    EXPECT_NE(records.error().text().find("lies outside the image"), std::string::npos);
}

// A module of another author may have a header layout or an element kind
// of its own: what every layout and every kind share is read, the rest left.
TEST_F(RecordReaderTest, ReadsAHeaderOfAnUnknownLayoutByTheBytesEveryLayoutShares) {
    image_.word(kHeader610, 900);
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    const GaugeHeaderRecord& h = records->gauges.at(0);
    EXPECT_FALSE(h.known_layout());
    // Bytes 0 to 47 include the name, the element list and the nominal size, so those are still
    // read and the element tree is still followed.
    EXPECT_EQ(h.bytes.size(), 48u);
    EXPECT_EQ(h.gauge_name, "Test_610.gau");
    EXPECT_EQ(h.nominal_size, 115u);
    ASSERT_EQ(h.elements.size(), 1u);
    EXPECT_EQ(h.elements[0].resource_id, 101u);
    EXPECT_EQ(h.elements[0].children.size(), 1u);
    EXPECT_TRUE(h.mouse_rects.empty());
    EXPECT_EQ(unread_part(h),
              "header_version 900 is no layout this host knows: only bytes 0 to 47, which every "
              "layout shares, are read");
    // For a record that is read in full, unread_part returns an empty string.
    EXPECT_EQ(unread_part(records->gauges.at(1)), "");
}

TEST_F(RecordReaderTest, KeepsTheElementHeaderOfAnUnknownKindAndReadsItsChildren) {
    image_.word(kBackground, 7);
    auto records = read();
    ASSERT_TRUE(records) << records.error().text();
    const ElementRecord& e = records->gauges.at(0).elements.at(0);
    EXPECT_FALSE(e.known_kind());
    // The child list pointer at byte 40 lies within these 60 bytes, which is why the needle below
    // is still found.
    EXPECT_EQ(e.bytes.size(), 60u);
    EXPECT_EQ(e.resource_id, 101u);
    ASSERT_EQ(e.children.size(), 1u);
    EXPECT_TRUE(e.children[0].is_needle());
    EXPECT_EQ(unread_part(e),
              "element_kind 7 is no kind this host knows: only its 60-byte ElementHeader is read");
}

TEST(ReadableRecords, GoOnPastAGaugeWhoseRecordsCannotBeFollowed) {
    ImageBuilder image;
    build_gauges(image);
    image.pointer(kChildList, kBackground);  // the layout-610 gauge's tree is a cycle
    auto records = read_readable_records(image.range(), image.at(kLinkage), image.at(kImportTable));
    ASSERT_TRUE(records) << records.error().text();
    ASSERT_EQ(records->gauges.size(), 1u);
    EXPECT_EQ(records->gauges[0].gauge_name, "Test_800");
    ASSERT_EQ(records->unreadable.size(), 1u);
    const UnreadableGauge& lost = records->unreadable[0];
    // The index is the gauge's place in the linkage's list, not its place among the gauges that
    // were read.
    EXPECT_EQ(lost.index, 0u);
    EXPECT_EQ(lost.address, image.at(kHeader610));
    EXPECT_EQ(lost.name, "Test_610.gau");
    EXPECT_NE(lost.error.text().find("a cycle"), std::string::npos) << lost.error.text();
    // Reading the module whole refuses it with the same error.
    auto whole = read_module_records(image.range(), image.at(kLinkage), image.at(kImportTable));
    ASSERT_FALSE(whole);
    // Both readings use the same image, so the addresses in the two messages agree and the texts
    // can be compared whole.
    EXPECT_EQ(whole.error().text(), lost.error.text());
}

// The limits of a reading, on an image large enough to reach them: the two
// gauges, and then what makes a walk go on too long.
constexpr uint32_t kLargeImage = 0x40000;
// The cases below overlap in this space, which is harmless since each one gets an image of its
// own.
constexpr uint32_t kFar = 0x4000;  // beyond the built gauges
constexpr uint32_t kSharedRects = 0x8000;
constexpr uint32_t kFarLinkage = 0x7000;

const RecordDamage kLimitDamage[] = {
    {"GaugeListOfMoreThan4096Entries",
     [](ImageBuilder& b) {
         b.word(kFarLinkage, 0x13);
         // Runs to 4096 inclusive, which makes 4097 entries, one over the limit. They all name the
         // same header, yet the expected error is the limit: the list is measured before a
         // repeated header is reported.
         for (uint32_t i = 0; i <= 4096; ++i) b.pointer(kFarLinkage + 24 + 4 * i, kHeader800);
     },
     {"field gauges: the list at ", " has no null end within 4096 entries"},
     kFarLinkage,
     kLargeImage},
    {"MouseListOfMoreThan4096Entries",
     [](ImageBuilder& b) {
         // 4097 rects of 44 bytes end at 0x3002C, within the large image, so the limit on entries
         // is met before the image's end.
         for (uint32_t i = 0; i <= 4096; ++i) b.word(kFar + 44 * i, 1);
         b.pointer(kHeader800 + 80, kFar);
     },
     {"MouseRect list ", ": no end entry within 4096 entries"},
     kLinkage,
     kLargeImage},
    {"FailureListOfMoreThan256Bindings",
     [](ImageBuilder& b) {
         // 257 bindings, one more than allowed. A nonzero first word is enough to keep a binding
         // from being the all-zero end.
         for (uint32_t i = 0; i <= 256; ++i) b.word(kFar + 8 * i, 2);
         b.pointer(kNeedle + 44, kFar);
     },
     {"field failures: the list has no all-zero end within 256 bindings"},
     kLinkage,
     kLargeImage},
    {"RecordsSharedPastTheBudget",
     [](ImageBuilder& b) {
         // 40 headers, each naming one list of 4000 entries: 160000 records.
         constexpr uint32_t kHeaders = 40;
         b.word(kFarLinkage, 0x13);
         // The headers are distinct, as a header listed twice would be refused, but their rect
         // list is shared and counts again for each of them. 32 lists give 128000 records, and the
         // 33rd goes past 131072.
         for (uint32_t i = 0; i < kHeaders; ++i) {
             const uint32_t header = kFar + 304 * i;
             b.word(header, 800);
             b.pointer(header + 4, kName800);
             b.pointer(header + 80, kSharedRects);
             b.pointer(kFarLinkage + 24 + 4 * i, header);
         }
         // 4000 entries stay below the limit of 4096 for one list, so only the total over all the
         // headers can fail.
         for (uint32_t i = 0; i < 4000; ++i) b.word(kSharedRects + 44 * i, 1);
     },
     {"the records reach more than 131072 records in all"},
     kFarLinkage,
     kLargeImage},
};

// Runs the same test over a second table. The prefix must differ from Records, since
// instantiations of one suite need distinct names.
INSTANTIATE_TEST_SUITE_P(Limits, RecordDamageTest, ::testing::ValuesIn(kLimitDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts from the list's address alone, without a linkage or header to lead there.
TEST_F(RecordReaderTest, ReadsAMouseListByItsAddress) {
    auto rects = read_mouse_rects(image_.range(), image_.at(kMouseRects));
    ASSERT_TRUE(rects) << rects.error().text();
    ASSERT_EQ(rects->size(), 4u);
    EXPECT_EQ(rects->at(1).address, image_.at(kMouseRects + 44));
}

}  // namespace
}  // namespace host
