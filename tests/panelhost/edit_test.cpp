// panelhost set, add, remove and panel --fix on small panel folders: each
// changes only what it addresses, writes as editors write (the day's first
// state kept once, permissions kept), and refuses, with exit status 2 and
// nothing lost, a file that changed since the digest given, one marked
// read-only (root too), and one that is not text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "run_tool.h"
#include "windows_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::run_panelhost;

const std::string kDist = tool_tests::dist_folder();

// ctest runs each test in a process of its own, several at once.
std::string fresh_folder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("edit_test_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

// Files in the folder besides panel.cfg and its backup: a temporary file
// left behind would be one.
std::vector<std::string> others_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "panel.cfg" && name != "panel.cfg." + today() + ".bak") names.push_back(name);
    }
    return names;
}

// Bytes with NULs in them, from a literal.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

struct EditCase {
    const char* name;
    std::string before;
    std::vector<std::string> arguments;  // after the command's name and the panel folder
    int status;
    std::string after;  // the file then; the same as before when refused
    std::string said;   // in what it printed (standard output, or the error when refused)
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditCommand : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditCommand, ChangesOnlyWhatItNames) {
    const EditCase& c = GetParam();
    const std::string folder = fresh_folder(c.name);
    const std::string cfg = folder + "/panel.cfg";
    write_file(cfg, c.before);
    std::vector<std::string> arguments{c.arguments.front(), folder};
    arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
    if (c.arguments.front() == "add") std::swap(arguments[1], arguments[2]);  // add gauge PANEL
    const auto run = run_panelhost(arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_EQ(read_file(cfg), c.after);
    EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.said), std::string::npos)
        << run.out << run.err;
    EXPECT_EQ(others_in(folder), std::vector<std::string>{});
    const std::string backup = cfg + "." + today() + ".bak";
    if (c.status == 0 && c.after != c.before)
        EXPECT_EQ(read_file(backup), c.before) << "the day's first state is kept";
    else
        EXPECT_FALSE(fs::exists(backup));
    fs::remove_all(folder);
}

const std::string kWindow = "[Window00]\r\nsize_mm=640,480\r\n";

