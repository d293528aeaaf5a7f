// Export names read from a hand-built image: the bounds on a name's length
// and the refusal of names that share their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "image/pe_loader_steps.h"

namespace host {
namespace {

// An image with an export directory of one function and two names.
class ExportImage {
  public:
    // Large enough for the longest test name: 4096 letters from 0x1800 put their NUL at 0x2800,
    // still inside the image.
    static constexpr uint32_t kSize = 0x3000;
    static constexpr uint32_t kDirectory = 0x100;
    static constexpr uint32_t kNames = 0x150;
    static constexpr uint32_t kFirstName = 0x200;
    static constexpr uint32_t kSecondName = 0x210;

    // Builds a directory that reads without error, which each case then changes in one place. The
    // function table is at 0x140 and the ordinal table at 0x160, where the zero bytes send both
    // names to function 0.
    ExportImage() {
        word(kDirectory + 20, 1);  // functions
        word(kDirectory + 24, 2);  // names
        word(kDirectory + 28, 0x140);
        word(kDirectory + 32, kNames);
        word(kDirectory + 36, 0x160);  // both ordinals 0
        // The function's rva lies outside the directory's 40 bytes at 0x100; an rva inside them
        // would mark a forwarder.
        word(0x140, 0x1000);
        word(kNames, kFirstName);
        word(kNames + 4, kSecondName);
        text(kFirstName, "Linkage");
        text(kSecondName, "ImportTable");
        headers_.directories[kExportDirectory] = {kDirectory, 40};
    }

    // An rva is used directly as an index, as in a mapped image.
    void word(uint32_t rva, uint32_t value) { std::memcpy(&bytes_[rva], &value, 4); }
    void text(uint32_t rva, const char* s) { std::memcpy(&bytes_[rva], s, strlen(s) + 1); }
    // `length` letters from `rva`, then a NUL.
    void letters(uint32_t rva, uint32_t length) {
        std::memset(&bytes_[rva], 'A', length);
        bytes_[rva + length] = 0;
    }

    Result<std::vector<ExportEntry>> read() const {
        return read_exports(ByteView(bytes_, "exports.dll", "image", "rva"), headers_);
    }

  private:
    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kSize);
    PeHeaders headers_;
};

struct NameCase {
    const char* name;
    std::function<void(ExportImage&)> change;
    const char* message;  // empty: the names are read
};

const NameCase kNameCases[] = {
    {"TwoNames", [](ExportImage&) {}, ""},
    {"NameOf4095Letters",
     [](ExportImage& image) {
         image.word(ExportImage::kNames + 4, 0x1800);
         // With the NUL this takes 4096 bytes, the longest name accepted.
         image.letters(0x1800, 4095);
     },
     ""},
    {"NameOf4096Letters",
     [](ExportImage& image) {
         image.word(ExportImage::kNames + 4, 0x1800);
         // One letter more puts the NUL in byte 4097. It is still inside the image, so the length
         // limit is what refuses the name.
         image.letters(0x1800, 4096);
     },
     "exports.dll: export name at rva 0x1800 has no end within 4096 bytes"},
    {"NameRunningToTheImageEnd",
     [](ExportImage& image) {
         image.word(ExportImage::kNames + 4, ExportImage::kSize - 8);
         image.letters(ExportImage::kSize - 8, 7);
         // Overwrites the last four bytes, including the NUL that letters() put at 0x2fff, with
         // 'A', so the name runs to the end of the image.
         image.word(ExportImage::kSize - 4, 0x41414141);
     },
     "exports.dll: export name (rva 0x2ff8) has no NUL before the end of image"},
    {"TwoNamesSharingOneString",
     [](ExportImage& image) { image.word(ExportImage::kNames + 4, ExportImage::kFirstName); },
     "exports.dll: export name at rva 0x200 overlaps the export name at rva 0x200"},
    {"NameInsideAnother",
     [](ExportImage& image) { image.word(ExportImage::kNames + 4, ExportImage::kFirstName + 3); },
     "exports.dll: export name at rva 0x203 overlaps the export name at rva 0x200"},
};

class ExportNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportNameTest, ReadsOnlyNamesOfTheirOwn) {
    ExportImage image;
    GetParam().change(image);
    auto exports = image.read();
    std::string message = GetParam().message;
    if (message.empty()) {
        ASSERT_TRUE(exports) << exports.error().text();
        ASSERT_EQ(exports->size(), 2u);
        EXPECT_EQ(exports->at(0).name, "Linkage");
        // The second name goes through ordinal 0 to the one function, so its rva is the same
        // whichever string the case gave it.
        EXPECT_EQ(exports->at(1).rva, 0x1000u);
        return;
    }
    ASSERT_FALSE(exports) << exports->size() << " exports read";
    // Compared whole, unlike a search for a part, so the rva of both names in an overlap is
    // checked too.
    EXPECT_EQ(exports.error().text(), message);
}

INSTANTIATE_TEST_SUITE_P(Names, ExportNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host
