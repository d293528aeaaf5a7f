// How an image's addresses and words are told in messages: at the module's
// preferred base, and a word as its file holds it, whatever the loader did
// to it where it mapped the image.
#include "image/image_range.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

// An image of 0x8000 bytes mapped at 0x30000000, 0x20000000 above its
// preferred base; the loader moved the word at RVA 0x100 once and the one
// at 0x200 twice (named twice by the relocation blocks).
const std::vector<uint32_t> kRelocated = {0x100, 0x200, 0x200};
const ImageRange kImage{0x30000000, 0x8000, "moved.gau", 0x10000000, kRelocated};

struct WordCase {
    const char* name;
    uint32_t held_at;
    uint32_t value;    // as read where the image lies
    uint32_t in_file;  // as told
};

const WordCase kWords[] = {
    {"RelocatedPointerIntoTheImage", 0x30000100, 0x30002000, 0x10002000},
    // Damaged: it led outside the image in the file too.
    {"RelocatedPointerOutOfTheImage", 0x30000100, 0x20000040, 0x40},
    {"RelocatedTwice", 0x30000200, 0x50002000, 0x10002000},
    {"ANumberOfTheFile", 0x30000300, 0x75626544, 0x75626544},
    {"Null", 0x30000300, 0, 0},
    // A word the loader left alone that leads into the image where it lies
    // is an address inside the image all the same.
    {"UnrelocatedWordInsideTheImage", 0x30000300, 0x30001000, 0x10001000},
    {"TheImagesEnd", 0x30000300, 0x30008000, 0x10008000},
    {"HeldOutsideTheImage", 0x40000000, 0x20000040, 0x20000040},
};

class TellingWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(TellingWords, AsTheFileHoldsThem) {
    EXPECT_EQ(kImage.as_in_file(GetParam().held_at, GetParam().value), GetParam().in_file);
}

INSTANTIATE_TEST_SUITE_P(Words, TellingWords, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TellingAddresses, InsideTheImageAtThePreferredBaseAnyOtherAsItIs) {
    EXPECT_EQ(kImage.told(0x30000000), 0x10000000u);
    EXPECT_EQ(kImage.told(0x30008000), 0x10008000u) << "where a list that runs off it stops";
    EXPECT_EQ(kImage.told(0x30008001), 0x30008001u);
    EXPECT_EQ(kImage.told(0x2fffffff), 0x2fffffffu);
    EXPECT_EQ(kImage.address_text(0x30000040), "0x10000040");
    EXPECT_EQ(kImage.word_text(0x30000100, 0x20000040), "0x40");
    // Bytes that are no module's are told as they lie.
    const ImageRange bytes{0x30000000, 0x8000, "bytes"};
    EXPECT_EQ(bytes.told(0x30000040), 0x30000040u);
    EXPECT_EQ(bytes.as_in_file(0x30000100, 0x30002000), 0x30002000u);
}

}  // namespace
}  // namespace host
