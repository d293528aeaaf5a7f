// Which file a request for the panel folder may read, on each platform's
// paths: a file inside it (in any case of its name where the system's
// files are named so), never one outside it, however the request is
// written.
#include "serve/contained_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/utf8_path.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;

class ContainedPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of each test's own: the tests may run at once.
        root_ = fs::temp_directory_path() /
                (std::string("contained_path_test_") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "panel" / "sub");
        std::ofstream(root_ / "panel" / "panel.cfg") << "[Window00]";
        std::ofstream(root_ / "panel" / "sub" / "face.bmp") << "BM";
        std::ofstream(root_ / "outside.txt") << "secret";
    }
    void TearDown() override { fs::remove_all(root_); }
    ContainedPath ask(const std::string& relative) const {
        return contained_path(host::utf8_of(root_ / "panel"), "/panel/" + relative, relative);
    }
    fs::path root_;
};

TEST_F(ContainedPathTest, ServesAFileInsideTheFolder) {
    for (const char* inside : {"panel.cfg", "sub/face.bmp"}) {
        const ContainedPath got = ask(inside);
        EXPECT_EQ(got.status, 200) << inside << ": " << got.message;
        EXPECT_TRUE(fs::equivalent(host::path_of(got.file), root_ / "panel" / host::path_of(inside)))
            << got.file;
    }
}

TEST_F(ContainedPathTest, RefusesEveryWayOut) {
    // Its absolute path, with '/' separators ("/tmp/...", "C:/..."), and
    // without its first letter ("tmp/...", ":/...").
    const std::u8string generic = (root_ / "outside.txt").generic_u8string();
    const std::string outside(generic.begin(), generic.end());
    for (const std::string& out :
         {std::string("../outside.txt"), std::string("sub/../../outside.txt"), outside,
          outside.substr(1), std::string("sub\\..\\..\\outside.txt")}) {
        const ContainedPath got = ask(out);
        EXPECT_NE(got.status, 200) << out << " was served as " << got.file;
        EXPECT_TRUE(got.file.empty()) << out;
    }
}

}  // namespace
}  // namespace panelhost::serve
