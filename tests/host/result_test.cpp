// Errors as fields a checker can print as a table, and results that refuse
// to hand out a value they do not hold.
#include "core/result.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/byte_view.h"
#include "image/pe_image.h"

namespace host {
namespace {

TEST(StructuredError, ABoundsFailureNamesFileStructureAndOffset) {
    const std::vector<uint8_t> bytes(16);
    ByteView view(bytes, "panel/Broken.gau");
    // 8 bytes from offset 12 would end at 20, past the 16 there are. The same facts must appear
    // both as fields and in the text.
    Status status = view.require(12, 8, "section table");
    ASSERT_FALSE(status);
    const Error& error = status.error();
    EXPECT_EQ(error.file, "panel/Broken.gau");
    EXPECT_EQ(error.structure, "section table");
    ASSERT_TRUE(error.offset);
    EXPECT_EQ(*error.offset, 12u);
    EXPECT_EQ(error.text(),
              "panel/Broken.gau: section table (offset 0xc, size 0x8) extends past end of file "
              "(size 0x10)");
}

TEST(StructuredError, ALoaderFailureNamesTheFile) {
    // The folder is missing as well as the file, and the message names the folder that does not
    // exist.
    auto module = load_module("/nonexistent/Missing.gau");
    ASSERT_FALSE(module);
    EXPECT_EQ(module.error().file, "/nonexistent/Missing.gau");
    EXPECT_EQ(module.error().text(),
              "/nonexistent/Missing.gau: cannot open the file: there is no folder "
              "\"nonexistent\" in /");
}

TEST(StructuredError, ContextFromTheCallerGoesBeforeTheMessage) {
    Error inner = Error::at("function at 0x10", 0x10, "popped 4 bytes");
    // The file and the context go in front of the text, while structure and offset keep naming the
    // inner place of the failure.
    Error outer = inner.within("dist/Tavelin_Oil.gau", "entry point");
    EXPECT_EQ(outer.text(), "dist/Tavelin_Oil.gau: entry point: function at 0x10: popped 4 bytes");
    EXPECT_EQ(outer.structure, "function at 0x10");
    // Comparing with an optional makes a missing offset fail the test instead of being
    // dereferenced.
    EXPECT_EQ(outer.offset, std::optional<uint64_t>(0x10));
}

Status fails() {
    return Error::in("a.gau", "damaged");
}
Result<int> passes_a_failed_status_on() {
    // Returning s relies on the conversion from a failed Status to Result<int>, which must carry
    // the error along.
    if (auto s = fails(); !s) return s;
    return 1;
}

TEST(ResultConversion, AFailedStatusBecomesAFailedResultOfAnyType) {
    auto result = passes_a_failed_status_on();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text(), "a.gau: damaged");
}

TEST(ResultDeathTest, UsingTheValueOfAFailedResultStopsWithItsMessage) {
    Result<int> failed = Error::in("a.gau", "damaged");
    // The statement runs in a child process that must die, and its error output is matched against
    // the pattern. The cast marks the unused value as intended.
    EXPECT_DEATH((void)*failed, "used the value of a failed result: a.gau: damaged");
}

}  // namespace
}  // namespace host
