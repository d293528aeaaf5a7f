// Finding the modules a panel names as the simulator does, in a tree of
// folders made for the test: subfolder paths in any case, each kind of
// module, the order of places and kinds, refused paths, and the gauges an
// XML folder or a cabinet (made with Debian's gcab) holds.
#include "panel/module_resolver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "panel/cabinet_files.h"
#include "panel/gauge_name_check.h"

extern char** environ;

namespace host::panel {
namespace {

namespace fs = std::filesystem;

// Runs a program with arguments (no shell) in folder; true when it exits 0.
bool run_in(const fs::path& folder, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

void touch(const fs::path& file, const std::string& bytes = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The tree every test searches: a panel folder and two gauges folders.
class ModuleTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("module_resolver_test_" + std::to_string(getpid()));
        fs::remove_all(root_);
        const fs::path panel = root_ / "panel", gauges = root_ / "gauges", more = root_ / "more";
        touch(panel / "Sarvek.gau");
        touch(gauges / "Maker" / "Overhead.gau");
        touch(gauges / "Crew2010" / "Versions" / "Jet767" / "Gauges" / "CrewJet767.gau");
        touch(gauges / "Maker.r001.P04.gau");
        touch(gauges / "Radio Pack.gau");
        touch(gauges / "Later.dll");
        touch(gauges / "Exact.gau");
        touch(gauges / "EXACT.gau");
        touch(gauges / "Folder.gau" / "inside.xml");  // a folder named .gau is no .gau
        // An XML folder with its bitmaps, and a file below it that is not a gauge.
        touch(panel / "DLA" / "KY_197.xml");
        touch(panel / "DLA" / "radio_97A.XML");
        touch(panel / "DLA" / "KY_197.bmp");
        touch(panel / "DLA" / "xml");
        touch(panel / "DLA" / "parts" / "inner.xml");
        // A cabinet of XML gauges, with a file inside it under a path.
        const fs::path packing = root_ / "packing";
        touch(packing / "Logic.xml", "<Gauge Name=\"Logic\"/>");
        touch(packing / "Needle.XML", "<Gauge Name=\"Needle\"/>");
        touch(packing / "face.bmp", "BM");
        touch(packing / "parts" / "inner.xml");
        fs::create_directories(more / "Sub");
        cabinet_made_ = run_in(packing, {"gcab", "-c", "-z", (more / "Sub" / "Packed.cab").string(),
                                         "Logic.xml", "Needle.XML", "face.bmp", "parts/inner.xml"});
        // The cabinet cut short, and with a header that counts no folders.
        std::ifstream packed(more / "Sub" / "Packed.cab", std::ios::binary);
        std::string cabinet{std::istreambuf_iterator<char>(packed), {}};
        touch(more / "Short.cab", cabinet.substr(0, 40));
        if (cabinet.size() > 27) cabinet[26] = cabinet[27] = 0;
        touch(more / "Damaged.cab", cabinet);
        touch(more / "Text.cab", std::string(200, 'x'));
        // Precedence: places before kinds; in one place .gau, .dll, folder, .cab.
        touch(panel / "Twice.cab");
        touch(gauges / "twice.GAU");
        touch(gauges / "Both.gau");
        touch(gauges / "Both.dll");
        touch(gauges / "Both" / "One.xml");
        touch(gauges / "Both.cab");
        touch(more / "Both.gau");
        touch(more / "Pair.cab");
        touch(more / "pair" / "One.xml");
        // Beside the tool, a place the simulator never sees: a copy of a
        // module found before it is not a second one; one only there is found.
        touch(root_ / "tool" / "Both.gau");
        touch(root_ / "tool" / "Spare.gau");
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static ModuleSearch find(std::string_view module) {
        return ModuleResolver({{(root_ / "panel").string(), "panel folder"},
                               {(root_ / "gauges").string(), "--gauges"},
                               {(root_ / "more").string(), "--gauges"},
                               {(root_ / "tool").string(), "beside panelhost", true}})
            .find(module);
    }
    // "kind path" below the root, as a test reads it.
    static std::string said(const ModuleFile& file) {
        return std::string(module_kind_name(file.kind)) + " " +
               fs::path(file.path).lexically_relative(root_).generic_string();
    }

    static inline fs::path root_;
    static inline bool cabinet_made_ = false;
};

struct FindCase {
    const char* name;
    const char* module;
    // "kind path" of the winner then of each other module found, or "refused: why".
    std::vector<std::string> expected;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleFind : public ModuleTree, public ::testing::WithParamInterface<FindCase> {};

TEST_P(ModuleFind, FindsWhatTheSimulatorWouldLoad) {
    const ModuleSearch search = find(GetParam().module);
    std::vector<std::string> seen;
    if (search.refused) seen.push_back("refused: " + *search.refused);
    if (search.found) seen.push_back(said(*search.found));
    for (const ModuleFile& other : search.also_found) seen.push_back(said(other));
    EXPECT_EQ(seen, GetParam().expected);
    EXPECT_EQ(search.module, GetParam().module);
    if (search.refused) {
        EXPECT_TRUE(search.tried.empty());
    }
}

const FindCase kFindCases[] = {
    {"InThePanelFolder", "Sarvek", {"gau panel/Sarvek.gau"}},
    {"AnyCase", "SARVEK", {"gau panel/Sarvek.gau"}},
    {"SubfolderWithBackslash", "Maker\\Overhead", {"gau gauges/Maker/Overhead.gau"}},
    {"SubfolderWithSlash", "Maker/Overhead", {"gau gauges/Maker/Overhead.gau"}},
    {"SubfolderInAnyCase", "maker\\OVERHEAD", {"gau gauges/Maker/Overhead.gau"}},
    {"SeveralLevels",
     "crew2010\\Versions\\JET767\\gauges\\CrewJet767",
     {"gau gauges/Crew2010/Versions/Jet767/Gauges/CrewJet767.gau"}},
    {"DotsAndDoubledSeparators", ".\\Maker\\\\Overhead", {"gau gauges/Maker/Overhead.gau"}},
    {"ClimbWithinThePlace", "Maker\\..\\Sarvek", {"gau panel/Sarvek.gau"}},
    {"DotsInTheName", "Maker.r001.P04", {"gau gauges/Maker.r001.P04.gau"}},
    {"SpacesInTheName", "radio pack", {"gau gauges/Radio Pack.gau"}},
    {"Dll", "later", {"dll gauges/Later.dll"}},
    {"ExactSpellingFirst", "Exact", {"gau gauges/Exact.gau"}},
    {"OtherwiseFirstInByteOrder", "exact", {"gau gauges/EXACT.gau"}},
    {"FolderNamedLikeAGauIsAnXmlFolder", "Folder.gau", {"xml-folder gauges/Folder.gau"}},
    {"XmlFolder", "dla", {"xml-folder panel/DLA"}},
    {"CabinetInASubfolder", "sub\\packed", {"cabinet more/Sub/Packed.cab"}},
    {"PlaceBeforeKind", "Twice", {"cabinet panel/Twice.cab", "gau gauges/twice.GAU"}},
    {"KindsInOnePlace",
     "Both",
     {"gau gauges/Both.gau", "dll gauges/Both.dll", "xml-folder gauges/Both",
      "cabinet gauges/Both.cab", "gau more/Both.gau"}},
    {"OnlyBesideTheTool", "spare", {"gau tool/Spare.gau"}},
    {"FolderBeforeCabinet", "Pair", {"xml-folder more/pair", "cabinet more/Pair.cab"}},
    {"Missing", "Nowhere", {}},
    {"MissingSubfolder", "Nomaker\\Overhead", {}},
    {"Empty", "", {"refused: names no module"}},
    {"OnlyDots", ".\\.", {"refused: names no module"}},
    {"ClimbOut", "..\\panel\\Sarvek", {"refused: climbs out of the search place with \"..\""}},
    {"ClimbOutLater", "Maker\\..\\..\\x", {"refused: climbs out of the search place with \"..\""}},
    {"Absolute",
     "\\FS9\\Gauges\\Sarvek",
     {"refused: is an absolute path; a module is looked for inside each search place"}},
    {"DriveLetter",
     "c:\\FS9\\Gauges\\Sarvek",
     {"refused: is an absolute path; a module is looked for inside each search place"}},
    {"EndsInASeparator", "Maker\\", {"refused: ends in a separator, so it names no module file"}},
};

INSTANTIATE_TEST_SUITE_P(Modules, ModuleFind, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every path looked at, in order: each kind in each place, and below a
// missing folder the rest of the name as written.
TEST_F(ModuleTree, SaysEveryPathItTried) {
    const ModuleSearch search = find("Nomaker\\Overhead");
    std::vector<std::string> tried;
    for (const std::string& path : search.tried)
        tried.push_back(fs::path(path).lexically_relative(root_).generic_string());
    const std::vector<std::string> expected = {
        "panel/Nomaker/Overhead.gau", "panel/Nomaker/Overhead.dll",  "panel/Nomaker/Overhead",
        "panel/Nomaker/Overhead.cab", "gauges/Nomaker/Overhead.gau", "gauges/Nomaker/Overhead.dll",
        "gauges/Nomaker/Overhead",    "gauges/Nomaker/Overhead.cab", "more/Nomaker/Overhead.gau",
        "more/Nomaker/Overhead.dll",  "more/Nomaker/Overhead",       "more/Nomaker/Overhead.cab",
        "tool/Nomaker/Overhead.gau",  "tool/Nomaker/Overhead.dll",   "tool/Nomaker/Overhead",
        "tool/Nomaker/Overhead.cab"};
    EXPECT_EQ(tried, expected);
    EXPECT_FALSE(search.found);
    const ModuleSearch found = find("maker\\overhead");
    EXPECT_EQ(found.tried[4], found.found->path) << "the path as spelt on disk";
}

// The gauges of an XML folder or cabinet: its top-level XML files, in any
// case of ".xml"; a C module lists none, since the resolver loads nothing.
TEST_F(ModuleTree, ListsTheGaugesOfXmlModules) {
    ASSERT_TRUE(cabinet_made_) << "gcab could not make the test's cabinet";
    const ModuleSearch folder = find("DLA");
    EXPECT_EQ(folder.gauges, (std::vector<std::string>{"KY_197", "radio_97A"}));
    EXPECT_FALSE(folder.gauges_unreadable);
    const ModuleSearch cabinet = find("Sub/Packed");
    EXPECT_EQ(cabinet.gauges, (std::vector<std::string>{"Logic", "Needle"}));
    EXPECT_FALSE(cabinet.gauges_unreadable) << *cabinet.gauges_unreadable;
    EXPECT_TRUE(find("Sarvek").gauges.empty());

    auto files = cabinet_file_names(cabinet.found->path);
    ASSERT_TRUE(files) << files.error().text();
    EXPECT_EQ(*files, (std::vector<std::string>{"Logic.xml", "Needle.XML", "face.bmp",
                                                "parts\\inner.xml"}));
}

// A cabinet that cannot be read is still the module the simulator finds;
// why its gauges are unknown names the file.
TEST_F(ModuleTree, SaysWhyACabinetCannotBeListed) {
    ASSERT_TRUE(cabinet_made_) << "gcab could not make the test's cabinet";
    const struct {
        const char* module;
        const char* why;
    } cases[] = {
        {"Short", "more/Short.cab: cannot be read to the end of its file table"},
        {"Damaged", "more/Damaged.cab: is a damaged cabinet"},
        {"Text", "more/Text.cab: is not a cabinet: it does not start with \"MSCF\""},
    };
    for (const auto& c : cases) {
        const ModuleSearch search = find(c.module);
        ASSERT_TRUE(search.found) << c.module;
        EXPECT_EQ(search.found->kind, ModuleKind::cabinet);
        EXPECT_TRUE(search.gauges.empty());
        ASSERT_TRUE(search.gauges_unreadable) << c.module;
        EXPECT_NE(search.gauges_unreadable->find(c.why), std::string::npos)
            << *search.gauges_unreadable;
    }
}

struct NameCase {
    const char* name;
    const char* gauge;
    const char* found;    // or nullptr
    const char* nearest;  // or nullptr
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class GaugeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GaugeNameTest, FindsTheGaugeOrTheNameMeant) {
    const std::vector<std::string> gauges = {"KY_197", "ky_197", "Logic", "radio_97A"};
    const GaugeNameCheck check = check_gauge_name(gauges, GetParam().gauge);
    EXPECT_EQ(check.found.value_or("-"), GetParam().found ? GetParam().found : "-");
    EXPECT_EQ(check.nearest.value_or("-"), GetParam().nearest ? GetParam().nearest : "-");
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugeNameTest,
                         ::testing::Values(NameCase{"Exact", "ky_197", "ky_197", nullptr},
                                           NameCase{"AnyCase", "LOGIC", "Logic", nullptr},
                                           NameCase{"AnyCaseFirstListed", "Ky_197", "KY_197",
                                                    nullptr},
                                           NameCase{"Misspelt", "radio_79A", nullptr, "radio_97A"},
                                           NameCase{"MissingLetter", "Logc", nullptr, "Logic"},
                                           NameCase{"FarFromAll", "Altimeter", nullptr, nullptr},
                                           NameCase{"Empty", "", nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::panel
