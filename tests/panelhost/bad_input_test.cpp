// Bad input, end to end, across the commands: each kind of bad input the
// tools meet, tried on the commands that the other test files do not try
// it on. Every failure names the file (or option) and the problem and exits
// 2; nothing crashes. A panel keeps going past a module or gauge that is
// bad: that is a finding at its line (exit 1), the rest of the panel still
// read and drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "module_copies.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using tool_tests::Bytes;
using tool_tests::dist_file;
using tool_tests::ModuleOnDisk;
using tool_tests::run_panelhost;
using tool_tests::ScratchFolder;

// The PE header's place, and fields of its file header.
size_t pe_header(const Bytes& bytes) {
    return tool_tests::word_in(bytes, 0x3C);
}
void put_half(Bytes& bytes, size_t offset, uint16_t half) {
    bytes.at(offset) = uint8_t(half);
    bytes.at(offset + 1) = uint8_t(half >> 8);
}
constexpr size_t kMachine = 4, kSectionCount = 6, kCharacteristics = 22;
constexpr uint16_t kDllFlag = 0x2000;

// Module code to put at a function's start.
const Bytes kReturnZero = {0x31, 0xC0, 0xC2, 0x0C, 0x00};       // xor eax, eax; ret 12
const Bytes kReadAddressZero = {0xA1, 0x00, 0x00, 0x00, 0x00};  // mov eax, [0]
const Bytes kIllegalInstruction = {0x0F, 0x0B};                 // ud2
const Bytes kEndlessLoop = {0xEB, 0xFE};                        // jmp $
const Bytes kDivideByZero = {0x31, 0xC9, 0xF7, 0xF1};           // xor ecx, ecx; div ecx

Bytes with_code(const ModuleOnDisk& module, uint32_t function, const Bytes& code) {
    Bytes bytes = module.bytes;
    std::copy(code.begin(), code.end(), bytes.begin() + long(module.offset(function)));
    return bytes;
}

// One button window, and a window its buttons open.
constexpr const char* kButtonPanel =
    "[Window00]\nsize_mm=200,100\n"
    "gauge00=Sarvek_Instr!GPS_Toggle, 10, 10, 19, 19, tGPS_PANEL\n"
    "[Window01]\nsize_mm=100,100\nident=GPS_PANEL\n";

// Two buttons of one click function.
constexpr const char* kTwoButtonPanel =
    "[Window00]\nsize_mm=200,100\n"
    "gauge00=Sarvek_Instr!GPS_Toggle, 10, 10, 19, 19, tGPS_PANEL\n"
    "gauge01=Sarvek_Instr!Radios_Toggle, 40, 10, 19, 19, tGPS_PANEL\n"
    "[Window01]\nsize_mm=100,100\nident=GPS_PANEL\n";

// A button whose click faults among gauges that work: a button of another
// click function and a dial of another module.
constexpr const char* kFaultAmongOthersPanel =
    "[Window00]\nsize_mm=200,100\n"
    "gauge00=Sarvek_Instr!GPS_Toggle, 10, 10, 19, 19, tGPS_PANEL\n"
    "gauge01=Sarvek_Instr!Seat_Up_Toggle, 40, 10, 19, 19\n"
    "gauge02=Tavelin_Oil!Tavelin_Oil.gau, 70, 10, 50, 50\n"
    "[Window01]\nsize_mm=100,100\nident=GPS_PANEL\n";

class BadInputEndToEnd : public testing::TestWithParam<std::vector<std::string>> {
  public:
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        ModuleOnDisk oil = ModuleOnDisk::load("Tavelin_Oil.gau");
        ModuleOnDisk toggles = ModuleOnDisk::load("Sarvek_Instr.gau");
        const size_t pe = pe_header(oil.bytes);

        Bytes amd64 = oil.bytes;
        put_half(amd64, pe + kMachine, 0x8664);
        folder->write("amd64.gau", amd64);
        Bytes not_dll = toggles.bytes;
        const size_t characteristics = pe_header(toggles.bytes) + kCharacteristics;
        put_half(not_dll, characteristics,
                 uint16_t(tool_tests::word_in(not_dll, characteristics) & ~kDllFlag));
        folder->write("not_dll.gau", not_dll);
        Bytes sections = oil.bytes;
        put_half(sections, pe + kSectionCount, 0xFFFF);
        folder->write("sections.gau", sections);
        folder->write(
            "truncated.gau",
            Bytes(toggles.bytes.begin(), toggles.bytes.begin() + long(toggles.bytes.size() / 2)));
        folder->write("headers_only.gau",
                      Bytes(toggles.bytes.begin(), toggles.bytes.begin() + 0x300));

