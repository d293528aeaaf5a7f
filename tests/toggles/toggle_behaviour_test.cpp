/*
 * Runs the click functions and the service callback on private gauge copies and checks which host
 * calls they make and which fields they change. The click and service tables come from
 * toggle_expectations.h; the tests written out here cover what a table row cannot express, such as
 * parameters that change between two notifications, missing headers and a missing element. The
 * last part places parameter texts at the edge of readable memory, so that an overrun crashes the
 * test.
 */
#include "toggle_behaviour.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "gauge_copy.h"
#include "recording_services.h"
#include "toggle_expectations.h"

namespace {

using namespace toggle_expectations;

// Requires a name member in the case type, made of letters and digits and unique within its table.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- clicks

class ClickTest : public testing::TestWithParam<ClickCase> {
  protected:
    RecordingServices host;
    GaugeCopy gauge{GetParam().gauge, GetParam().parameters};
};

// The whole log is compared, so an extra call or a different order fails just as a missing call
// does.
TEST_P(ClickTest, SendsExactlyTheseCalls) {
    EXPECT_EQ(gauge.click(), 0u);
    EXPECT_EQ(recorded_calls(host.calls()), GetParam().calls);
}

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

// One null context and one context with a null gauge are clicked in turn. Each must act as a gauge
// without parameters would, so the expected calls appear twice.
TEST_P(ClickWithoutGaugeTest, TakesTheDefaultAction) {
    ClickContext without_header{};
    EXPECT_EQ(GetParam().click(nullptr, 0), 0u);
    EXPECT_EQ(GetParam().click(&without_header, 0), 0u);
    EXPECT_EQ(recorded_calls(host.calls()), GetParam().calls + GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ClickWithoutGaugeTest,
    testing::Values(ClickFunctionCase{"Plain", plain_click, {toggle_main_panel()}},
                    ClickFunctionCase{"SeatDown", seat_down_click,
                                      Calls{toggle_main_panel()} + repeated(event(kEvSeatDown), 3)},
                    ClickFunctionCase{"SeatUp", seat_up_click,
                                      Calls{toggle_main_panel()} + repeated(event(kEvSeatUp), 3)}),
    case_name<ClickFunctionCase>);

// ---- service codes

class ServiceTest : public testing::TestWithParam<ServiceCase> {
  protected:
    RecordingServices host;
    GaugeCopy gauge{GetParam().gauge, GetParam().parameters};
};

TEST_P(ServiceTest, AppliesInstallCommands) {
    // Codes are sent in order to one copy, so state left by an earlier code, such as the flag in
    // user_data, affects the later ones.
    for (uint32_t code : GetParam().codes) gauge.service(code);
    EXPECT_EQ(recorded_calls(host.calls()), GetParam().calls);
    EXPECT_EQ(gauge.bitmap(), GetParam().bitmap);
    EXPECT_EQ(gauge.help_id(), GetParam().help_id);
    EXPECT_EQ(gauge.header.user_data, GetParam().user_data);
}

INSTANTIATE_TEST_SUITE_P(Parameters, ServiceTest, testing::ValuesIn(kServiceCases),
                         case_name<ServiceCase>);

// The first code 2 uses up the chance although there is no text yet. The "a" that arrives later is
// ignored, while the bitmap command beside it still works and sets 160.
TEST(ServiceCallback, StartCloseGetsOneChanceEvenWithoutParameters) {
    RecordingServices host;
    GaugeCopy gauge{"Fuel_Zoom", nullptr};
    gauge.service(2);
    gauge.header.parameters = "aGPS_PANELb160";
    gauge.service(2);
    EXPECT_EQ(recorded_calls(host.calls()), Calls{});
    EXPECT_EQ(gauge.bitmap(), 160u);
}

// The second text has neither "b" nor "h", and the absence of a command must leave the field as it
// is instead of restoring the built value.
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
    EXPECT_EQ(recorded_calls(host.calls()), Calls{});
}

// With no element the "b" cannot be applied, and a bitmap that fails also skips the tooltip, so
// the built 43913 stays.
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

// The result tells whether text was present, not whether a command ran. That is what keeps a gauge
// with a comment or unknown text from falling back to the default click.
TEST(RunClickCommands, ReportsWhetherThereWereParameters) {
    RecordingServices host;
    EXPECT_FALSE(run_click_commands(nullptr));
    EXPECT_FALSE(run_click_commands(""));
    EXPECT_TRUE(run_click_commands("ONLY UPPER CASE: NO COMMANDS"));
    EXPECT_EQ(recorded_calls(host.calls()), Calls{});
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
        // Places the NUL on the last byte of the first page. For "a" the text starts two bytes
        // before the page ends. The text and its NUL must fit in one page.
        char* start = pages_ + page - (text.size() + 1);
        std::memcpy(start, text.c_str(), text.size() + 1);
        // Protection comes after the copy, because the page has to be writable while the text is
        // put in.
        mprotect(pages_, page, PROT_READ);
        mprotect(pages_ + page, page, PROT_NONE);
        text_ = start;
    }
    ~GuardedText() { munmap(pages_, size_); }
    // A copy would unmap the same pages a second time.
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

// There are no expectations: the test passes by finishing without a memory fault. Install and
// click are both run because they look for different letters.
TEST_P(GuardedTextTest, NeverReadsPastTheEndNorWrites) {
    RecordingServices host;
    GuardedText text{GetParam().text};
    for (const char* gauge_name : {"Seat_Up_Toggle", "GPS_Toggle"}) {
        GaugeCopy gauge{gauge_name, text.c_str()};
        gauge.service(2);
        gauge.click();
    }
}

// Most texts stop where a reader would want one more character: after a command letter, after a
// sign, or partway through a name.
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
