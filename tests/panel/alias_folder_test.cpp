// Where [fltsim] alias= leads: Windows paths made relative to the aircraft
// root, matched on disk without regard to case, and refused when they
// leave the root or lead nowhere.
#include "panel/alias_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace host::panel {
namespace {

// Tests alias handling in two stages. The parameterized cases turn alias text into a relative path
// or a refusal, with no folders made for them. The fixture then builds a small aircraft tree under
// the temporary folder and resolves aliases against it, so that spelling on disk and missing
// folders count.
struct RelativeCase {
    const char* name;
    const char* alias;
    const char* expected;  // the path, or the refusal
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const RelativeCase& c, std::ostream* os) {
    *os << c.name;
}

class AliasPathTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(AliasPathTest, IsRelativeToTheAircraftRoot) {
    auto path = alias_relative_path(GetParam().alias);
    // Success and refusal are both reduced to one string, so a path where a refusal was expected
    // fails with both texts shown. generic_string() gives forward slashes.
    EXPECT_EQ(path ? path->generic_string() : path.error().text(), GetParam().expected);
}

// In ClimbWithinTheRoot the ".." cancels Cessna and leaves Piper/panel; in ClimbOut the first ".."
// has nothing to cancel, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Aliases, AliasPathTest,
    ::testing::Values(RelativeCase{"Backslashes", "Cessna\\panel", "Cessna/panel"},
                      RelativeCase{"Slashes", "Cessna/panel", "Cessna/panel"},
                      RelativeCase{"DotsAndDoubleSeparators", ".\\Cessna\\\\panel\\",
                                   "Cessna/panel"},
                      RelativeCase{"ClimbWithinTheRoot", "Cessna\\..\\Piper\\panel", "Piper/panel"},
                      RelativeCase{"Empty", "", "alias '': names no folder"},
                      RelativeCase{"OnlyDots", ".\\.", "alias '.\\.': names no folder"},
                      RelativeCase{"Absolute", "\\Aircraft\\panel",
                                   "alias '\\Aircraft\\panel': is an absolute path; an alias is "
                                   "relative to the aircraft folder"},
                      RelativeCase{"DriveLetter", "C:\\FS\\panel",
                                   "alias 'C:\\FS\\panel': is an absolute path; an alias is "
                                   "relative to the aircraft folder"},
                      RelativeCase{"ClimbOut", "..\\..\\panel",
                                   "alias '..\\..\\panel': climbs out of the aircraft folder"}),
    [](const auto& info) { return std::string(info.param.name); });

class AliasFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's trees.
        root_ = std::filesystem::temp_directory_path() /
                ("alias_folder_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Cessna172" / "Panel");
        // Piper gets no Panel folder, so the refusal test fails on the last part of its path and
        // not on the first.
        std::filesystem::create_directories(root_ / "Piper");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
};

TEST_F(AliasFolderTest, FindsTheFolderWithoutRegardToCase) {
    auto folder = resolve_alias_folder(root_, "cessna172\\PANEL");
    ASSERT_TRUE(folder) << folder.error().text();
    // The result carries the spelling on disk, not that of the alias.
    EXPECT_EQ(*folder, root_ / "Cessna172" / "Panel");
}

TEST_F(AliasFolderTest, RefusesAFolderThatIsNotThere) {
    auto folder = resolve_alias_folder(root_, "Piper\\panel");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().text(),
              "alias 'Piper\\panel': no folder " + (root_ / "Piper" / "panel").string());
}

}  // namespace
}  // namespace host::panel
