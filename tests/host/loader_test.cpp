// Loading good fixture DLLs: placement, relocation, exports, sections and
// the entry point, for two images of the same code with different bases and
// section alignments.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "image/pe_image.h"
#include "runtime/entry_call.h"
#include "runtime/module_call.h"

namespace host {
namespace {

using testing::fixture_path;

// Runs the same checks on two fixture DLLs, each loaded anew by LoadedImageTest::SetUp; an
// ImageCase names the DLL and holds what its headers should yield. The checks turn an exported
// name into an address through exported() and then read the memory or call the code there
// directly, since the image is mapped in this very process. The LoadModule tests at the end need
// no case: they choose the address themselves, open a path that does not exist, or load at an
// address that was just given up.
struct ImageCase {
    const char* name;
    const char* file;
    uint32_t preferred_base;
    uint32_t section_alignment;
};

class LoadedImageTest : public ::testing::TestWithParam<ImageCase> {
  protected:
    void SetUp() override {
        auto loaded = load_module(fixture_path(GetParam().file));
        ASSERT_TRUE(loaded) << loaded.error().text();
        // The module comes only with SetUp, after the fixture object is built, so it is held by
        // pointer. It is unmapped when the fixture is destroyed, and every address taken from it
        // ends there.
        module_ = std::make_unique<LoadedModule>(std::move(*loaded));
    }

    // An ASSERT cannot be used in a function that returns a value, so a missing export is recorded
    // as a failure and the test goes on with address 0.
    uint32_t exported(const char* name) {
        auto address = module_->export_address(name);
        EXPECT_TRUE(address) << address.error().text();
        return address ? *address : 0;
    }

    std::unique_ptr<LoadedModule> module_;
};

TEST_P(LoadedImageTest, ReportsItsPlacement) {
    EXPECT_EQ(module_->preferred_base(), GetParam().preferred_base);
    EXPECT_NE(module_->base(), 0u);
    EXPECT_EQ(module_->base() % 0x1000, 0u);
    EXPECT_GT(module_->image_size(), 0u);
    EXPECT_TRUE(module_->contains(module_->entry_point(), 1));
    for (const Section& s : module_->sections()) {
        // virtual_address counts from the image's base, which is why the next check adds base(). A
        // section at 0x3000 would do for the DLL aligned to 0x1000 but not for the one aligned to
        // 0x2000.
        EXPECT_EQ(s.virtual_address % GetParam().section_alignment, 0u) << s.name;
        EXPECT_TRUE(module_->contains(module_->base() + s.virtual_address, s.virtual_size))
            << s.name;
    }
}

TEST_P(LoadedImageTest, MovesAbsoluteAddressesToWhereTheImageLies) {
    // At its preferred base an image needs no relocation, and the checks below would hold even if
    // the loader applied none.
    ASSERT_NE(module_->base(), module_->preferred_base()) << "the image must lie elsewhere";
    // The pointer's word comes from the file and the export's address from the real base, so they
    // agree only once the word was moved. For an image preferring 0x10000000 and lying at
    // 0x30000000, 0x10002000 must read 0x30002000.
    EXPECT_EQ(read_word(exported("fixture_pointer_to_answer")), exported("fixture_answer_value"));
    EXPECT_EQ(read_word(exported("fixture_pointer_to_function")), exported("fixture_answer"));
    EXPECT_EQ(read_word(exported("fixture_answer_value")), 42u);
}

TEST_P(LoadedImageTest, ExportsEveryNameOfItsDefinitionFile) {
    std::vector<std::string> names = module_->export_names();
    // Sorted so that the comparison does not depend on the order in which export_names() lists
    // them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "ImportTable", "fixture_answer", "fixture_answer_value",
                         "fixture_argument_address", "fixture_element", "fixture_entry_calls",
                         "fixture_half", "fixture_pointer_to_answer", "fixture_pointer_to_function",
                         "fixture_send_event", "fixture_subtract"}));
    for (const std::string& name : names)
        EXPECT_TRUE(module_->contains(exported(name.c_str()), 1)) << name;
    auto missing = module_->export_address("Linkage");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), fixture_path(GetParam().file) + ": no export named Linkage");
}

