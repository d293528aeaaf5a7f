// The recording host: which slots it offers, what it records, the image
// record that install_elements hands out, and service tables written into
// a module's ImportTable and swapped between calls.
#include "runtime/recording_host.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "runtime/module_call.h"

namespace host {
namespace {

using testing::fixture_path;

// A slot holds a function exactly when find_service knows the slot. The loop covers the whole
// range, so an offered slot without a service fails as surely as a missing one.
TEST(RecordingHostTable, OffersExactlyTheHostServices) {
    RecordingHost recorder;
    for (int slot = 0; slot < kServiceSlotCount; ++slot)
        EXPECT_EQ(recorder.table().get(slot) != 0, find_service(slot) != nullptr) << slot;
    // table_address() is what module code is given. Entries are 4-byte words, so the slot number
    // times 4 must lead to the function that table() reports.
    EXPECT_EQ(read_word(recorder.table_address() + 4 * slot_number(ServiceSlot::send_event)),
              recorder.table().get(ServiceSlot::send_event));
}

TEST(RecordingHostTable, EachHostHasItsOwnFunctions) {
    RecordingHost first;
    RecordingHost second;
    // A service function receives no argument that names its recorder. Separate functions for each
    // host let a call be recorded by the right one.
    for (const ServiceInfo& s : kHostServices)
        EXPECT_NE(first.table().get(s.slot), second.table().get(s.slot)) << s.name;
}

class ServiceSlotTest : public ::testing::TestWithParam<ServiceInfo> {};

TEST_P(ServiceSlotTest, RecordsItsArgumentsAndReturnsTheChosenResult) {
    const ServiceInfo& service = GetParam();
    RecordingHost recorder;
    // Adding the slot number makes the result differ from slot to slot, so a result stored under
    // the wrong slot would be noticed.
    const uint32_t chosen = 0xC0FFEE00u + uint32_t(slot_number(service.slot));
    recorder.set_result(service.slot, chosen);
    std::vector<uint32_t> arguments;
    // Distinct values, 0xA0, 0xA1 and so on, reveal arguments that are swapped, dropped or
    // repeated. Their number is the service's own word_count.
    for (int i = 0; i < service.word_count; ++i) arguments.push_back(0xA0 + uint32_t(i));
    // install_elements writes into its element; give it one of host memory.
    std::array<uint32_t, 24> element{};
    if (service.slot == ServiceSlot::install_elements) arguments[0] = address_of(element.data());

    auto result = call_word(recorder.table().get(service.slot), arguments, StackSkew::by4);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(*result, chosen);
    // Compares the whole record, so a second, unwanted call fails here too.
    EXPECT_EQ(recorder.calls(),
              (std::vector<ServiceCall>{{service.slot, std::string(service.name), arguments}}));
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceSlotTest, ::testing::ValuesIn(kHostServices),
                         [](const auto& info) { return std::string(info.param.name); });

class RecordingHostModuleTest : public ::testing::Test {
  protected:
    // If loading fails, the fatal assertion ends SetUp and GoogleTest skips the test body, so
    // tests may use module_ unchecked. The element's address is taken last, from the module in its
    // final place.
    void SetUp() override {
        auto loaded = load_module(fixture_path("fixture_library.dll"));
        ASSERT_TRUE(loaded) << loaded.error().text();
        module_ = std::make_unique<LoadedModule>(std::move(*loaded));
        element_ = *module_->export_address("fixture_element");
    }

    // Calls the recorder's function directly through slot 25, with no module code between. The
    // table therefore need not be installed first.
    Result<uint32_t> install_elements(RecordingHost& recorder, uint32_t element) {
        const uint32_t arguments[] = {element, 0};
        return call_word(recorder.table().get(25), arguments);
    }

    // Runs the module's own exported function, which calls the service through its ImportTable. A
    // recorder must have been installed before this.
    Result<uint32_t> send_event(uint32_t event, uint32_t value, StackSkew skew) {
        const uint32_t arguments[] = {event, value};
        return call_word(*module_->export_address("fixture_send_event"), arguments, skew);
    }

