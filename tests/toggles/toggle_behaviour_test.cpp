#include "toggle_behaviour.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "gauge_copy.h"
#include "host_calls.h"

namespace {

template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- clicks

struct ClickCase {
    const char* name;
    const char* gauge;
    const char* parameters;
    Calls calls;
};

class ClickTest : public testing::TestWithParam<ClickCase> {
  protected:
    RecordingServices host;
    GaugeCopy gauge{GetParam().gauge, GetParam().parameters};
};

TEST_P(ClickTest, SendsExactlyTheseCalls) {
    EXPECT_EQ(gauge.click(), 0u);
    EXPECT_EQ(host.calls(), GetParam().calls);
}

const ServiceCall kSeatDown = event(EV_SEAT_DOWN);
const ServiceCall kSeatUp = event(EV_SEAT_UP);

const ClickCase kClickCases[] = {
    {"NoParametersTogglesMainPanel", "ADF_Indicator_Toggle", nullptr, {toggle_main_panel()}},
    {"EmptyParametersTogglesMainPanel", "Show_Yoke", "", {toggle_main_panel()}},
    {"SeatDownDefault", "Seat_Down_Toggle", nullptr,
     Calls{toggle_main_panel()} + repeated(kSeatDown, 3)},
    {"SeatUpDefault", "Seat_Up_Toggle", "", Calls{toggle_main_panel()} + repeated(kSeatUp, 3)},
    {"SeatWithCommandSendsNoSeatEvent", "Seat_Up_Toggle", "t0", {event(EV_WINDOW_TOGGLE, 0)}},
    {"SeatWithoutClickCommandDoesNothing", "Seat_Down_Toggle", "b150", {}},
    {"BitmapOnlyDoesNothing", "GPS_Toggle", "b150", {}},
    {"CommentOnlyDoesNothing", "GPS_Toggle", "# spare button", {}},
    {"UpperCaseDoesNothing", "GPS_Toggle", "T225", {}},
    {"EmptyArgumentSendsNothing", "GPS_Toggle", "t", {}},
    {"NamedToggle", "GPS_Toggle", "tGPS_PANEL", {event(EV_WINDOW_TOGGLE, 225)}},
    {"OpensClosesTogglesSteps", "Radios_Toggle", "o50c75t225p3",
     Calls{event(EV_WINDOW_OPEN, 50), event(EV_WINDOW_CLOSE, 75), event(EV_WINDOW_TOGGLE, 225)} +
         repeated(event(EV_STEP_INCREASE), 3)},
    {"WrittenOrderDoesNotChangeSendingOrder", "Radios_Toggle", "p2t225c75o50",
     Calls{event(EV_WINDOW_OPEN, 50), event(EV_WINDOW_CLOSE, 75), event(EV_WINDOW_TOGGLE, 225)} +
         repeated(event(EV_STEP_INCREASE), 2)},
    {"CloseBeforeOpenInString",
     "Radios_Toggle",
     "c0o0",
     {event(EV_WINDOW_OPEN, 0), event(EV_WINDOW_CLOSE, 0)}},
    {"RepeatedCommandsInStringOrder",
     "Radios_Toggle",
     "o50o75t0",
     {event(EV_WINDOW_OPEN, 50), event(EV_WINDOW_OPEN, 75), event(EV_WINDOW_TOGGLE, 0)}},
    {"ArgumentIsSearchedForTheNextCommand",
     "Radios_Toggle",
     "oo50",
     {event(EV_WINDOW_OPEN, 0), event(EV_WINDOW_OPEN, 50)}},
    {"NamedPanelThenNumber",
     "Radios_Toggle",
     "oGPS_PANELc75",
     {event(EV_WINDOW_OPEN, 225), event(EV_WINDOW_CLOSE, 75)}},
    {"NegativeIdSkipsOnlyThatOccurrence", "Radios_Toggle", "o-5o7", {event(EV_WINDOW_OPEN, 7)}},
    {"FreeTextIsReadAsCommands",
     "Radios_Toggle",
     "open",
     {event(EV_WINDOW_OPEN, 0), event(EV_STEP_ZERO)}},
    {"CommentEndsCommands", "Radios_Toggle", "o50#c75", {event(EV_WINDOW_OPEN, 50)}},
    {"MarkerInsideArgumentEndsCommands", "Radios_Toggle", "o50/c75", {event(EV_WINDOW_OPEN, 50)}},
    {"SpaceBeforeNameReadsMainPanel", "Radios_Toggle", "o GPS_PANEL", {event(EV_WINDOW_OPEN, 0)}},
    {"SpaceBeforeNumber", "Radios_Toggle", "o 225", {event(EV_WINDOW_OPEN, 225)}},
    {"StepZero", "Throttle_Toggle", "p", {event(EV_STEP_ZERO)}},
    {"StepDown", "Throttle_Toggle", "p-3", repeated(event(EV_STEP_DECREASE), 3)},
    {"OnlyFirstStepCounts", "Throttle_Toggle", "p2p5", repeated(event(EV_STEP_INCREASE), 2)},
    {"StartCloseIsNoClickCommand", "Throttle_Toggle", "a50", {}},
};

INSTANTIATE_TEST_SUITE_P(Parameters, ClickTest, testing::ValuesIn(kClickCases),
                         case_name<ClickCase>);

struct ClickFunctionCase {
    const char* name;
    ClickFunction click;
    Calls calls;
};

class ClickWithoutGaugeTest : public testing::TestWithParam<ClickFunctionCase> {
  protected:
    RecordingServices host;
};

TEST_P(ClickWithoutGaugeTest, TakesTheDefaultAction) {
    ClickContext without_header{};
    EXPECT_EQ(GetParam().click(nullptr, 0), 0u);
    EXPECT_EQ(GetParam().click(&without_header, 0), 0u);
    EXPECT_EQ(host.calls(), GetParam().calls + GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ClickWithoutGaugeTest,
    testing::Values(ClickFunctionCase{"Plain", plain_click, {toggle_main_panel()}},
                    ClickFunctionCase{
                        "SeatDown", seat_down_click,
                        Calls{toggle_main_panel()} + repeated(event(EV_SEAT_DOWN), 3)},
                    ClickFunctionCase{"SeatUp", seat_up_click,
                                      Calls{toggle_main_panel()} + repeated(event(EV_SEAT_UP), 3)}),
    case_name<ClickFunctionCase>);

// ---- service codes

struct ServiceCase {
    const char* name;
    const char* gauge;
    const char* parameters;
    std::vector<uint32_t> service_codes;
    Calls calls;
    uint32_t bitmap;
    uint32_t help_id;
    uint32_t user_data;
};

class ServiceTest : public testing::TestWithParam<ServiceCase> {
  protected:
    RecordingServices host;
    GaugeCopy gauge{GetParam().gauge, GetParam().parameters};
};

TEST_P(ServiceTest, AppliesInstallCommands) {
    for (uint32_t code : GetParam().service_codes) gauge.service(code);
    EXPECT_EQ(host.calls(), GetParam().calls);
    EXPECT_EQ(gauge.bitmap(), GetParam().bitmap);
    EXPECT_EQ(gauge.help_id(), GetParam().help_id);
    EXPECT_EQ(gauge.header.user_data, GetParam().user_data);
}

const ServiceCase kServiceCases[] = {
    {"NoParametersOnlySetsFlag", "Compass_Toggle", nullptr, {2}, {}, 130, 43913, 1},
    {"EmptyParametersOnlySetsFlag", "Compass_Toggle", "", {2}, {}, 130, 43913, 1},
    {"OtherCodesDoNothing",
     "Autopilot_Toggle",
     "aGPS_PANELb150h43925",
     {0, 1, 3, 4, 5, 6},
     {},
     110,
     0,
     0},
    {"CommandsWaitForCode2",
     "Autopilot_Toggle",
     "aGPS_PANELb150h43925",
     {1, 2},
     {event(EV_WINDOW_CLOSE, 225)},
     150,
     43925,
     1},
    {"BitmapChosen", "Autopilot_Toggle", "b150", {2}, {}, 150, 0, 1},
    {"FirstChoosableBitmap", "Autopilot_Toggle", "b100", {2}, {}, 100, 0, 1},
    {"LastChoosableBitmap", "Autopilot_Toggle", "b300", {2}, {}, 300, 0, 1},
    {"OnlyFirstBitmapCounts", "Autopilot_Toggle", "b150b160", {2}, {}, 150, 0, 1},
    {"BitmapAndNamedTooltip", "Autopilot_Toggle", "b100hTOGGLE_GPS_WINDOW", {2}, {}, 100, 43911, 1},
    {"BitmapNotOnStepSkipsTooltip",
     "Autopilot_Toggle",
     "b105hTOGGLE_GPS_WINDOW",
     {2},
     {},
     110,
     0,
     1},
    {"BitmapAboveRangeSkipsTooltip", "Compass_Toggle", "b310h43925", {2}, {}, 130, 43913, 1},
    {"BitmapBelowRangeSkipsTooltip", "Compass_Toggle", "b90h43925", {2}, {}, 130, 43913, 1},
    {"FixedEventFaceIsNotChoosable", "Compass_Toggle", "b60", {2}, {}, 130, 43913, 1},
    {"EmptyBitmapArgumentIsRefused", "Compass_Toggle", "b", {2}, {}, 130, 43913, 1},
    {"TooltipBeforeBitmapInString", "Compass_Toggle", "h43925b150", {2}, {}, 150, 43925, 1},
    {"RefusedTooltipNumberWritesZero", "Compass_Toggle", "h12345", {2}, {}, 130, 0, 1},
    {"UnnamedTooltipNumber", "Compass_Toggle", "h43925", {2}, {}, 130, 43925, 1},
    {"EmptyTooltipArgumentWritesZero", "Compass_Toggle", "h", {2}, {}, 130, 0, 1},
    {"TooltipAfterCommentIgnored", "Compass_Toggle", "#h43925", {2}, {}, 130, 43913, 1},
    {"StartCloseOnlyAtFirstCode2",
     "Fuel_Zoom",
     "aGPS_PANEL",
     {2, 2, 2},
     {event(EV_WINDOW_CLOSE, 225)},
     150,
     43914,
     1},
    {"OnlyFirstStartCloseCounts",
     "Fuel_Zoom",
     "a50a75",
     {2},
     {event(EV_WINDOW_CLOSE, 50)},
     150,
     43914,
     1},
    {"UnknownNameClosesMainPanel",
     "Fuel_Zoom",
     "aNO_SUCH_PANEL",
     {2},
     {event(EV_WINDOW_CLOSE, 0)},
     150,
     43914,
     1},
    {"NegativeStartCloseSendsNothing", "Fuel_Zoom", "a-1", {2}, {}, 150, 43914, 1},
    {"EmptyStartCloseSendsNothing", "Fuel_Zoom", "a", {2}, {}, 150, 43914, 1},
    {"RefusedBitmapStillStartCloses",
     "Fuel_Zoom",
     "b5a50",
     {2},
     {event(EV_WINDOW_CLOSE, 50)},
     150,
     43914,
     1},
    {"ClickCommandsAreNotRun", "Fuel_Zoom", "o50c75t0p3", {2}, {}, 150, 43914, 1},
};

INSTANTIATE_TEST_SUITE_P(Parameters, ServiceTest, testing::ValuesIn(kServiceCases),
                         case_name<ServiceCase>);

TEST(ServiceCallback, StartCloseGetsOneChanceEvenWithoutParameters) {
    RecordingServices host;
    GaugeCopy gauge{"Fuel_Zoom", nullptr};
    gauge.service(2);
    gauge.header.parameters = "aGPS_PANELb160";
    gauge.service(2);
    EXPECT_EQ(host.calls(), Calls{});
    EXPECT_EQ(gauge.bitmap(), 160u);
}

TEST(ServiceCallback, LaterCodesKeepTheLastWrittenValues) {
    RecordingServices host;
    GaugeCopy gauge{"Fuel_Zoom", "b200h43925"};
    gauge.service(2);
    gauge.header.parameters = "o50";
    gauge.service(2);
    EXPECT_EQ(gauge.bitmap(), 200u);
    EXPECT_EQ(gauge.help_id(), 43925u);
}

TEST(ServiceCallback, AbsentHeaderDoesNothing) {
    RecordingServices host;
    service_callback(nullptr, SERVICE_CODE_INSTALL, 0);
    apply_install_parameters(nullptr);
    apply_start_close(nullptr);
    EXPECT_EQ(host.calls(), Calls{});
}

TEST(ServiceCallback, GaugeWithoutElementGetsNeitherBitmapNorTooltip) {
    RecordingServices host;
    GaugeCopy gauge{"Compass_Toggle", "b150h43925"};
    gauge.elements[0] = nullptr;
    gauge.service(2);
    EXPECT_EQ(gauge.help_id(), 43913u);

    // Without a "b" the element is not needed.
    gauge.header.parameters = "h43925";
    gauge.service(2);
    EXPECT_EQ(gauge.help_id(), 43925u);
}

TEST(RunClickCommands, ReportsWhetherThereWereParameters) {
    RecordingServices host;
    EXPECT_FALSE(run_click_commands(nullptr));
    EXPECT_FALSE(run_click_commands(""));
    EXPECT_TRUE(run_click_commands("ONLY UPPER CASE: NO COMMANDS"));
    EXPECT_EQ(host.calls(), Calls{});
}

// ---- strings that end right before memory that must not be touched

// Holds a text at the very end of a read-only page that an inaccessible page
// follows: reading past the NUL, or writing the text at all, faults.
class GuardedText {
  public:
    explicit GuardedText(const std::string& text) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        pages_ = static_cast<char*>(
            mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        size_ = 2 * page;
        char* start = pages_ + page - (text.size() + 1);
        std::memcpy(start, text.c_str(), text.size() + 1);
        mprotect(pages_, page, PROT_READ);
        mprotect(pages_ + page, page, PROT_NONE);
        text_ = start;
    }
    ~GuardedText() { munmap(pages_, size_); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    const char* c_str() const { return text_; }

  private:
    char* pages_ = nullptr;
    size_t size_ = 0;
    const char* text_ = nullptr;
};

struct GuardedCase {
    const char* name;
    const char* text;
};

class GuardedTextTest : public testing::TestWithParam<GuardedCase> {};

TEST_P(GuardedTextTest, NeverReadsPastTheEndNorWrites) {
    RecordingServices host;
    GuardedText text{GetParam().text};
    for (const char* gauge_name : {"Seat_Up_Toggle", "GPS_Toggle"}) {
        GaugeCopy gauge{gauge_name, text.c_str()};
        gauge.service(2);
        gauge.click();
    }
}

const GuardedCase kGuardedCases[] = {
    {"Empty", ""},
    {"StartCloseLetterLast", "a"},
    {"BitmapLetterLast", "b"},
    {"TooltipLetterLast", "h"},
    {"OpenLetterLast", "o"},
    {"CloseLetterLast", "c"},
    {"ToggleLetterLast", "t"},
    {"StepLetterLast", "p"},
    {"TruncatedPanelName", "aGPS_PAN"},
    {"TruncatedTooltipName", "hTOGGLE_FUEL_WINDO"},
    {"TruncatedMainPanel", "oMAIN_PANE"},
    {"PrefixOfTwoNames", "tANNUNCIATOR"},
    {"SignLast", "p-"},
    {"PlusLast", "b+"},
    {"SpacesLast", "h   "},
    {"LongNumberLast", "o99999999999999999999"},
    {"MarkerLast", "#"},
};

INSTANTIATE_TEST_SUITE_P(Texts, GuardedTextTest, testing::ValuesIn(kGuardedCases),
                         case_name<GuardedCase>);

}  // namespace