        const uint32_t entry = oil.image.entry_point();
        folder->write("refusing.gau", with_code(oil, entry, kReturnZero));
        folder->write("entry_fault.gau", with_code(oil, entry, kReadAddressZero));
        const auto& gps = toggles.gauge("GPS_Toggle");
        uint32_t click_fn = 0;
        for (const auto& rect : gps.mouse_rects)
            if (rect.click_fn) click_fn = rect.click_fn;
        const Bytes set_up_fault = with_code(toggles, gps.service_callback, kIllegalInstruction);
        const Bytes click_fault = with_code(toggles, click_fn, kReadAddressZero);
        folder->write("set_up_fault.gau", set_up_fault);

        // Panel folders, each with its own copy of the module.
        auto panel = [&](const std::string& name, const std::string& text, const Bytes* module) {
            fs::create_directories(folder->file(name));
            std::ofstream(folder->file(name + "/panel.cfg"), std::ios::binary) << text;
            if (module) folder->write(name + "/Sarvek_Instr.gau", *module);
        };
        const Bytes refusing_toggles = with_code(toggles, toggles.image.entry_point(), kReturnZero);
        panel("refusing_panel", kButtonPanel, &refusing_toggles);
        panel("set_up_fault_panel", kButtonPanel, &set_up_fault);
        panel("click_fault_panel", kButtonPanel, &click_fault);
        const Bytes click_loop = with_code(toggles, click_fn, kEndlessLoop);
        panel("click_loop_panel", kTwoButtonPanel, &click_loop);
        const Bytes click_divides = with_code(toggles, click_fn, kDivideByZero);
        panel("fault_among_others_panel", kFaultAmongOthersPanel, &click_divides);
        panel("malformed_panel",
              "[Window00]\nsize_mm=200,100\n"
              "gauge00=Sarvek_Instr!GPS_Toggle, ten, 10, 19, 19\n",
              nullptr);
        panel("binary_panel", std::string("[Window00]\nsize_mm=2\0\x01\x02", 22), nullptr);
        panel("utf16_panel", std::string("\xFF\xFE[\0W\0", 6), nullptr);
        std::ofstream(folder->file("plain_file")) << "not a folder\n";
        // An aircraft folder, its panel folder inside; a folder with a
        // space in its name.
        panel("aircraft/panel", kButtonPanel, nullptr);
        panel("My Jet/panel", kButtonPanel, nullptr);
    }
    static void TearDownTestSuite() { delete folder; }

    // @name stands for a file of the scratch folder.
    static std::vector<std::string> arguments(const std::vector<std::string>& row) {
        std::vector<std::string> out;
        for (size_t i = 2; i < row.size() && row[i] != "=>"; ++i)
            out.push_back(row[i][0] == '@' ? folder->file(row[i].substr(1)) : row[i]);
        return out;
    }
    // A phrase "linux:..." or "wine:..." holds for that build alone.
    static std::vector<std::string> phrases(const std::vector<std::string>& row) {
        auto arrow = std::find(row.begin(), row.end(), "=>");
        std::vector<std::string> out;
        for (auto it = arrow + 1; it < row.end(); ++it) {
            std::string phrase = *it;
            for (const auto& [prefix, here] : {std::pair{"linux:", !tool_tests::under_wine()},
                                               std::pair{"wine:", tool_tests::under_wine()}}) {
                if (phrase.rfind(prefix, 0) != 0) continue;
                if (!here)
                    phrase.clear();
                else
                    phrase = phrase.substr(std::string(prefix).size());
            }
            // "@name" is the scratch folder's file, "@" alone the folder.
            for (size_t at = 0; (at = phrase.find('@', at)) != std::string::npos;) {
                const bool named = at + 1 < phrase.size() &&
                                   (std::isalnum(static_cast<unsigned char>(phrase[at + 1])) ||
                                    phrase[at + 1] == '_');
                std::string path = folder->file("");
                if (!named) path.pop_back();
                phrase.replace(at, 1, path);
                at += path.size();
            }
            if (!phrase.empty()) out.push_back(phrase);
        }
        return out;
    }
    static ScratchFolder* folder;
};
ScratchFolder* BadInputEndToEnd::folder = nullptr;

