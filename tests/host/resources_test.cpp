// Resources of the fixture library: look-up by type, identifier and
// language, and its version resource read in full.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "formats/version_info.h"
#include "image/pe_image.h"
#include "records/module_resources.h"

namespace host {
namespace {

using testing::fixture_path;

// The same numbers as 0x409 and 0x407 in the version resource's translations.
constexpr uint32_t kEnglishUs = 1033;
constexpr uint32_t kGerman = 1031;

class FixtureResourcesTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so module_ is set whenever a test
    // runs.
    void SetUp() override {
        auto loaded = load_module(fixture_path("fixture_library.dll"));
        ASSERT_TRUE(loaded) << loaded.error().text();
        module_ = std::make_unique<LoadedModule>(std::move(*loaded));
    }
    std::unique_ptr<LoadedModule> module_;
};

TEST_F(FixtureResourcesTest, ListsTheBitmapIdentifiersOnce) {
    EXPECT_EQ(module_->resource_ids(kResourceBitmap), (std::vector<uint32_t>{201, 202, 203}));
    EXPECT_EQ(module_->resource_ids(kResourceVersion), (std::vector<uint32_t>{1}));
    // A type the library doesn't have gives an empty list, not an error.
    EXPECT_TRUE(module_->resource_ids(3).empty());
}

TEST_F(FixtureResourcesTest, FindsAResourceByLanguageAndInsideTheImage) {
    auto bitmap = module_->find_resource(kResourceBitmap, 201, kEnglishUs);
    ASSERT_TRUE(bitmap) << bitmap.error().text();
    // 40 + 16 + 8 = 64 bytes exactly, so a length that ran on into neighbouring data would fail.
    EXPECT_EQ(bitmap->size(), 40u + 4 * 4 + 2 * 4);
    // The result points into the loaded module and is no copy, so it is valid only as long as the
    // module is.
    EXPECT_TRUE(
        module_->contains(uint32_t(reinterpret_cast<uintptr_t>(bitmap->data())), bitmap->size()));
    EXPECT_TRUE(module_->find_resource(kResourceBitmap, 203, kGerman));
    EXPECT_TRUE(module_->find_resource(kResourceBitmap, 203)) << "any language";
}

TEST_F(FixtureResourcesTest, NamesWhatItCouldNotFind) {
    // Identifier 203 exists in German, so only the language is wrong. A search that names a
    // language doesn't fall back to another.
    auto wrong_language = module_->find_resource(kResourceBitmap, 203, kEnglishUs);
    ASSERT_FALSE(wrong_language);
    EXPECT_EQ(wrong_language.error().text(), fixture_path("fixture_library.dll") +
                                                 ": no resource of type 2, id 203, language 1033");
    EXPECT_FALSE(module_->find_resource(kResourceBitmap, 999));
}

TEST_F(FixtureResourcesTest, ReadsTheVersionResource) {
    auto version = read_version_info(*module_);
    ASSERT_TRUE(version) << version.error().text();
    EXPECT_EQ(version->file_version, (std::array<uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(version->product_version, (std::array<uint16_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(version->file_flags_mask, 0x3Fu);
    EXPECT_EQ(version->file_os, 0x40004u);
    EXPECT_EQ(version->file_type, 2u);
    using Strings = std::map<std::string, std::string>;
    // The key is the language and code page in hexadecimal: 0409 and 04b0, which is 1200. The
    // translations below give the same pairs as numbers.
    EXPECT_EQ(version->string_tables.at("040904b0"),
              (Strings{{"FileDescription", "Loader test library"}, {"FileVersion", "1, 2, 3, 4"}}));
    EXPECT_EQ(version->string_tables.at("040704b0"),
              (Strings{{"FileDescription", "Gr\u00fc\u00dfe"}}));
    EXPECT_EQ(version->translations, (std::vector<Translation>{{0x409, 1200}, {0x407, 1200}}));
}

// Damaged version resources, made from the fixture's good one.
struct VersionDamage {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*damage)(std::vector<uint8_t>&);
    const char* message;
};

// The offsets follow the layout of a version node. Three 16-bit words take 6 bytes, so the key
// starts at byte 6. VS_VERSION_INFO with its NUL is 16 characters of 2 bytes and ends at 38;
// padded to a multiple of four, the fixed information and its signature start at 40. The first
// word is the node's length, and four bytes are too few even for the three words.
const VersionDamage kVersionDamage[] = {
    {"CutShort", [](auto& b) { b.resize(4); }, "version node at offset 0x0 is cut short"},
    {"LengthBeyondTheResource", [](auto& b) { testing::put_u16(b, 0, uint16_t(b.size() + 4)); },
     "beyond its parent"},
    {"WrongSignature", [](auto& b) { b[40] ^= 0xFF; }, "VS_FIXEDFILEINFO signature is"},
    {"OtherRootKey", [](auto& b) { b[6] = 'X'; }, "not VS_VERSION_INFO"},
};

class VersionDamageTest : public ::testing::TestWithParam<VersionDamage> {};

TEST_P(VersionDamageTest, IsRefusedWithAMessage) {
    auto module = load_module(fixture_path("fixture_library.dll"));
    ASSERT_TRUE(module) << module.error().text();
    auto good = module->find_resource(kResourceVersion, 1);
    ASSERT_TRUE(good);
    // The damage is done to a copy, since the resource itself lies inside the loaded module.
    std::vector<uint8_t> bytes(good->begin(), good->end());
    GetParam().damage(bytes);
    // This form takes bare bytes and a name for them, and the name must open the error message.
    auto version = read_version_info(bytes, "damaged version");
    ASSERT_FALSE(version);
    EXPECT_EQ(version.error().text().rfind("damaged version: ", 0), 0u) << version.error().text();
    EXPECT_NE(version.error().text().find(GetParam().message), std::string::npos)
        << version.error().text();
}

INSTANTIATE_TEST_SUITE_P(Resources, VersionDamageTest, ::testing::ValuesIn(kVersionDamage),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host
