// panelhost click on the built Sarvek_Instr.gau: the host's side of the
// set-ups and clicks, call by call; and a gauge whose code faults, in a
// copy of the module patched for it, reported by click and explain instead
// of taking the tool down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/hex.h"
#include "explain_output.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "run_tool.h"

namespace {

using tool_tests::dist_file;
using tool_tests::run_panelhost;

// One run of the click command and the exact text it must print. Each entry of kCases becomes a
// separate test through ClickCommand.
struct ClickCase {
    const char* name;
    std::vector<std::string> arguments;  // after FILE
    // The whole of standard output, newlines included, since the test compares for equality and
    // not for a substring.
    std::string out;
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

// Repeated calls are folded into one line with a count, so p-3 gives "3 × send_event 65735" at
// each click, and --times 2 prints that twice. An 'a' parameter acts only at the first set-up,
// which is why set-up 2 then makes no call. In the budget case the count is 100001: the call that
// passes the limit of 100000 is itself counted.
const ClickCase kCases[] = {
    {"StartCloseThenToggleAndSteps",
     {"GPS_Toggle", "--params", "aOVERHEAD_PANELtOVERHEAD_PANELp-3", "--times", "2"},
     "set-up 1: send_event 66508 EV_WINDOW_CLOSE 250 OVERHEAD_PANEL\n"
     "set-up 1: the host reads face 160, tooltip 43911 TOGGLE_GPS_WINDOW\n"
     "set-up 2: no call\n"
     "set-up 2: the host reads face 160, tooltip 43911 TOGGLE_GPS_WINDOW\n"
     "click 1: send_event 66506 EV_WINDOW_TOGGLE 250 OVERHEAD_PANEL\n"
     "click 1: 3 × send_event 65735 EV_STEP_DECREASE 0\n"
     "click 2: send_event 66506 EV_WINDOW_TOGGLE 250 OVERHEAD_PANEL\n"
     "click 2: 3 × send_event 65735 EV_STEP_DECREASE 0\n"},
    {"SeatGaugeWithoutParameters",
     {"Seat_Up_Toggle"},
     "set-up 1: no call\n"
     "set-up 1: the host reads face 250, no tooltip (0)\n"
     "set-up 2: no call\n"
     "set-up 2: the host reads face 250, no tooltip (0)\n"
     "click 1: toggle_panel_window 0 MAIN_PANEL\n"
     "click 1: 3 × send_event 66524 EV_SEAT_UP 0\n"},
    {"FaceAndTooltipOnly",
     {"Radios_Toggle", "--params", "b160hTOGGLE_GPS_WINDOW"},
     "set-up 1: no call\n"
     "set-up 1: the host reads face 160, tooltip 43911 TOGGLE_GPS_WINDOW\n"
     "set-up 2: no call\n"
     "set-up 2: the host reads face 160, tooltip 43911 TOGGLE_GPS_WINDOW\n"
     "click 1: no call\n"},
    {"FixedEventGauge",
     {"Kneeboard_Toggle", "--params", "t225"},
     "set-up 1: no service_callback: no code runs\n"
     "set-up 1: the host reads face 40, tooltip 43923 (kneeboard)\n"
     "set-up 2: no service_callback: no code runs\n"
     "set-up 2: the host reads face 40, tooltip 43923 (kneeboard)\n"
     "click 1: the host sends send_event 65876 EV_KNEEBOARD 0\n"},
    {"ClickStoppedByTheBudget",
     {"Autopilot_Toggle", "--params", "p-99999999999"},
     "set-up 1: no call\n"
     "set-up 1: the host reads face 110, no tooltip (0)\n"
     "set-up 2: no call\n"
     "set-up 2: the host reads face 110, no tooltip (0)\n"
     "click 1: 100001 × send_event 65735 EV_STEP_DECREASE 0\n"
     "click 1: stopped: more than 100000 × step decrease (65735); a click would take seconds\n"},
    {"NoClicks",
     {"GPS_Toggle", "--params", "aGPS_PANEL", "--times", "0"},
     "set-up 1: send_event 66508 EV_WINDOW_CLOSE 225 GPS_PANEL\n"
     "set-up 1: the host reads face 160, tooltip 43911 TOGGLE_GPS_WINDOW\n"
     "set-up 2: no call\n"
     "set-up 2: the host reads face 160, tooltip 43911 TOGGLE_GPS_WINDOW\n"},
};

class ClickCommand : public ::testing::TestWithParam<ClickCase> {};

// Status 0 and an empty error stream are required in every case, including the one where the click
// is stopped by the budget.
TEST_P(ClickCommand, PrintsEveryCallInOrder) {
    std::vector<std::string> arguments = {"click", dist_file("Sarvek_Instr.gau")};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    auto run = run_panelhost(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, "");
}

// The name becomes part of the test's name, so it must be unique and made only of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Gauges, ClickCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of Sarvek_Instr.gau whose code at one of GPS_Toggle's functions is
// replaced by `code`; the function's address as in the file.
class FaultingGauge : public ::testing::Test {
  protected:
    // The path is empty when patch() gave up before creating the file; then there is nothing to
    // delete.
    void TearDown() override {
        if (!path_.empty()) unlink(path_.c_str());
    }