const std::string kToggles = dist_file("Sarvek_Instr.gau");
const std::string kOil = dist_file("Tavelin_Oil.gau");
const std::string kExample = tool_tests::source_file("examples/jet_panel");

// Each row: the kind of bad input, the exit status, the command line, "=>",
// then what the command must print (on the error output for status 2, in
// the report for a panel's findings).
const std::vector<std::string> kRows[] = {
    // A file that is not there.
    {"MissingFile", "2", "inspect", "/no/such/module.gau", "=>",
     "/no/such/module.gau: cannot open"},
    {"MissingFile", "2", "click", "/no/such/module.gau", "GPS_Toggle", "=>",
     "panelhost click: /no/such/module.gau: cannot open"},
    // Not a PE32 i386 DLL.
    {"NotI386", "2", "list", "@amd64.gau", "=>", "@amd64.gau", "machine 0x8664 is not i386"},
    {"NotADll", "2", "click", "@not_dll.gau", "GPS_Toggle", "=>", "@not_dll.gau", "not a DLL"},
    {"NotAPeImage", "2", "check", tool_tests::source_file("README.md"), "=>",
     "README.md: not a gauge module: not a Windows program file; not a PE image"},
    // Truncated or damaged.
    {"Truncated", "2", "explain", "@truncated.gau", "GPS_Toggle", "t225", "=>", "@truncated.gau",
     "extends past end of file"},
    {"CutInItsHeaders", "2", "click", "@headers_only.gau", "GPS_Toggle", "=>",
     "@headers_only.gau: headers size 0x400 exceeds the image or file"},
    {"DamagedSectionCount", "2", "render", "@sections.gau", "Tavelin_Oil.gau", "-o", "@out.png",
     "=>", "@sections.gau", "65535 sections are too many"},
    // A module that refuses to load, or whose entry point faults.
    {"RefusesToLoad", "2", "render", "@refusing.gau", "Tavelin_Oil.gau", "-o", "@out.png", "=>",
     "@refusing.gau: the library refuses to load"},
    {"RefusesToLoad", "1", "panel", "@refusing_panel", "=>",
     "error: cannot load module \"Sarvek_Instr\": ", "the library refuses to load"},
    {"EntryPointFaults", "2", "explain", "@entry_fault.gau", "Tavelin_Oil.gau", "=>",
     "@entry_fault.gau: the library's entry point faulted (SIGSEGV at 0x1000"},
    {"EntryPointFaults", "2", "list", "@entry_fault.gau", "=>",
     "@entry_fault.gau: the library's entry point faulted"},
    // Unknown names.
    {"UnknownGaugeNoNearName", "2", "explain", kOil, "Airspeed", "=>",
     "Tavelin_Oil.gau: no gauge named \"Airspeed\"; the module holds Tavelin_Oil.gau"},
    {"UnknownValueName", "2", "panel", kExample, "--value", "altitude=3", "=>", "altitude"},
    // Malformed values, sizes and panel entries.
    {"ValueNotANumber", "2", "panel", kExample, "--value", "airspeed=fast", "=>",
     "\"fast\" is not a number"},
    {"TimesNotANumber", "2", "click", kToggles, "GPS_Toggle", "--times", "many", "=>", "--times"},
    {"SizeZero", "2", "render", kOil, "Tavelin_Oil.gau", "--size", "0x0", "-o", "@out.png", "=>",
     "--size \"0x0\" is not WIDTHxHEIGHT"},
    {"ScaleZero", "2", "render", kOil, "Tavelin_Oil.gau", "--scale", "0", "-o", "@out.png", "=>",
     "--scale"},
    {"MalformedPanelEntry", "1", "panel", "@malformed_panel", "--gauges", tool_tests::dist_folder(),
     "=>",
     "@malformed_panel/panel.cfg:3:34: error: gauge00: the x position 'ten' is not a whole number"},
    // A panel configuration that is not text.
    {"PanelNotText", "2", "panel", "@binary_panel", "=>",
     "@binary_panel/panel.cfg: not a text file"},
    {"PanelUtf16", "2", "panel", "@utf16_panel", "=>", "@utf16_panel/panel.cfg: is UTF-16 text"},
    // An output that cannot be written.
    {"OutputFolderMissing", "2", "render", kOil, "Tavelin_Oil.gau", "-o", "@no_such/out.png", "=>",
     "panelhost render: ", "@no_such: no such folder to write into"},
    {"OutputFolderMissing", "2", "render", kToggles, "--sheet", "-o", "@no_such/", "=>",
     "panelhost render: ", "@no_such/: no such folder to write into"},
    {"OutputFolderIsAFile", "2", "panel", kExample, "-o", "@plain_file", "=>",
     "@plain_file: cannot make the output folder"},
    // A command line that CLI11 itself refuses: said, like every other
    // message, after the command's name.
    {"UnknownOption", "2", "panel", kExample, "--overlays", "=>",
     "panelhost panel: unknown option --overlays; did you mean --overlay?\n"},
    {"MissingRequiredArgument", "2", "render", kOil, "Tavelin_Oil.gau", "=>",
     "panelhost render: -o, --output FILE.png|FOLDER is required: the PNG picture to write"},
    {"ValueOutOfRange", "2", "click", kToggles, "GPS_Toggle", "--times", "5000", "=>",
     "panelhost click: --times: \"5000\" is not a whole number from 0 to 1000\n"},
    {"OptionWithoutItsValue", "2", "render", kOil, "Tavelin_Oil.gau", "-o", "@out.png", "--scale",
     "=>", "panelhost render: --scale needs its value after it, N: the picture at N times"},
    // The command-line mistakes a designer makes, answered with what to
    // do. A path with spaces not put in quotes, split by the command line
    // into words:
    {"PathWithSpacesNotQuoted", "2", "panel", "@My", "Jet/panel", "--gauges",
     tool_tests::dist_folder(), "=>",
     "panelhost panel: '@My' and 'Jet/panel' are one path with spaces in it: put it in double "
     "quotes, \"@My Jet/panel\"\n"},
    {"PathWithSpacesNotQuoted", "2", "serve", "@My", "Jets", "=>",
     "panelhost serve: PANEL: @My: there is no \"My\" in @",
     "and 'Jets' was not expected: a path "
     "with spaces in it must be put in double quotes\n"},
    // A backslash before the closing quote ("...\panel\") makes the quote
    // part of the path and the rest of the line with it, as the command
    // line gives it here.
    {"BackslashBeforeTheClosingQuote", "2", "panel", "@aircraft/panel\" --gauges @aircraft", "=>",
     "panelhost panel: PANEL: '@aircraft", "' holds a double quote: the \\\" at the end of ",
     "is read as a quote inside the path, not as its end, so the rest of the line became part of "
     "it; write the path without its last backslash: \"@aircraft/panel\"\n"},
    // An option misspelt, an option without its value.
    {"NearestOption", "2", "panel", kExample, "--gauge", tool_tests::dist_folder(), "=>",
     "panelhost panel: unknown option --gauge; did you mean --gauges?\n"},
    {"OutputWithoutItsFolder", "2", "panel", kExample, "-o", "=>",
     "panelhost panel: -o (--output) needs its value after it, FOLDER: draw each window into "
     "FOLDER"},
    // A drive, a folder or a name that is not there.
    {"NoSuchDrive", "2", "panel", "Q:\\Sim\\Aircraft\\My Jet\\panel", "=>",
     "wine:panelhost panel: PANEL: Q:\\Sim\\Aircraft\\My Jet\\panel: there is no drive Q:\n",
     "linux:panelhost panel: PANEL: Q:\\Sim\\Aircraft\\My Jet\\panel: there is no "
     "\"Q:\\Sim\\Aircraft\\My Jet\\panel\" in the "
     "current folder\n"},
    {"NoSuchFolder", "2", "panel", "@no_such_aircraft/panel", "=>",
     "panelhost panel: PANEL: @no_such_aircraft/panel: there is no folder \"no_such_aircraft\" "
     "in @\n"},
    {"NoSuchGaugesFolder", "2", "panel", kExample, "--gauges", "@Gauges", "=>",
     "panelhost panel: --gauges: @Gauges: there is no \"Gauges\" in @\n"},
    {"NoSuchModuleFolder", "2", "list", "@no_such/Sarvek_Instr.gau", "=>",
     "panelhost list: @no_such/Sarvek_Instr.gau: cannot open the file: there is no folder "
     "\"no_such\" in @\n"},
    // The aircraft's folder given for its panel folder.
    {"AircraftFolderForItsPanel", "2", "panel", "@aircraft", "=>",
     "panelhost panel: @aircraft: the folder holds no panel.cfg; did you mean its panel folder "
     "@aircraft/panel?\n"},
    // A gauge whose code faults: reported, with the rest carried on.
    {"SetUpFaults", "2", "render", "@set_up_fault.gau", "GPS_Toggle", "-o", "@out.png", "=>",
     "@set_up_fault.gau: GPS_Toggle: the gauge's code faulted (SIGILL at 0x1000"},
    {"SetUpFaults", "1", "panel", "@set_up_fault_panel", "=>",
     "error: Sarvek_Instr!GPS_Toggle could not be drawn: ", "the gauge's code faulted (SIGILL"},
    {"TooSmallAScreen", "2", "panel", "@click_fault_panel", "--screen", "10x10", "=>",
     "panelhost panel: --screen \"10x10\" is not WIDTHxHEIGHT in pixels (64 to 16384 each)"},
    {"ClickFaults", "1", "panel", "@click_fault_panel", "=>",
     "error: gauge00 (GPS_Toggle) fails when clicked: GPS_Toggle: the gauge's code faulted "
     "(SIGSEGV at 0x1000"},
    // The tool goes on past the fault: the other gauges run and are
    // drawn, the window and the screen written.
    {"ClickFaultsAmongOthers", "1", "panel", "@fault_among_others_panel", "--gauges",
     tool_tests::dist_folder(), "-o", "@fault_among_others_panel/out", "=>",
     "error: gauge00 (GPS_Toggle) fails when clicked: GPS_Toggle: the gauge's code faulted "
     "(SIGFPE at 0x1000",
     "gauge01 Seat_Up_Toggle: a click toggles 0 MAIN_PANEL, sends 66524 EV_SEAT_UP x3",
     // Without a parameter string its click hides the window it sits on.
     "warning: gauge01 (Seat_Up_Toggle) hides Window00 (0 MAIN_PANEL), the window it sits on, "
     "when clicked, and no button on another window shows it again: it can still be shown from "
     "the simulator's view menu or with Shift+1",
     "Window00 0 MAIN_PANEL (assumed), 200 x 100 plate, 3 gauges, shown at start -> ",
     "\n6 findings\n", "@fault_among_others_panel/out/Window00.png",
     "@fault_among_others_panel/out/start.png"},
    // A click function that never returns costs the time limit once.
    {"ClickNeverReturns", "1", "panel", "@click_loop_panel", "=>",
     "error: gauge00 (GPS_Toggle) fails when clicked: GPS_Toggle: the gauge's code did not "
     "return within 5 s of processor time",
     "error: gauge01 (Radios_Toggle) fails when clicked: Radios_Toggle: its click function is the "
     "one of gauge00 (GPS_Toggle), which did not return; it is not run again"},
};

TEST_P(BadInputEndToEnd, NamesTheFileAndTheProblem) {
    const std::vector<std::string>& row = GetParam();
    auto run = run_panelhost(arguments(row));
    const int status = std::stoi(row[1]);
    EXPECT_EQ(run.status, status) << run.out << run.err;
    const std::string& said = status == 2 ? run.err : run.out;
    if (status == 2) {
        EXPECT_EQ(said.rfind("panelhost " + row[2] + ": ", 0), 0u) << said;
    }
    for (const std::string& phrase : phrases(row))
        EXPECT_NE(said.find(phrase), std::string::npos) << said << "\nlacks: " << phrase;
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, BadInputEndToEnd, testing::ValuesIn(kRows),
                         [](const auto& info) {
                             return info.param[0] + "_" + info.param[2] + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