    // Recorders are given this pointer. They are locals of the test body and so are gone before
    // the fixture releases the module.
    std::unique_ptr<LoadedModule> module_;
    uint32_t element_ = 0;
};

TEST_F(RecordingHostModuleTest, InstallElementsHandsOutTheBitmapsSize) {
    RecordingHost recorder(module_.get());
    ASSERT_TRUE(install_elements(recorder, element_));
    uint32_t record = recorder.image_record_address();
    // The word at offset 60 of the element is where the call leaves the image record's address.
    // Width and height follow at offsets 4 and 8 of that record.
    EXPECT_EQ(read_word(element_ + 60), record);
    EXPECT_EQ(read_word(record + 4), 3u) << "width of bitmap 201";
    EXPECT_EQ(read_word(record + 8), 2u) << "height of bitmap 201";
    EXPECT_TRUE(recorder.problems().empty());
}

TEST_F(RecordingHostModuleTest, InstallElementsReportsAMissingBitmapAsSizeZero) {
    RecordingHost recorder(module_.get());
    // Offset 4 of the element is its resource number. The library's bitmaps are 201, 202 and 203,
    // so 999 cannot be found.
    write_word(element_ + 4, 999);
    ASSERT_TRUE(install_elements(recorder, element_));
    // The call still succeeds and the element still gets its record, with both sizes zero. The
    // failure shows in problems() and not in the result.
    EXPECT_EQ(read_word(element_ + 60), recorder.image_record_address());
    EXPECT_EQ(read_word(recorder.image_record_address() + 4), 0u);
    EXPECT_EQ(read_word(recorder.image_record_address() + 8), 0u);
    ASSERT_EQ(recorder.problems().size(), 1u);
    EXPECT_NE(recorder.problems()[0].find("no resource of type 2, id 999"), std::string::npos);
}

TEST_F(RecordingHostModuleTest, InstallElementsLeavesForeignElementsAlone) {
    RecordingHost recorder(module_.get());
    std::array<uint32_t, 24> foreign{};
    ASSERT_TRUE(install_elements(recorder, address_of(foreign.data())));
    ASSERT_TRUE(install_elements(recorder, 0));
    // Word 15 is byte offset 60, where an element of the module would receive the record's
    // address. Zero shows that nothing was written.
    EXPECT_EQ(foreign[15], 0u);
    EXPECT_EQ(recorder.problems().size(), 2u);
    EXPECT_EQ(recorder.calls().size(), 2u) << "recorded all the same";
}

TEST_F(RecordingHostModuleTest, ModuleCodeCallsThroughTheInstalledTableAtAnySkew) {
    RecordingHost recorder(module_.get());
    auto previous = recorder.install(*module_);
    ASSERT_TRUE(previous) << previous.error().text();
    // install() returns the table pointer it replaced, which is null in a module that has had no
    // table yet.
    EXPECT_EQ(*previous, 0u);
    EXPECT_EQ(read_word(*module_->export_address("ImportTable") + 4), recorder.table_address());
    recorder.set_result(ServiceSlot::send_event, 5);
    // The stack is shifted by a different amount for each call. Arguments and result must come
    // through unchanged in all three, which the combined record below confirms.
    for (StackSkew skew : {StackSkew::by4, StackSkew::by8, StackSkew::by12}) {
        auto result = send_event(66506, 225, skew);
        ASSERT_TRUE(result) << result.error().text();
        EXPECT_EQ(*result, 5u);
    }
    EXPECT_EQ(recorder.calls(),
              std::vector<ServiceCall>(3, {ServiceSlot::send_event, "send_event", {66506, 225}}));
}

TEST_F(RecordingHostModuleTest, ASwappedTableTakesTheNextCall) {
    RecordingHost first(module_.get());
    RecordingHost second(module_.get());
    ASSERT_TRUE(first.install(*module_));
    ASSERT_TRUE(send_event(1, 10, StackSkew::by4));
    // Installing the second table needs no step to remove the first. The module reads the pointer
    // anew for its next call, so the first recorder keeps its one call and gets no more.
    auto previous = second.install(*module_);
    ASSERT_TRUE(previous);
    EXPECT_EQ(*previous, first.table_address());
    ASSERT_TRUE(send_event(2, 20, StackSkew::by4));
    EXPECT_EQ(first.calls(),
              (std::vector<ServiceCall>{{ServiceSlot::send_event, "send_event", {1, 10}}}));
    EXPECT_EQ(second.calls(),
              (std::vector<ServiceCall>{{ServiceSlot::send_event, "send_event", {2, 20}}}));
}

TEST_F(RecordingHostModuleTest, RefusesAnImportTableWithoutTheServiceEntry) {
    // Overwrites the first entry's identifier before installing. install() checks it and refuses,
    // naming both the number found and the 15 it needs.
    write_word(*module_->export_address("ImportTable"), 7);
    RecordingHost recorder(module_.get());
    auto installed = recorder.install(*module_);
    ASSERT_FALSE(installed);
    EXPECT_NE(installed.error().text().find("ImportTable's first entry_id is 7, not 15"),
              std::string::npos)
        << installed.error().text();
}

}  // namespace
}  // namespace host