    // `which`: "click" for the click function, else the service callback.
    uint32_t patch(const std::string& which, const std::vector<uint8_t>& code) {
        // The module is loaded here only to find the function and the section layout. The bytes
        // that get patched are read afresh from the file, not taken from the loaded image.
        auto module = host::load_module(dist_file("Sarvek_Instr.gau"));
        EXPECT_TRUE(module) << module.error().text();
        auto records = host::read_module_records(*module);
        EXPECT_TRUE(records) << records.error().text();
        // ASSERT macros cannot be used in a function that returns a value, so a failure leaves
        // through this return.
        if (!module || !records) return 0;
        uint32_t function = 0;
        for (const auto& header : records->gauges) {
            if (header.gauge_name != "GPS_Toggle") continue;
            // The service callback is the default; for "click" the last mouse rectangle with a
            // non-zero click function replaces it.
            function = header.service_callback;
            for (const auto& rect : header.mouse_rects)
                if (which == "click" && rect.click_fn != 0) function = rect.click_fn;
        }
        // The records hold addresses in the module as loaded here, so the load base comes off to
        // get an offset that holds wherever the module lies.
        const uint32_t rva = function - module->base();
        std::ifstream in(dist_file("Sarvek_Instr.gau"), std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        for (const auto& section : module->sections()) {
            // Only the part of a section stored in the file can be patched, hence raw_size as the
            // bound.
            if (rva < section.virtual_address || rva >= section.virtual_address + section.raw_size)
                continue;
            // For example, RVA 0x1234 in a section at RVA 0x1000 with raw offset 0x400 is file
            // offset 0x634.
            const uint32_t offset = section.raw_offset + (rva - section.virtual_address);
            for (size_t i = 0; i < code.size(); ++i) bytes[offset + i] = char(code[i]);
        }
        // mkstemp writes the unique name over the six X characters, so this must be a writable
        // array.
        char name[] = "/tmp/faulting_gaugeXXXXXX";
        const int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        close(fd);
        path_ = name;
        // The temporary stream is flushed and closed at the end of this statement, so the tool
        // started afterwards reads the complete file.
        std::ofstream(path_, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        // The tests expect fault messages to give addresses relative to the file's preferred base,
        // whatever base was used for loading here.
        return rva + module->preferred_base();
    }

    std::string path_;
};

// Each sequence faults on its first instruction, so the reported code address equals the one
// patch() returns.
constexpr uint8_t kReadAddressZero[] = {0xA1, 0x00, 0x00, 0x00, 0x00};  // mov eax, [0]
constexpr uint8_t kIllegalInstruction[] = {0x0F, 0x0B};                 // ud2

// Only the click function is patched, so both set-ups run normally. The first click faults before
// it calls the host, giving "click 1: no call", and the remaining two of the three requested
// clicks must not appear.
TEST_F(FaultingGauge, ClickReportsTheFaultAndStops) {
    const uint32_t click_fn =
        patch("click", {std::begin(kReadAddressZero), std::end(kReadAddressZero)});
    auto run = run_panelhost({"click", path_, "GPS_Toggle", "--params", "t225", "--times", "3"});
    EXPECT_EQ(run.status, 2);
    const std::string fault = "GPS_Toggle: the gauge's code faulted (SIGSEGV at " +
                              host::hex(click_fn) + ", address 0x0)";
    EXPECT_EQ(run.err, "panelhost click: " + path_ + ": " + fault + "\n");
    EXPECT_NE(run.out.find("click 1: no call\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("click 2"), std::string::npos) << run.out;
}

TEST_F(FaultingGauge, ExplainReportsAFaultAtSetUp) {
    // Any word other than "click" selects the service callback, which faults during set-up.
    const uint32_t callback =
        patch("set-up", {std::begin(kIllegalInstruction), std::end(kIllegalInstruction)});
    auto run = run_panelhost({"explain", path_, "GPS_Toggle", "aGPS_PANEL"});
    EXPECT_EQ(run.status, 2);
    // For SIGILL the fault address is that of the illegal instruction itself, so the same value
    // appears twice, unlike the SIGSEGV message with its data address 0x0.
    const std::string fault = "GPS_Toggle: the gauge's code faulted (SIGILL at " +
                              host::hex(callback) + ", address " + host::hex(callback) + ")";
    const auto done = tool_tests::parse_explain(run.out).done;
    // This must be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(done.empty()) << run.out;
    // The fault is the last line of the explanation on standard output, and is repeated on the
    // error stream with the command and path in front.
    EXPECT_EQ(done.back(), "fault: " + fault);
    EXPECT_EQ(run.err, "panelhost explain: " + path_ + ": " + fault + "\n");
}

}  // namespace
