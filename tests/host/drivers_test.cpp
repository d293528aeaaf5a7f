// The drivers against stand-ins for module code: native stdcall functions
// behind hand-made records, which note how they were called.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/classic_driver.h"
#include "runtime/needle_driver.h"
#include "runtime/serviced_driver.h"

namespace host {
namespace {

// The drivers call them at a chosen stack skew, as they call module code.
// Being Linux code, which may assume 16-byte alignment (AddressSanitizer's
// frame layout does), they realign on entry, as the host's services do.
#define MODULE_CALL __attribute__((stdcall, force_align_arg_pointer))

// What the stand-ins saw; module functions carry no state of their own, so
// the last call is kept here and cleared by each test's fixture.
struct Seen {
    // -1 means that no routine has run, since 0 is the number of a real one.
    int routine = -1;
    std::vector<uint32_t> arguments;
    std::string parameters;
    std::array<uint32_t, 3> context{};
};
Seen seen;

// Each Routine value gives a separate function with its own address. The result, 100 plus the
// number, tells a test which one was reached.
template <int Routine>
uint32_t MODULE_CALL routine() {
    seen.routine = Routine;
    return 100 + Routine;
}
// A stdcall function removes its own arguments from the stack, so a routine called with one word
// has to be declared with one. That is why slots 1 and 4 use this form and the rest the one above.
template <int Routine>
uint32_t MODULE_CALL routine_with_word(uint32_t word) {
    seen.routine = Routine;
    seen.arguments = {word};
    return 100 + Routine;
}

class ClassicGaugeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // seen is a global, so without this a test could pass on what an earlier one left there.
        seen = {};
        header_.header_version = 610;
        header_.gauge_name = "Native.gau";
        // The position is what the driver calls by: 0 query, 1 install, 2 initialize, 3 update, 4
        // generate, 5 draw, 6 kill.
        header_.routines = {
            address_of(routine<0>), address_of(routine_with_word<1>), address_of(routine<2>),
            address_of(routine<3>), address_of(routine_with_word<4>), address_of(routine<5>),
            address_of(routine<6>)};
    }
    GaugeHeaderRecord header_;
};

TEST_F(ClassicGaugeTest, CallsEachRoutineAndReturnsItsResult) {
    ClassicGauge gauge(header_, StackSkew::by12);
    EXPECT_EQ(*gauge.query(), 100u);
    EXPECT_EQ(*gauge.initialize(), 102u);
    EXPECT_EQ(*gauge.update(), 103u);
    EXPECT_EQ(*gauge.draw(), 105u);
    EXPECT_EQ(*gauge.kill(), 106u);
    // seen keeps the last call only, which was kill.
    EXPECT_EQ(seen.routine, 6);
}

TEST_F(ClassicGaugeTest, HandsInstallAndGenerateTheirWord) {
    ClassicGauge gauge(header_, StackSkew::by8);
    // Zero and all ones: both must arrive unchanged, and neither may be taken for a missing
    // argument.
    for (uint32_t word : {0u, 0xFFFFFFFFu}) {
        ASSERT_EQ(*gauge.install(word), 101u);
        EXPECT_EQ(seen.arguments, std::vector<uint32_t>{word});
        ASSERT_EQ(*gauge.generate(word), 104u);
        // Install has already left the same word in seen.arguments, so it is this number that
        // proves generate ran.
        EXPECT_EQ(seen.routine, 4);
        EXPECT_EQ(seen.arguments, std::vector<uint32_t>{word});
    }
}

TEST_F(ClassicGaugeTest, RefusesANullRoutineAndTheOtherLayout) {
    header_.routines[2] = 0;
    auto null_routine = ClassicGauge(header_).initialize();
    ASSERT_FALSE(null_routine);
    EXPECT_EQ(null_routine.error().text(),
              "GaugeHeader \"Native.gau\" on_initialize: the routine is null");
    // Slot 2 is still null, but query uses slot 0, which is valid, so the refusal can come only
    // from the layout.
    header_.header_version = 800;
    auto other_layout = ClassicGauge(header_).query();
    ASSERT_FALSE(other_layout);
    EXPECT_NE(other_layout.error().text().find("the header has layout 800, not 610"),
              std::string::npos);
}

// Reads the double 12 bytes past the address it is given. The test's source is the needle + 60, so
// this reads offset 72, where read_needle stores the value. A doubled result thus shows that the
// value was stored before the callback ran.
double MODULE_CALL doubled_source(uint32_t source) {
    seen.arguments = {source};
    double value;
    std::memcpy(&value, reinterpret_cast<const void*>(uintptr_t(source + 12)), 8);
    return value * 2;
}

