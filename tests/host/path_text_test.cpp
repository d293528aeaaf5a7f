// Paths as designers type them and as messages print them, and paths
// beyond ASCII through every way the host opens a file: on Windows the
// standard library's narrow paths are in a code page, so a folder named
// "Jörg" would not open unless the host goes through UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/folder_entry.h"
#include "core/utf8_path.h"
#include "fixtures.h"
#include "image/pe_image.h"
#include "path_forms.h"
#include "platform/console.h"
#include "platform/path_display.h"

namespace host {
namespace {

namespace fs = std::filesystem;

TEST(PathText, MessagesShowPathsInTheSystemsForm) {
    for (const auto& form : testing::kPathForms)
        EXPECT_EQ(display_path(form.given), form.shown) << form.given;
}

// `panelhost check C:\Gauges\*.gau` in a command prompt checks every
// module there, as a POSIX shell would have it.
TEST(PathText, WildcardsAreExpandedWhereTheShellLeavesThem) {
    const std::string folder = utf8_of(fs::temp_directory_path()) + "/wildcards \xC3\xA9";
    std::error_code error;
    fs::remove_all(path_of(folder), error);
    ASSERT_TRUE(fs::create_directories(path_of(folder)));
    for (const char* name : {"b.gau", "a.gau", "c.txt"}) std::ofstream(path_of(folder + "/" + name));
    const std::string pattern = folder + "/*.gau", none = folder + "/none*.gau";

    const std::vector<std::string> arguments = expand_wildcards(
        {{"*.gau", false}, {"check", false}, {pattern, false}, {pattern, true}, {none, false}});
    std::vector<std::string> expected = {"*.gau", "check", pattern, pattern, none};
    if (testing::kProgramExpandsWildcards)
        expected = {"*.gau", "check", folder + "/a.gau", folder + "/b.gau", pattern, none};
    EXPECT_EQ(arguments, expected);
    fs::remove_all(path_of(folder), error);
}

TEST(PathText, NamesBeyondAsciiOpenAndListAsUtf8) {
    const std::string folder = utf8_of(fs::temp_directory_path()) + "/J\xC3\xB6rg \xCE\xB1\xCE\xB2";
    const std::string file = folder + "/Z\xC3\xA4hler.gau";
    std::error_code error;
    fs::remove_all(path_of(folder), error);
    ASSERT_TRUE(fs::create_directories(path_of(folder)));
    const std::vector<uint8_t> bytes = testing::read_fixture("fixture_library.dll");
    std::ofstream(path_of(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    auto module = load_module(file);
    EXPECT_TRUE(module) << module.error().text();
    // Found in another ASCII case, through the path in its shown form.
    auto found =
        entry_in_any_case(path_of(display_path(folder)), "z\xC3\xA4HLER.GAU", EntryKind::file);
    ASSERT_TRUE(found);
    EXPECT_TRUE(load_module(utf8_of(*found))) << utf8_of(*found);
    fs::remove_all(path_of(folder), error);
}

// With the name in several spellings and none exact, every file system
// gives the same one: the first in byte order.
TEST(PathText, AnyCaseLookupsPreferTheExactSpellingThenByteOrder) {
    const fs::path folder = fs::temp_directory_path() / "any_case_lookup";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder / "Sub");
    for (const char* name : {"gps.BMP", "Gps.bmp", "GPS.bmp"})
        std::ofstream(folder / name) << name;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        files += entry.is_regular_file();
    if (files == 3) {  // a file system that tells letter cases apart
        EXPECT_EQ(entry_in_any_case(folder, "gps.bmp"), folder / "GPS.bmp");
        EXPECT_EQ(entry_in_any_case(folder, "Gps.bmp"), folder / "Gps.bmp");
        EXPECT_EQ(FolderListing(folder).find("GPS.BMP", EntryKind::file), "GPS.bmp");
    }
    EXPECT_EQ(FolderListing(folder).find("sub", EntryKind::folder), "Sub");
    EXPECT_EQ(FolderListing(folder).find("sub", EntryKind::file), std::nullopt);
    EXPECT_EQ(FolderListing(folder / "missing").find("gps.bmp"), std::nullopt);
    fs::remove_all(folder, error);
}

}  // namespace
}  // namespace host
