/*
 * Tests reading face files and composing framed faces. The file tests write a small legend and a
 * face text to disk and read them back through read_face_art, with a table of malformed texts for
 * the refusals. The frame tests skip the files: they build a FaceArt in memory and compare what
 * compose_face draws around it, character by character.
 */
#include "face_art.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "frame.h"

namespace {

namespace fs = std::filesystem;

// A legend and a face file written into a fresh temporary folder per test.
class FaceFile : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_);
        write("legend.txt", "# colours\nK 0 0 0 black\n. 30 30 30 face\nW 255 255 255 white\n");
        // Has to follow the write, since the legend is read from that file. It knows just K, the
        // dot and W, which is why X serves as the unknown character below.
        legend_ = Legend::read(dir_ / "legend.txt");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller opens it.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // A 7 x 7 face leaves a 3 x 3 grid inside the frame.
    FaceArt read(const std::string& text) {
        return read_face_art(write("face.txt", text), 7, legend_);
    }

    fs::path dir_ = fs::temp_directory_path() / ("button_faces_test_" + std::to_string(getpid()));
    Legend legend_;
};

TEST_F(FaceFile, ReadsTheFrameAndTheGridAfterComments) {
    const FaceArt art = read("# a dot\nframe rounded\n...\n.W.\n...\n");
    EXPECT_EQ(art.frame, FrameStyle::rounded);
    EXPECT_EQ(art.grid, (CharGrid{"...", ".W.", "..."}));
}

TEST_F(FaceFile, UnframedGridCoversTheWholeFace) {
    std::string rows;
    for (int i = 0; i < 7; ++i) rows += "KKKKKKK\n";
    // Without a frame the grid's side is the face size itself, so seven rows of seven are needed
    // and compose_face has nothing to add.
    const FaceArt art = read("frame none\n" + rows);
    EXPECT_EQ(art.grid.size(), 7u);
    EXPECT_EQ(compose_face(art, 7), art.grid);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* message;
};

const BadFile kBadFiles[] = {
    {"NoFrameLine", "...\n...\n...\n", "line 1: expected \"frame none\""},
    {"Empty", "", "no frame line"},
    {"RowTooShort", "frame square\n...\n..\n...\n", "line 3: row is 2 pixels wide, not 3"},
    {"RowTooLong", "frame square\n...\n....\n...\n", "line 3: row is 4 pixels wide, not 3"},
    {"TooFewRows", "frame square\n...\n...\n", "2 rows, not 3"},
    {"TooManyRows", "frame square\n...\n...\n...\n...\n", "line 5: more than 3 rows"},
    {"CharacterNotInLegend", "frame square\n...\n.X.\n...\n", "line 3: 'X' is not in the legend"},
};

class BadFaceFile : public FaceFile, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFaceFile, IsRejectedNamingFileAndLine) {
    try {
        // The result is dropped because returning at all is the failure; FAIL on the next line
        // then ends the test.
        read(GetParam().text);
        FAIL() << "accepted";
    } catch (const FaceError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("face.txt: "), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, BadFaceFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame is lit from the top left; the outer ring is the brighter and the
// darker of the two; rounded faces end in pure black corners.
TEST(Frame, RoundedFaceHasBlackCorners) {
    // Two rings on each side of the 3 x 3 grid give 3 + 2 * 2 = 7. In the expected picture m marks
    // where lit and shaded sides meet: top right and bottom left of the inner ring.
    const FaceArt art{FrameStyle::rounded, {"...", ".W.", "..."}};
    EXPECT_EQ(compose_face(art, 7), (CharGrid{
                                        "KHHHHHK",
                                        "HhhhhmS",
                                        "Hh...sS",
                                        "Hh.W.sS",
                                        "Hh...sS",
                                        "HmssssS",
                                        "KSSSSSK",
                                    }));
}

TEST(Frame, SquareFaceKeepsTheBevelInItsCorners) {
    const FaceArt art{FrameStyle::square, {"...", ".W.", "..."}};
    const CharGrid face = compose_face(art, 7);
    // Where the rounded face has K, the lit top left corner stays H, the shaded bottom right stays
    // S, and the other two become m.
    EXPECT_EQ(face[0], "HHHHHHm");
    EXPECT_EQ(face[6], "mSSSSSS");
}

}  // namespace