TEST(ReadNeedle, StoresTheValueAndPassesTheValueSource) {
    seen = {};
    // Aligned to 8 so that the double at offset 72 is aligned as well.
    alignas(8) std::array<uint8_t, 224> needle{};
    ElementRecord record{.address = address_of(needle.data()),
                         .element_kind = 1,
                         .source_callback = address_of(doubled_source)};
    auto reading = read_needle(record, 21.25, StackSkew::by4);
    ASSERT_TRUE(reading) << reading.error().text();
    // 21.25 and 42.5 are exact in binary, so plain equality is enough.
    EXPECT_EQ(*reading, 42.5);
    EXPECT_EQ(seen.arguments, std::vector<uint32_t>{record.address + 60});
    double stored;
    std::memcpy(&stored, needle.data() + 72, 8);
    EXPECT_EQ(stored, 21.25);
}

TEST(ReadNeedle, RefusesWhatIsNoNeedleOrHasNoCallback) {
    std::array<uint8_t, 224> needle{};
    ElementRecord record{.address = address_of(needle.data()), .element_kind = 0};
    EXPECT_FALSE(read_needle(record, 1));
    // The kind is now accepted and source_callback is still 0, so the second refusal has a
    // different cause from the first.
    record.element_kind = 1;
    auto reading = read_needle(record, 1);
    ASSERT_FALSE(reading);
    EXPECT_NE(reading.error().text().find("source_callback is null"), std::string::npos);
}

// A service callback and a click function that do what a parameterised
// button does with its header: note the string, set user_data, choose a
// bitmap and a tooltip.
void MODULE_CALL service_callback(uint32_t header, uint32_t code, uint32_t extra) {
    seen.arguments = {header, code, extra};
    uint32_t parameters = read_word(header + 92);
    // A std::string must not be built from a null pointer, so an absent string is noted as text of
    // its own.
    seen.parameters = parameters ? reinterpret_cast<const char*>(uintptr_t(parameters)) : "(null)";
    write_word(header + 88, 1);
    // Two steps: the word at header + 8 points to the element list, and the list's first word is
    // the element's address.
    uint32_t first_element = read_word(read_word(header + 8));
    write_word(first_element + 4, 150);
}

uint32_t MODULE_CALL click_fn(uint32_t context, uint32_t flags) {
    seen.arguments = {context, flags};
    seen.context = {read_word(context), read_word(context + 4), read_word(context + 8)};
    uint32_t header = seen.context[2];
    // Follows the header from the context to its mouse rectangles and changes the help id at
    // offset 24 of the first one, the parent, although the click belongs to the child.
    write_word(read_word(header + 80) + 24, 43925);
    return 0;
}

class GaugeInstanceTest : public ::testing::Test {
  protected:
    // Sets up the same gauge twice: as raw memory, which the callbacks walk by address, and as
    // record_, from which the instance is created. The two have to agree wherever a test compares
    // them.
    void SetUp() override {
        seen = {};
        write_word(at(header_), 800);
        write_word(at(header_) + 8, at(element_list_));
        write_word(at(header_) + 80, at(rects_));
        write_word(at(header_) + 84, address_of(service_callback));
        element_list_[0] = at(element_);
        write_word(at(element_) + 4, 120);
        const uint32_t kinds[] = {1, 2, 3, 0};  // parent, child, close, end
        // Rectangles are 44 bytes apart in memory, and kind 0 ends the list, so the child is at
        // index 1 and offset 44.
        for (uint32_t i = 0; i < 4; ++i) {
            write_word(at(rects_) + 44 * i, kinds[i]);
            record_.mouse_rects.push_back({.address = at(rects_) + 44 * i, .rect_kind = kinds[i]});
        }
        child().click_fn = address_of(click_fn);
        write_word(at(rects_) + 24, 43913);
        record_.address = at(header_);
        // A snapshot taken after the words above are written; later writes to header_ do not reach
        // it.
        record_.bytes.assign(header_.begin(), header_.end());
        record_.header_version = 800;
        record_.gauge_name = "Native_Toggle";
        record_.service_callback = address_of(service_callback);
        record_.elements = {ElementRecord{.address = at(element_)}};
    }

    template <class T>
    uint32_t at(T& buffer) {
        return address_of(buffer.data());
    }
    MouseRectRecord& child() { return record_.mouse_rects[1]; }
    GaugeInstance instance(std::optional<std::string> parameters) {
        auto created = GaugeInstance::create(record_, std::move(parameters), StackSkew::by8);
        EXPECT_TRUE(created) << created.error().text();
        return std::move(*created);
    }