TEST_P(LoadedImageTest, EntryPointReceivesInstanceReasonAndReserved) {
    auto result = call_entry(*module_, kDllProcessAttach, StackSkew::by4);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(*result, 1u);
    // Four words: the three arguments as the entry point got them, then a count of its calls. A
    // count of 1 on a freshly mapped image also shows that loading did not call the entry point by
    // itself.
    uint32_t calls = exported("fixture_entry_calls");
    EXPECT_EQ(read_word(calls), module_->base());
    EXPECT_EQ(read_word(calls + 4), kDllProcessAttach);
    EXPECT_EQ(read_word(calls + 8), 0u);
    EXPECT_EQ(read_word(calls + 12), 1u);
}

TEST_P(LoadedImageTest, ExportedFunctionsRunInThisProcess) {
    auto answer = call_word(exported("fixture_answer"), {});
    ASSERT_TRUE(answer) << answer.error().text();
    EXPECT_EQ(*answer, 42u);
    // The order of the operands shows in the result: 10 - 3 is 7, while swapped they would give
    // 0xfffffff9.
    const uint32_t operands[] = {10, 3};
    auto difference = call_word(exported("fixture_subtract"), operands);
    ASSERT_TRUE(difference) << difference.error().text();
    EXPECT_EQ(*difference, 7u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadedImageTest,
                         ::testing::Values(ImageCase{"ModuleBase", "fixture_library.dll",
                                                     0x10000000, 0x1000},
                                           ImageCase{"OtherBaseAndAlignment", "fixture_rebased.dll",
                                                     0x62000000, 0x2000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadModule, PlacesTheImageWhereAsked) {
    // Free in any process of these tests: below the shadow memory that
    // AddressSanitizer keeps from 0x20000000 on in an i386 process, and far
    // from where the system maps on its own.
    constexpr uint32_t kAddress = 0x1c000000;
    auto module = load_module(fixture_path("fixture_library.dll"), {.map_at = kAddress});
    ASSERT_TRUE(module) << module.error().text();
    EXPECT_EQ(module->base(), kAddress);
    auto pointer = module->export_address("fixture_pointer_to_answer");
    auto answer = module->export_address("fixture_answer_value");
    // The word was moved by 0x1c000000 - 0x10000000 = 0x0c000000, so a chosen address is relocated
    // like one the system picks.
    EXPECT_EQ(*reinterpret_cast<uint32_t*>(uintptr_t(*pointer)), *answer);
}

TEST(LoadModule, NamesAFileItCannotOpen) {
    auto module = load_module("/nonexistent/Nothing.gau");
    ASSERT_FALSE(module);
    EXPECT_EQ(module.error().text(),
              "/nonexistent/Nothing.gau: cannot open the file: there is no folder "
              "\"nonexistent\" in /");
}

TEST(LoadModule, UnmapsWhenTheModuleGoesAway) {
    // The file is read first: the memory a read takes may be mapped anywhere,
    // the freed range too.
    const std::vector<uint8_t> bytes = testing::read_fixture("fixture_library.dll");
    uint32_t base = 0;
    {
        auto module = load_module_bytes(bytes, "fixture_library.dll");
        ASSERT_TRUE(module) << module.error().text();
        // Only the number outlives the block; the module and its mapping go at the closing brace.
        base = module->base();
    }
    // The same fixed address is free again.
    auto again = load_module_bytes(bytes, "fixture_library.dll", {.map_at = base});
    ASSERT_TRUE(again) << again.error().text();
    EXPECT_EQ(again->base(), base);
}

}  // namespace
}  // namespace host
