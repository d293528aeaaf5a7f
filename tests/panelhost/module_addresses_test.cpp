// Every address inside a module's image is told at the module's preferred
// base, and a word of it as its file holds it, whatever base the module is
// mapped at: each command prints the same at two chosen bases (--map-at)
// and at the system's choice. The modules are damaged so that messages
// name addresses: records that lead astray through a relocated pointer,
// a click that faults, a needle without its callback, other authors'
// modules read as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "module_copies.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
namespace layout = host::layout;
using tool_tests::ModuleOnDisk;
using tool_tests::run_panelhost;

// Two bases free in every build: the 32-bit AddressSanitizer keeps its
// shadow memory from 0x20000000 to 0x40000000, and Linux puts the program
// itself near 0x56000000. Null: the system's choice.
const char* const kBases[] = {"0x4a000000", "0x6b000000", nullptr};

std::string* g_folder = nullptr;

std::string file(const std::string& name) {
    return *g_folder + "/" + name;
}

void make_modules() {
    g_folder = new std::string(fs::path(::testing::TempDir()) /
                               ("module_addresses_" + std::to_string(getpid())));
    fs::remove_all(*g_folder);
    fs::create_directories(*g_folder);
    // GPS_Toggle's element_list leads outside the image through its first
    // entry, a word the loader relocates.
    ModuleOnDisk unreadable = ModuleOnDisk::load("Sarvek_Instr.gau");
    unreadable.patch_word(unreadable.gauge("GPS_Toggle").element_list, 0xFFFFFFF0);
    tool_tests::write_bytes(file("Unreadable.gau"), unreadable.bytes);
    // Radios_Toggle's click function reads address 0.
    ModuleOnDisk faulting = ModuleOnDisk::load("Sarvek_Instr.gau");
    uint32_t click_fn = 0;
    for (const auto& rect : faulting.gauge("Radios_Toggle").mouse_rects)
        if (rect.click_fn) click_fn = rect.click_fn;
    const uint8_t read_zero[] = {0xA1, 0x00, 0x00, 0x00, 0x00};  // mov eax, [0]
    std::memcpy(&faulting.bytes.at(faulting.offset(click_fn)), read_zero, sizeof read_zero);
    tool_tests::write_bytes(file("Faulting.gau"), faulting.bytes);
    // The oil temperature needle's source_callback is 0 in the file, a word
    // the loader relocates: the needle's call goes where 0 was moved to,
    // outside every module. Its background's back pointer leads to Linkage.
    ModuleOnDisk oil = ModuleOnDisk::load("Tavelin_Oil.gau");
    const auto& background = oil.records.gauges.at(0).elements.at(0);
    oil.patch_word(background.children.at(0).address + layout::needle::source_callback, 0);
    oil.patch_word(background.address + layout::element::gauge,
                   oil.image.preferred_address(oil.records.linkage.address));
    tool_tests::write_bytes(file("Oil.gau"), oil.bytes);
    fs::copy_file(tool_tests::fixture_file("fixture_foreign_damaged.gau"), file("Damaged.gau"));
    fs::copy_file(tool_tests::fixture_file("fixture_foreign_conventions.gau"), file("Other.gau"));
    std::ofstream(file("panel.cfg")) << "[Window00]\nsize_mm=400,200\n"
                                        "gauge00=Unreadable!GPS_Toggle, 0, 0\n"
                                        "gauge01=Faulting!Radios_Toggle, 20, 0\n"
                                        "gauge02=Oil!Tavelin_Oil.gau, 40, 0, 100, 100\n"
                                        "gauge03=Damaged!Looping_Dial, 150, 0\n"
                                        "gauge04=Damaged!Intact_Button, 170, 0\n"
                                        "gauge05=Other!Short_Header, 190, 0\n"
                                        "gauge06=Other!Loose_Lst, 210, 0\n";
}

struct AddressCase {
    const char* name;
    std::vector<std::string> arguments;  // "@NAME" for a file of the folder
};

const std::vector<std::string> kModules = {"@Unreadable.gau", "@Faulting.gau", "@Oil.gau",
                                           "@Damaged.gau", "@Other.gau"};

std::vector<std::string> with(std::vector<std::string> command) {
    command.insert(command.end(), kModules.begin(), kModules.end());
    return command;
}

const AddressCase kCases[] = {
    {"Check", with({"check", "--own-conventions"})},
    {"CheckJson", with({"check", "--json"})},
    {"List", with({"list"})},
    {"InspectUnreadable", {"inspect", "@Unreadable.gau"}},
    {"InspectOil", {"inspect", "@Oil.gau"}},
    {"InspectDamagedJson", {"inspect", "--json", "@Damaged.gau"}},
    {"InspectOtherJson", {"inspect", "--json", "@Other.gau"}},
    {"Panel", {"panel", "@panel.cfg"}},
    {"PanelJson", {"panel", "--json", "@panel.cfg"}},
    {"Explain", {"explain", "@Faulting.gau", "Radios_Toggle", "t225"}},
    {"Click", {"click", "@Faulting.gau", "Radios_Toggle"}},
    {"Render", {"render", "@Oil.gau", "Tavelin_Oil.gau", "-o", "@oil.png"}},
};

class ModuleAddresses : public ::testing::TestWithParam<AddressCase> {
  protected:
    static void SetUpTestSuite() { make_modules(); }
    static void TearDownTestSuite() {
        if (!std::getenv("KEEP")) fs::remove_all(*g_folder);
        delete g_folder;
    }
};

TEST_P(ModuleAddresses, EveryCommandSaysTheSameAtAnyBase) {
    std::vector<tool_tests::ToolRun> runs;
    for (const char* base : kBases) {
        std::vector<std::string> arguments;
        for (const std::string& a : GetParam().arguments)
            arguments.push_back(a[0] == '@' ? file(a.substr(1)) : a);
        if (base) arguments.insert(arguments.begin() + 1, {"--map-at", base});
        runs.push_back(run_panelhost(arguments));
        EXPECT_EQ(runs.back().err.find("cannot map"), std::string::npos) << runs.back().err;
    }
    const tool_tests::ToolRun& first = runs.front();
    EXPECT_GE(first.status, 0) << first.err;
    for (size_t i = 1; i < runs.size(); ++i) {
        const char* base = kBases[i] ? kBases[i] : "the system's choice";
        EXPECT_EQ(runs[i].status, first.status) << base;
        EXPECT_EQ(runs[i].out, first.out) << base;
        EXPECT_EQ(runs[i].err, first.err) << base;
    }
    // Nothing the host mapped is named by where it lies in this process.
    static const std::regex kMapped("0x(4a|6b)[0-9a-f]{6}([^0-9a-f]|$)");
    for (const std::string* said : {&runs[0].out, &runs[0].err, &runs[1].out, &runs[1].err})
        EXPECT_FALSE(std::regex_search(*said, kMapped)) << *said;
}

INSTANTIATE_TEST_SUITE_P(Commands, ModuleAddresses, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A base that is no address a module can have is refused before anything
// is loaded.
TEST(MapAt, AnAddressThatIsNoBaseIsRefused) {
    for (const char* base : {"0x1234", "-65536", "0", "twelve", "0x100000000"}) {
        auto run =
            run_panelhost({"list", "--map-at", base, tool_tests::dist_file("Tavelin_Oil.gau")});
        EXPECT_EQ(run.status, 2) << base;
        EXPECT_NE(run.err.find("is not an address that is a multiple of 0x10000"),
                  std::string::npos)
            << base << ": " << run.err;
    }
}

}  // namespace
