// The cabinet reader on each platform (libmspack on Linux, the system's
// cabinet library under Windows) against the same cabinets, made by gcab
// (make_cabinets.sh) into the folder GAUGE_CABINET_DIR names.
#include "panel/cabinet_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace host::panel {
namespace {

std::string cabinets() {
    const char* folder = std::getenv("GAUGE_CABINET_DIR");
    return folder ? folder : "";
}

TEST(CabinetFiles, ListsTheNamesInTheirOrder) {
    ASSERT_FALSE(cabinets().empty()) << "GAUGE_CABINET_DIR is not set";
    const std::vector<std::string> names{"Logic.xml", "Needle.XML", "Z\xC3\xA4hler.xml",
                                         "parts\\inner.xml"};
    // A folder with a space and a letter beyond ASCII: UTF-8 paths open.
    for (const std::string& path :
         {cabinets() + "/Packed.cab", cabinets() + "/My Jet \xC3\xA9/Packed.cab"}) {
        auto files = cabinet_file_names(path);
        ASSERT_TRUE(files) << files.error().text();
        EXPECT_EQ(*files, names) << path;
    }
}

// Whatever is wrong, the error names the file; nothing crashes.
TEST(CabinetFiles, SaysWhyACabinetCannotBeListed) {
    ASSERT_FALSE(cabinets().empty()) << "GAUGE_CABINET_DIR is not set";
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"Short.cab", "cannot be read to the end of its file table: the cabinet is cut short"},
        {"Damaged.cab", "is a damaged cabinet: its header or file table is not valid"},
        {"Text.cab", "is not a cabinet: it does not start with \"MSCF\""},
        {"Missing.cab", "cannot be opened"},
    };
    for (const auto& c : cases) {
        const std::string path = cabinets() + "/" + c.file;
        auto files = cabinet_file_names(path);
        ASSERT_FALSE(files) << c.file;
        EXPECT_EQ(files.error().file, path);
        EXPECT_EQ(files.error().message, c.why) << c.file;
    }
}

}  // namespace
}  // namespace host::panel