    // The addresses of these buffers are stored in one another and in record_, so they must stay
    // in place for the whole test. Their zero filling is what leaves user_data and the parameter
    // word at 0.
    alignas(4) std::array<uint8_t, 304> header_{};
    std::array<uint32_t, 2> element_list_{};
    alignas(4) std::array<uint8_t, 96> element_{};
    alignas(4) std::array<uint8_t, 4 * 44> rects_{};
    GaugeHeaderRecord record_;
};

TEST_F(GaugeInstanceTest, CopiesTheHeaderWithTheParameterString) {
    // Written after SetUp took record_.bytes, so the comparison below holds only if the instance
    // copies the header from memory at record_.address, not from that snapshot.
    write_word(at(header_) + 200, 0xABCD);
    GaugeInstance gauge = instance("b150");
    EXPECT_NE(gauge.header_address(), record_.address);
    EXPECT_EQ(read_word(gauge.header_address() + 92), gauge.parameters_address());
    EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(gauge.parameters_address())), "b150");
    std::vector<uint8_t> copy(gauge.header_bytes().begin(), gauge.header_bytes().end());
    // The parameter pointer is the one word that may differ; it is 0 in the module's header, so
    // clearing it in the copy makes the two comparable.
    std::memset(&copy[92], 0, 4);
    EXPECT_EQ(copy, std::vector<uint8_t>(header_.begin(), header_.end()));
}

// No string is a null pointer, while an empty one is a real address holding just a NUL. A callback
// that tests the pointer, as service_callback does, treats them differently.
TEST_F(GaugeInstanceTest, TellsAnAbsentStringFromAnEmptyOne) {
    EXPECT_EQ(instance(std::nullopt).parameters_address(), 0u);
    GaugeInstance empty = instance("");
    ASSERT_NE(empty.parameters_address(), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(empty.parameters_address())), "");
}

TEST_F(GaugeInstanceTest, NotifiesTheCallbackWithTheInstancesHeader) {
    GaugeInstance gauge = instance("b150");
    ASSERT_TRUE(gauge.notify(2, 7));
    EXPECT_EQ(seen.arguments, (std::vector<uint32_t>{gauge.header_address(), 2, 7}));
    EXPECT_EQ(seen.parameters, "b150");
    EXPECT_EQ(gauge.user_data(), 1u);
    EXPECT_EQ(read_word(at(header_) + 88), 0u) << "the module's own header is untouched";
    // The header is copied but the element is not: the copy's list pointer still leads to
    // element_, where the callback replaced 120 with 150.
    EXPECT_EQ(*gauge.first_resource_id(), 150u);
}

TEST_F(GaugeInstanceTest, ClicksTheChildWithAContextLeadingToTheInstance) {
    GaugeInstance gauge = instance("tGPS_PANEL");
    EXPECT_EQ(*gauge.first_help_id(), 43913u);
    auto result = gauge.click(0x20000000);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(*result, 0u);
    EXPECT_EQ(seen.arguments, (std::vector<uint32_t>{gauge.click_context_address(), 0x20000000}));
    // The first two words are fixed filler; the third is the instance's own header, not the
    // module's, and click_fn starts from it.
    EXPECT_EQ(seen.context, (std::array<uint32_t, 3>{kClickContextFiller[0], kClickContextFiller[1],
                                                     gauge.header_address()}));
    // 43913 before the click, so the help id is read again from the shared rectangle and not
    // remembered.
    EXPECT_EQ(*gauge.first_help_id(), 43925u);
}

TEST_F(GaugeInstanceTest, LeavesAGaugeWithoutFunctionsToItsData) {
    // The raw header still holds the callback's address at offset 84, so the empty seen below
    // shows that the record's field decides. These changes come before instance(), which creates
    // the gauge from the record.
    record_.service_callback = 0;
    child().click_fn = 0;
    child().event_id = 66506;
    GaugeInstance gauge = instance(std::nullopt);
    // A missing callback counts as success, whereas a missing click function is an error.
    EXPECT_TRUE(gauge.notify(2));
    EXPECT_TRUE(seen.arguments.empty()) << "nothing was called";
    auto click = gauge.click(0);
    ASSERT_FALSE(click);
    EXPECT_NE(click.error().text().find("has no click_fn (event_id 66506)"), std::string::npos)
        << click.error().text();
}

TEST_F(GaugeInstanceTest, RefusesALayout610Header) {
    record_.header_version = 610;
    auto created = GaugeInstance::create(record_, "b150");
    ASSERT_FALSE(created);
    EXPECT_NE(created.error().text().find("layout 610, not 800"), std::string::npos);
}

}  // namespace
}  // namespace host