const EditCase kEdits[] = {
    {"SetGaugeNumbers",
     kWindow + "gauge00=Sarvek_Instr!GPS_Toggle, 10, 20, 19, 19 // top\r\n",
     {"set", "Window00", "gauge00", "x=412", "y=96"},
     0,
     kWindow + "gauge00=Sarvek_Instr!GPS_Toggle, 412, 96, 19, 19 // top\r\n",
     "-gauge00=Sarvek_Instr!GPS_Toggle, 10, 20, 19, 19 // top\n"
     "+gauge00=Sarvek_Instr!GPS_Toggle, 412, 96, 19, 19 // top\n"},
    {"SetAWidthNotWritten",
     kWindow + "gauge00=Tavelin_Oil!Tavelin_Oil.gau,10,20\r\n",
     {"set", "Window00", "gauge00", "w=115"},
     0,
     kWindow + "gauge00=Tavelin_Oil!Tavelin_Oil.gau,10,20,115\r\n",
     "wrote"},
    {"SetAHeightKeepsTheWidthDrawn",
     kWindow + "gauge00=Tavelin_Oil!Tavelin_Oil.gau, 10, 20\r\n",
     {"set", "Window00", "gauge00", "h=50", "--gauges", kDist},
     0,
     kWindow + "gauge00=Tavelin_Oil!Tavelin_Oil.gau, 10, 20, 302, 50\r\n",
     "wrote"},
    {"SetWindowKeysAndTitle",
     "[Window Titles]\nWindow00=Main\n\n[Window00]\nwindow_pos=0.25, 0.5\nvisible=1\n",
     {"set", "Window00", "window_pos=0.3,0.5", "visible=0", "title=Main panel"},
     0,
     "[Window Titles]\nWindow00=Main panel\n\n[Window00]\nwindow_pos=0.3, 0.5\nvisible=0\n",
     "wrote"},
    {"SetAKeyNotWritten",
     kWindow + "gauge00=A!B, 1, 2\r\n",
     {"set", "Window00", "ident=GPS_PANEL"},
     0,
     "[Window00]\r\nsize_mm=640,480\r\nident=GPS_PANEL\r\ngauge00=A!B, 1, 2\r\n",
     "wrote"},
    {"AddAGaugeLine",
     kWindow + "gauge00=A!B,1,2\r\ngauge02=A!C,3,4",
     {"add", "gauge", "Window00", "Sarvek_Instr!GPS_Toggle,", "412,", "96,", "19,", "19,",
      "tGPS_PANEL"},
     0,
     kWindow + "gauge00=A!B,1,2\r\ngauge02=A!C,3,4\r\ngauge01=Sarvek_Instr!GPS_Toggle,412,96,19,19,"
               "tGPS_PANEL",
     "+gauge01=Sarvek_Instr!GPS_Toggle,412,96,19,19,tGPS_PANEL\n"},
    {"AddAWindow",
     "[Window Titles]\nWindow00=Main\n\n[Window00]\nsize_mm=640,480\n",
     {"add", "window", "size_mm=300,200", "visible=0", "--title", "GPS"},
     0,
     "[Window Titles]\nWindow00=Main\nWindow01=GPS\n\n[Window00]\nsize_mm=640,480\n\n"
     "[Window01]\nsize_mm=300,200\nvisible=0\n",
     "+[Window01]\n"},
    {"RemoveALine",
     kWindow + "gauge00=A!B, 1, 2\r\ngauge01=A!C, 3, 4\r\n",
     {"remove", "Window00", "gauge00"},
     0,
     kWindow + "gauge01=A!C, 3, 4\r\n",
     "-gauge00=A!B, 1, 2\n"},
    {"Windows1252StaysWindows1252",
     "[Window Titles]\r\nWindow00=Cockpit \xE9t\xE9\r\n" + kWindow,
     {"set", "Window00", "title=Caf\xC3\xA9"},
     0,
     "[Window Titles]\r\nWindow00=Caf\xE9\r\n" + kWindow,
     "+Window00=Caf\xC3\xA9\n"},
    {"NoSuchWindow",
     "[Window Titles]\r\nWindow00=Main\r\n",
     {"set", "Window00", "title=Other"},
     2,
     "[Window Titles]\r\nWindow00=Main\r\n",
     "the panel has no [Window00]"},
    {"ACharacterTheCodePageCannotHold",
     "[Window00]\r\nfile=\xE9t\xE9.bmp\r\ngauge00=A!B, 1, 2, 3, 4, x\r\n",
     {"set", "Window00", "gauge00", "parameters=\xE6\x97\xA5"},
     2,
     "[Window00]\r\nfile=\xE9t\xE9.bmp\r\ngauge00=A!B, 1, 2, 3, 4, x\r\n",
     "cannot be written in a panel.cfg saved as Windows-1252 (ANSI)"},
    {"ParametersInWindows1252",
     "[Window00]\r\nfile=\xE9t\xE9.bmp\r\ngauge00=A!B, 1, 2, 3, 4, x\r\n",
     {"set", "Window00", "gauge00", "parameters=caf\xC3\xA9"},
     0,
     "[Window00]\r\nfile=\xE9t\xE9.bmp\r\ngauge00=A!B, 1, 2, 3, 4, caf\xE9\r\n",
     "+gauge00=A!B, 1, 2, 3, 4, caf\xC3\xA9\n"},
    {"NoSuchGaugeLine",
     kWindow,
     {"set", "Window00", "gauge07", "x=1"},
     2,
     kWindow,
     "[Window00] has no gauge07"},
    {"ANumberThatIsNotOne",
     kWindow + "gauge00=A!B, 1, 2\r\n",
     {"set", "Window00", "gauge00", "x=left"},
     2,
     kWindow + "gauge00=A!B, 1, 2\r\n",
     "the edit would leave an error"},
    {"NotText",
     bytes("[Window00]\nfile=a\0.bmp\n"),
     {"set", "Window00", "visible=0"},
     2,
     bytes("[Window00]\nfile=a\0.bmp\n"),
     "not a text file: NUL byte on line 2 (byte offset 0x11)"},
    {"ChangedSinceTheDigest",
     kWindow,
     {"set", "Window00", "visible=0", "--if-unchanged",
      "0000000000000000000000000000000000000000000000000000000000000000"},
     2,
     kWindow,
     "has changed since the edit was made"},
    {"DryRun", kWindow, {"set", "Window00", "visible=0", "--dry-run"}, 0, kWindow, "+visible=0\n"},
    {"NothingToChange",
     kWindow,
     {"set", "Window00", "size_mm=640,480"},
     0,
     kWindow,
     "nothing to change"},
};
INSTANTIATE_TEST_SUITE_P(Edits, EditCommand, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// The digest printed (and the one the panel's report gives) is the one
// --if-unchanged takes for the next edit.
TEST(EditFiles, TheDigestPrintedTakesTheNextEditAndTheBackupStaysTheDaysFirst) {
    const std::string folder = fresh_folder("digest");
    const std::string cfg = folder + "/panel.cfg";
    write_file(cfg, kWindow);
    auto first = run_panelhost({"set", folder, "Window00", "visible=0", "--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    const json done = json::parse(first.out);
    EXPECT_EQ(done["written"], true);
    EXPECT_EQ(
        done["edits"][0],
        (json{{"op", "set-key"}, {"section", "Window00"}, {"key", "visible"}, {"value", "0"}}));
    // The report's digest is the one an edit made from it gives.
    auto report = run_panelhost({"panel", folder, "--json"});
    EXPECT_EQ(json::parse(report.out)["digest"], done["digest"]) << report.err;
    auto second = run_panelhost({"set", folder, "Window00", "visible=1", "--if-unchanged",
                                 done["digest"].get<std::string>()});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(read_file(cfg), kWindow + "visible=1\r\n");
    EXPECT_EQ(read_file(cfg + "." + today() + ".bak"), kWindow) << "kept once, the day's first";
    auto stale = run_panelhost({"set", folder, "Window00", "visible=0", "--if-unchanged",
                                done["digest"].get<std::string>()});
    EXPECT_EQ(stale.status, 2);
    EXPECT_EQ(read_file(cfg), kWindow + "visible=1\r\n");
    fs::remove_all(folder);
}

// Marked read-only: refused from the permission bits (or the attribute
// Windows reads from them), though root may write any file.
TEST(EditFiles, AFileMarkedReadOnlyIsRefused) {
    const std::string folder = fresh_folder("read_only");
    const std::string cfg = folder + "/panel.cfg";
    write_file(cfg, kWindow);
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto run = run_panelhost({"set", folder, "Window00", "visible=0"});
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.err.find("panel.cfg: is marked read-only"), std::string::npos) << run.err;
    EXPECT_EQ(read_file(cfg), kWindow);
    EXPECT_EQ(others_in(folder), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(cfg + "." + today() + ".bak"));
    fs::permissions(cfg, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(folder);
}

// The file written keeps the permissions it had: on Linux its mode, on
// Windows its attributes (its access rules, given to the new file as well,
// are not something Wine shows).
TEST(EditFiles, TheFileKeepsItsPermissions) {
    const std::string folder = fresh_folder("permissions");
    const std::string cfg = folder + "/panel.cfg";
    write_file(cfg, kWindow);
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(cfg, mode);
    const auto attributes = [&] {
        return tool_tests::run_program("wine",
                                       {"cmd", "/c", "attrib", tool_tests::windows_path(cfg)})
            .out;
    };
    if (tool_tests::under_wine())
        tool_tests::run_program("wine",
                                {"cmd", "/c", "attrib", "+h", tool_tests::windows_path(cfg)});
    auto run = run_panelhost({"set", folder, "Window00", "visible=0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(cfg), kWindow + "visible=0\r\n");
    if (tool_tests::under_wine())
        EXPECT_NE(attributes().find("H "), std::string::npos) << attributes();
    else
        EXPECT_EQ(fs::status(cfg).permissions(), mode);
    fs::remove_all(folder);
}

// panel --fix, finding by finding: the fix panel --json gives is the one
// --fix writes, it touches nothing else, and the panel read again has no
// such finding there.
struct FixCase {
    const char* name;
    std::string line;  // in a window of the panel below
    std::string kind;
    std::string fixed;  // the line after the fix
    int finding_line = 6;  // where the finding is: the line's own, or one of a section it begins
};

void PrintTo(const FixCase& c, std::ostream* os) {
    *os << c.name;
}

class FixIt : public ::testing::TestWithParam<FixCase> {};

const std::string kFixPanel = "[Window Titles]\nWindow00=Main\n\n[Window00]\nsize_mm=640,480\n";

// The first line of `after` that is not that line of `before`.
std::string first_changed_line(const std::string& before, const std::string& after) {
    std::istringstream old_lines(before), new_lines(after);
    std::string old_line, new_line;
    while (std::getline(new_lines, new_line))
        if (!std::getline(old_lines, old_line) || old_line != new_line) return new_line;
    return "";
}

// The finding of that kind on the line, the one with a fix first.
const json* finding_of(const json& report, const std::string& kind, int line) {
    const json* found = nullptr;
    for (const json& f : report["findings"])
        if (f["kind"] == kind && f["line"] == line && (!found || !f["fix"].is_null()))
            found = found && !(*found)["fix"].is_null() ? found : &f;
    return found;
}

TEST_P(FixIt, ApplyingItLeavesNoSuchFinding) {
    const FixCase& c = GetParam();
    const std::string folder = fresh_folder(c.name);
    const std::string cfg = folder + "/panel.cfg";
    const std::string before = kFixPanel + c.line + "\n";
    const int line = c.finding_line;
    write_file(cfg, before);
    auto report = run_panelhost({"panel", folder, "--gauges", kDist, "--json"});
    ASSERT_EQ(report.status, 1) << report.err;
    const json found = json::parse(report.out);
    const json* finding = finding_of(found, c.kind, line);
    ASSERT_TRUE(finding) << found["findings"].dump(2);
    ASSERT_FALSE((*finding)["fix"].is_null()) << finding->dump(2);
    const json& fix = (*finding)["fix"];

    auto fixed = run_panelhost({"panel", folder, "--gauges", kDist, "--fix"});
    EXPECT_LE(fixed.status, 1) << fixed.err;
    EXPECT_NE(fixed.out.find("+" + first_changed_line(c.line, c.fixed) + "\n"), std::string::npos)
        << fixed.out;
    const std::string after = read_file(cfg);
    EXPECT_EQ(after, kFixPanel + c.fixed + "\n");
    const size_t begin = fix["begin"], end = fix["end"];
    EXPECT_EQ(after, before.substr(0, begin) + fix["text"].get<std::string>() + before.substr(end))
        << "the diff touches only the fix's span";
    auto again = run_panelhost({"panel", folder, "--gauges", kDist, "--json"});
    EXPECT_FALSE(finding_of(json::parse(again.out), c.kind, line)) << again.out;
    fs::remove_all(folder);
}

const FixCase kFixes[] = {
    {"KeyNearestName", "windowsize_ratio=0.5", "key-unknown", "window_size_ratio=0.5"},
    {"GuageForGauge", "guage03=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19", "key-unknown",
     "gauge03=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19"},
    {"GaugeNumberWithTwoDigits", "gauge3=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19",
     "gauge-misnumbered", "gauge03=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19"},
    {"IdentNearestName", "ident=GPS_PANLE", "ident-unknown-name", "ident=GPS_PANEL"},
    {"ModuleNearestName", "gauge00=Sarvek_Instrs!GPS_Toggle, 1, 2, 19, 19", "module-not-found",
     "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19"},
    {"GaugeNearestName", "gauge00=Sarvek_Instr!GPS_Togle, 1, 2, 19, 19", "gauge-not-in-module",
     "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19"},
    {"GaugeNameInItsCase", "gauge00=Sarvek_Instr!gps_toggle, 1, 2, 19, 19", "gauge-not-in-module",
     "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19"},
    {"ParameterWindowName", "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19, tGPS_PANLE",
     "parameter-warning", "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19, tGPS_PANEL"},
    {"ParameterSpaceBeforeAName", "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19, t GPS_PANEL",
     "parameter-warning", "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19, tGPS_PANEL"},
    {"ParameterCommandInLowerCase", "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19, TGPS_PANEL",
     "parameter-warning", "gauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19, tGPS_PANEL"},
    {"SectionUnclosed", "[Window01\nsize_mm=10,10", "section-unclosed",
     "[Window01]\nsize_mm=10,10"},
    {"SectionNearestName", "[Windw01]\nsize_mm=10,10", "section-unknown",
     "[Window01]\nsize_mm=10,10"},
    {"WindowNumberWithTwoDigits", "[Window1]\nsize_mm=10,10", "window-misnumbered",
     "[Window01]\nsize_mm=10,10"},
    // A gauge past its window's edge (640 x 480 units) that fits once moved in.
    {"GaugePastTheRightEdge", "gauge00=Sarvek_Instr!GPS_Toggle, 630, 2, 19, 19",
     "gauge-past-window", "gauge00=Sarvek_Instr!GPS_Toggle, 621, 2, 19, 19"},
    {"GaugePastTheBottomEdge", "gauge00=Sarvek_Instr!GPS_Toggle, 2, 470, 19, 19",
     "gauge-past-window", "gauge00=Sarvek_Instr!GPS_Toggle, 2, 461, 19, 19"},
    {"GaugePastTheEdgeAtItsOwnSize", "gauge00=Tavelin_Oil!Tavelin_Oil.gau,400,2",
     "gauge-past-window", "gauge00=Tavelin_Oil!Tavelin_Oil.gau,338,2"},
    {"GaugeAtANegativePosition", "gauge00=Sarvek_Instr!GPS_Toggle, -5, 2, 19, 19",
     "gauge-negative-position", "gauge00=Sarvek_Instr!GPS_Toggle, 0, 2, 19, 19"},
    // A virtual cockpit's gauge lines have the names meant too.
    {"CockpitModuleNearestName", "[VCockpit01]\ngauge00=Sarvek_Instrs!GPS_Toggle, 1, 2, 19, 19",
     "module-not-found", "[VCockpit01]\ngauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19", 7},
    {"CockpitGaugeNearestName", "[VCockpit01]\ngauge00=Sarvek_Instr!GPS_Togle, 1, 2, 19, 19",
     "gauge-not-in-module", "[VCockpit01]\ngauge00=Sarvek_Instr!GPS_Toggle, 1, 2, 19, 19", 7},
};
INSTANTIATE_TEST_SUITE_P(Findings, FixIt, ::testing::ValuesIn(kFixes),
                         [](const auto& info) { return std::string(info.param.name); });

// Where two fixes would change the same bytes, the first applies and the
// other is said; --dry-run writes nothing; the status is the one panel
// gives on the file --fix leaves.
TEST(FixIts, OverlappingFixesDryRunAndTheStatusOfTheFileLeft) {
    const std::string folder = fresh_folder("overlap");
    const std::string cfg = folder + "/panel.cfg";
    // [Window1 is unclosed and misnumbered: two fixes of one name.
    const std::string before =
        "[Window00]\nsize_mm=640,480\nwindowsize_ratio=1\n[Window1\nsize_mm=1,1\n";
    write_file(cfg, before);
    auto dry = run_panelhost({"panel", folder, "--fix", "--dry-run"});
    EXPECT_EQ(dry.status, 1);
    EXPECT_NE(dry.out.find("+window_size_ratio=1\n"), std::string::npos) << dry.out;
    EXPECT_EQ(read_file(cfg), before);

    auto fixed = run_panelhost({"panel", folder, "--fix"});
    EXPECT_NE(fixed.out.find("not fixed: "), std::string::npos) << fixed.out;
    EXPECT_NE(fixed.out.find("it overlaps the fix of line 4, column 1"), std::string::npos)
        << fixed.out;
    EXPECT_EQ(read_file(cfg),
              "[Window00]\nsize_mm=640,480\nwindow_size_ratio=1\n[Window1]\nsize_mm=1,1\n");
    EXPECT_EQ(fixed.status, 1) << "[Window1] is still misnumbered";

    auto second = run_panelhost({"panel", folder, "--fix"});
    EXPECT_EQ(read_file(cfg),
              "[Window00]\nsize_mm=640,480\nwindow_size_ratio=1\n[Window01]\nsize_mm=1,1\n");
    EXPECT_EQ(second.status, 0) << second.out;
    fs::remove_all(folder);
}

}  // namespace
