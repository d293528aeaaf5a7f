// What the toggle gauges must do when clicked and when the host notifies
// them, written once for the unit tests of their code and for the artifact
// tests of the built Sarvek_Instr.gau. Nothing here comes from the module's
// own declarations: the numbers are the simulator's.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace toggle_expectations {

// Host events, as the simulator numbers them.
inline constexpr uint32_t kEvWindowOpen = 66507;    // 0x103CB
inline constexpr uint32_t kEvWindowClose = 66508;   // 0x103CC
// In decimal 0x103CA is 65536 + 970 = 66506, one below the open event, although the toggle is
// listed last.
inline constexpr uint32_t kEvWindowToggle = 66506;  // 0x103CA
// Repeated once per unit of a positive count, so "p3" gives three of these events and not one
// event with the value 3.
inline constexpr uint32_t kEvStepIncrease = 65734;  // 0x100C6
inline constexpr uint32_t kEvStepDecrease = 65735;  // 0x100C7
// Sent once when the count is 0, which includes a "p" with no number after it.
inline constexpr uint32_t kEvStepZero = 65875;      // 0x10153
inline constexpr uint32_t kEvSeatUp = 66524;        // 0x103DC
inline constexpr uint32_t kEvSeatDown = 66525;      // 0x103DD
inline constexpr uint32_t kEvAtc = 65564;           // 0x1001C
inline constexpr uint32_t kEvKneeboard = 65876;     // 0x10154
inline constexpr uint32_t kEvMap = 66432;           // 0x10380

// The host service slots that the toggle gauges call.
inline constexpr uint32_t kSlotTogglePanelWindow = 35;
// Window and step commands and the seat movements go through this slot; the default click uses the
// other one.
inline constexpr uint32_t kSlotSendEvent = 36;
// The same number that MAIN_PANEL reads as in a parameter text.
inline constexpr uint32_t kMainPanelWindow = 0;

// One host service call: the slot and its argument words.
struct HostCall {
    uint32_t slot;
    std::vector<uint32_t> arguments;
    // Compares the slot and the argument words, including how many there are, so a call with a
    // surplus argument is not equal.
    bool operator==(const HostCall&) const = default;
};

using Calls = std::vector<HostCall>;

// Both words are part of the expectation: an event without a value must still be sent with an
// explicit 0.
inline HostCall event(uint32_t event_id, uint32_t value = 0) {
    return {kSlotSendEvent, {event_id, value}};
}

// The default click, a direct service call. It differs from the "t0" command, which sends the
// toggle event with value 0 through the other slot.
inline HostCall toggle_main_panel() {
    return {kSlotTogglePanelWindow, {kMainPanelWindow}};
}

// The count must not be negative, since it is converted to an unsigned size.
inline Calls repeated(const HostCall& call, int times) {
    return Calls(size_t(times), call);
}

// Takes the first list by value and appends to that, so the caller's list stays unchanged. The
// order is first, then second, which lets a case spell out a sequence from left to right.
inline Calls operator+(Calls first, const Calls& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// What either recording host logged, in these terms: each entry's slot and
// argument words (the unit tests' table names them `args`, the substitute
// host's `arguments`).
template <class Recorded>
Calls recorded_calls(const std::vector<Recorded>& log) {
    Calls calls;
    for (const Recorded& r : log) {
        // Decided at compile time for each log type. The branch not taken is discarded, so a type
        // needs only one of the two member names.
        if constexpr (requires { r.arguments; })
            calls.push_back({uint32_t(r.slot), r.arguments});
        else
            calls.push_back({uint32_t(r.slot), r.args});
    }
    return calls;
}

// Lets GoogleTest print a call in a failure message.
inline void PrintTo(const HostCall& call, std::ostream* out) {
    *out << (call.slot == kSlotSendEvent ? "send_event("
                                         : "slot " + std::to_string(call.slot) + "(");
    // Writes a comma before each argument except the first, so an event prints as
    // "send_event(66507, 50)".
    for (size_t i = 0; i < call.arguments.size(); ++i) *out << (i ? ", " : "") << call.arguments[i];
    *out << ")";
}

// ---- a click on the child rectangle

struct ClickCase {
    // Becomes part of the GoogleTest name, so it holds only letters and digits and is not repeated
    // in the table.
    const char* name;
    // Must be the exact catalogue name of a gauge with a click function, because the name is
    // looked up to find the records.
    const char* gauge;
    const char* parameters;  // null: the instance has none
    // In sending order; an empty list means that the click must stay silent.
    Calls calls;
};

// Without this GoogleTest would print the parameter of a failing test as raw bytes.
inline void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name << " on " << c.gauge;
}

// The default action needs absent or empty parameters; a text without click commands does nothing.
// Opens go first, then closes, then toggles, each kind in written order, and last the first "p"
// alone. So "p2t225c75o50" opens 50, closes 75, toggles 225 and steps up twice. Scanning resumes
// right after a command letter: in "oo50" the first argument "o50" is no number and gives 0, then
// the second "o" gives 50. A negative id or an empty argument drops just that occurrence.
inline const ClickCase kClickCases[] = {
    {"AbsentParametersToggleMainPanel", "ADF_Indicator_Toggle", nullptr, {toggle_main_panel()}},
    {"EmptyParametersToggleMainPanel", "Show_Yoke", "", {toggle_main_panel()}},
    {"InvisibleButtonClicksLikeTheOthers", "Invisible_Toggle", nullptr, {toggle_main_panel()}},
    {"SeatDownDefault", "Seat_Down_Toggle", nullptr,
     Calls{toggle_main_panel()} + repeated(event(kEvSeatDown), 3)},
    {"SeatUpDefault", "Seat_Up_Toggle", "",
     Calls{toggle_main_panel()} + repeated(event(kEvSeatUp), 3)},
    {"SeatWithCommandSendsNoSeatEvent", "Seat_Up_Toggle", "t0", {event(kEvWindowToggle, 0)}},
    {"SeatWithoutClickCommandDoesNothing", "Seat_Down_Toggle", "b150", {}},
    {"BitmapCommandOnlyDoesNothing", "GPS_Toggle", "b150", {}},
    {"CommentOnlyDoesNothing", "GPS_Toggle", "# spare button", {}},
    {"UpperCaseIsNoCommand", "GPS_Toggle", "T225", {}},
    {"EmptyArgumentSendsNothing", "GPS_Toggle", "t", {}},
    {"StartCloseIsNoClickCommand", "GPS_Toggle", "aGPS_PANEL", {}},
    {"StartCloseByNumberIsNoClickCommand", "Throttle_Toggle", "a50", {}},
    {"NamedToggle", "GPS_Toggle", "tGPS_PANEL", {event(kEvWindowToggle, 225)}},
    {"OpensClosesTogglesThenSteps", "Radios_Toggle", "o50c75t225p3",
     Calls{event(kEvWindowOpen, 50), event(kEvWindowClose, 75), event(kEvWindowToggle, 225)} +
         repeated(event(kEvStepIncrease), 3)},
    {"WrittenOrderDoesNotChangeSendingOrder", "Radios_Toggle", "p2t225c75o50",
     Calls{event(kEvWindowOpen, 50), event(kEvWindowClose, 75), event(kEvWindowToggle, 225)} +
         repeated(event(kEvStepIncrease), 2)},
    {"CloseWrittenBeforeOpen",
     "Radios_Toggle",
     "c0o0",
     {event(kEvWindowOpen, 0), event(kEvWindowClose, 0)}},
    {"RepeatedOpensInWrittenOrder",
     "Radios_Toggle",
     "o50o75t0",
     {event(kEvWindowOpen, 50), event(kEvWindowOpen, 75), event(kEvWindowToggle, 0)}},
    {"ArgumentIsSearchedForTheNextCommand",
     "Radios_Toggle",
     "oo50",
     {event(kEvWindowOpen, 0), event(kEvWindowOpen, 50)}},
    {"NamedPanelThenNumber",
     "Radios_Toggle",
     "oGPS_PANELc75",
     {event(kEvWindowOpen, 225), event(kEvWindowClose, 75)}},
    {"NegativeIdSkipsOnlyThatOccurrence", "Radios_Toggle", "o-5o7", {event(kEvWindowOpen, 7)}},
    {"FreeTextIsReadAsCommands",
     "Radios_Toggle",
     "open",
     {event(kEvWindowOpen, 0), event(kEvStepZero)}},
    {"SlashEndsCommands", "Radios_Toggle", "o50/c75", {event(kEvWindowOpen, 50)}},
    {"NumberSignEndsCommands", "Radios_Toggle", "o50#c75", {event(kEvWindowOpen, 50)}},
    {"ApostropheEndsCommands", "Radios_Toggle", "o50'c75", {event(kEvWindowOpen, 50)}},
    {"SpaceBeforeNameReadsMainPanel", "Radios_Toggle", "o GPS_PANEL", {event(kEvWindowOpen, 0)}},
    {"SpaceBeforeNumber", "Radios_Toggle", "o 225", {event(kEvWindowOpen, 225)}},
    {"NameMustBeginTheArgument", "Radios_Toggle", "tIFR_MAIN_PANEL", {event(kEvWindowToggle, 175)}},
    {"EveryPanelName",
     "Radios_Toggle",
     "oMAIN_PANELoRADIO_STACK_PANELoCOMPASS_PANELoANNUNCIATOR_PANELoANNUNCIATOR2_PANEL"
     "oCOLLECTIVE_PANELoTHROTTLE_PANELoMINI_CONTROLS_PANELoIFR_MAIN_PANELoGPS_PANEL"
     "oOVERHEAD_PANEL",
     {event(kEvWindowOpen, 0), event(kEvWindowOpen, 50), event(kEvWindowOpen, 75),
      event(kEvWindowOpen, 125), event(kEvWindowOpen, 150), event(kEvWindowOpen, 200),
      event(kEvWindowOpen, 10), event(kEvWindowOpen, 100), event(kEvWindowOpen, 175),
      event(kEvWindowOpen, 225), event(kEvWindowOpen, 250)}},
    {"StepZero", "Throttle_Toggle", "p", {event(kEvStepZero)}},
    {"StepDown", "Throttle_Toggle", "p-3", repeated(event(kEvStepDecrease), 3)},
    {"OnlyTheFirstStepCounts", "Throttle_Toggle", "p2p5", repeated(event(kEvStepIncrease), 2)},
};

// ---- notification codes: the install commands

struct ServiceCase {
    // Becomes part of the test name under the same limits as in ClickCase.
    const char* name;
    // Needs a gauge with a service callback. Its built bitmap and tooltip are what the case
    // expects back when a command is refused.
    const char* gauge;
    const char* parameters;  // null: the instance has none
    // Sent one after another to the same instance. Only code 2 runs the install commands, so {1,
    // 2} acts once and {0, 1, 3, 4} not at all.
    std::vector<uint32_t> codes;
    // Holds at most the one close event of an "a" command; the other install commands write fields
    // and call nothing.
    Calls calls;
    uint32_t bitmap;  // as the host then loads it
    // The value in the parent rectangle afterwards; 0 means that the button has no tooltip.
    uint32_t help_id;
    // Becomes 1 at the first code 2, even without parameters, and marks the start close as used
    // up. It stays 0 when no code 2 arrives.
    uint32_t user_data;
};

// Names the case and its gauge in the output of a failing test.
inline void PrintTo(const ServiceCase& c, std::ostream* out) {
    *out << c.name << " on " << c.gauge;
}

// Bitmaps are accepted from 100 to 300 in steps of 10, so "b105", "b90" and "b310" leave the built
// one. A refused bitmap also skips the "h" command but not the "a": "b5a50" keeps bitmap 150 and
// still closes panel 50. A tooltip that cannot be read writes 0 and so removes the built one, as
// "h12345" does on Compass_Toggle. For "a", an unknown name closes panel 0, while a negative or
// empty argument sends nothing. Only the first of each letter counts.
inline const ServiceCase kServiceCases[] = {
    {"AbsentParametersOnlySetTheFlag", "GPS_Toggle", nullptr, {2}, {}, 160, 43911, 1},
    {"AbsentParametersKeepTheBuiltTooltip", "Compass_Toggle", nullptr, {2}, {}, 130, 43913, 1},
    {"EmptyParametersOnlySetTheFlag", "Compass_Toggle", "", {2}, {}, 130, 43913, 1},
    {"OtherCodesDoNothing",
     "GPS_Toggle",
     "b150hTOGGLE_RADIO_WINDOWaGPS_PANEL",
     {0, 1, 3, 4},
     {},
     160,
     43911,
     0},
    {"CodesUpToSixDoNothing",
     "Autopilot_Toggle",
     "aGPS_PANELb150h43925",
     {0, 1, 3, 4, 5, 6},
     {},
     110,
     0,
     0},
    {"CommandsWaitForCodeTwo",
     "Autopilot_Toggle",
     "aGPS_PANELb150h43925",
     {1, 2},
     {event(kEvWindowClose, 225)},
     150,
     43925,
     1},
    {"BitmapKeepsTooltip", "GPS_Toggle", "b150", {2}, {}, 150, 43911, 1},
    {"BitmapChosenWithoutTooltip", "Autopilot_Toggle", "b150", {2}, {}, 150, 0, 1},
    {"FirstChoosableBitmap", "Autopilot_Toggle", "b100", {2}, {}, 100, 0, 1},
    {"LastChoosableBitmap", "Autopilot_Toggle", "b300", {2}, {}, 300, 0, 1},
    {"OnlyTheFirstBitmapCounts", "Autopilot_Toggle", "b150b160", {2}, {}, 150, 0, 1},
    {"BitmapAndTooltip", "ADF_Indicator_Toggle", "b100hTOGGLE_GPS_WINDOW", {2}, {}, 100, 43911, 1},
    {"BitmapAndNamedTooltip", "Autopilot_Toggle", "b100hTOGGLE_GPS_WINDOW", {2}, {}, 100, 43911, 1},
    {"RefusedBitmapSkipsTooltip",
     "ADF_Indicator_Toggle",
     "b105hTOGGLE_GPS_WINDOW",
     {2},
     {},
     100,
     0,
     1},
    {"BitmapNotOnStepSkipsTooltip",
     "Autopilot_Toggle",
     "b105hTOGGLE_GPS_WINDOW",
     {2},
     {},
     110,
     0,
     1},
    {"BitmapAboveRange", "GPS_Toggle", "b310", {2}, {}, 160, 43911, 1},
    {"BitmapBelowRange", "GPS_Toggle", "b90", {2}, {}, 160, 43911, 1},
    {"BitmapAboveRangeSkipsTooltip", "Compass_Toggle", "b310h43925", {2}, {}, 130, 43913, 1},
    {"BitmapBelowRangeSkipsTooltip", "Compass_Toggle", "b90h43925", {2}, {}, 130, 43913, 1},
    {"KneeboardFaceCannotBeChosen", "GPS_Toggle", "b40", {2}, {}, 160, 43911, 1},
    {"MapFaceCannotBeChosen", "GPS_Toggle", "b50", {2}, {}, 160, 43911, 1},
    {"AtcFaceCannotBeChosen", "GPS_Toggle", "b60", {2}, {}, 160, 43911, 1},
    {"FixedEventFaceIsNotChoosableEither", "Compass_Toggle", "b60", {2}, {}, 130, 43913, 1},
    {"EmptyBitmapArgumentIsRefused", "Compass_Toggle", "b", {2}, {}, 130, 43913, 1},
    {"VisibleFaceForInvisibleButton", "Invisible_Toggle", "b200", {2}, {}, 200, 0, 1},
    {"TooltipBeforeBitmapInString", "Compass_Toggle", "h43925b150", {2}, {}, 150, 43925, 1},
    {"UnknownTooltipRemovesTooltip", "Compass_Toggle", "h12345", {2}, {}, 130, 0, 1},
    {"TooltipByNumber", "ADF_Indicator_Toggle", "h43925", {2}, {}, 100, 43925, 1},
    {"UnnamedTooltipNumberReplacesTheBuiltOne", "Compass_Toggle", "h43925", {2}, {}, 130, 43925, 1},
    {"LowestTooltipNumber", "ADF_Indicator_Toggle", "h40960", {2}, {}, 100, 40960, 1},
    {"TooltipNumberTooLow", "Fuel_Zoom", "h40959", {2}, {}, 150, 0, 1},
    {"EmptyTooltipArgumentWritesZero", "Compass_Toggle", "h", {2}, {}, 130, 0, 1},
    {"TooltipAfterCommentIgnored", "Compass_Toggle", "#h43925", {2}, {}, 130, 43913, 1},
    {"RadioTooltip", "Show_Yoke", "hTOGGLE_RADIO_WINDOW", {2}, {}, 300, 43910, 1},
    {"GpsTooltip", "Show_Yoke", "hTOGGLE_GPS_WINDOW", {2}, {}, 300, 43911, 1},
    {"ThrottleTooltip", "Show_Yoke", "hTOGGLE_THROTTLE_WINDOW", {2}, {}, 300, 43912, 1},
    {"CompassTooltip", "Show_Yoke", "hTOGGLE_COMPASS_WINDOW", {2}, {}, 300, 43913, 1},
    {"FuelTooltip", "Show_Yoke", "hTOGGLE_FUEL_WINDOW", {2}, {}, 300, 43914, 1},
    {"CollectiveTooltip", "Show_Yoke", "hTOGGLE_COLLECTIVE_WINDOW", {2}, {}, 300, 43915, 1},
    {"StartCloseAtFirstCodeTwoOnly",
     "GPS_Toggle",
     "aGPS_PANEL",
     {1, 2, 3, 2, 2},
     {event(kEvWindowClose, 225)},
     160,
     43911,
     1},
    {"StartCloseOnlyAtTheFirstOfThreeCodeTwos",
     "Fuel_Zoom",
     "aGPS_PANEL",
     {2, 2, 2},
     {event(kEvWindowClose, 225)},
     150,
     43914,
     1},
    {"StartCloseByNumber", "Overhead_Toggle", "a0", {2}, {event(kEvWindowClose, 0)}, 210, 43925, 1},
    {"OnlyTheFirstStartCloseCounts",
     "Fuel_Zoom",
     "a50a75",
     {2},
     {event(kEvWindowClose, 50)},
     150,
     43914,
     1},
    {"UnknownNameClosesMainPanel",
     "Fuel_Zoom",
     "aNO_SUCH_PANEL",
     {2},
     {event(kEvWindowClose, 0)},
     150,
     43914,
     1},
    {"StartCloseWithNegativeIdSendsNothing", "GPS_Toggle", "a-3", {2}, {}, 160, 43911, 1},
    {"StartCloseMinusOneSendsNothing", "Fuel_Zoom", "a-1", {2}, {}, 150, 43914, 1},
    {"StartCloseWithEmptyArgumentSendsNothing", "GPS_Toggle", "a", {2}, {}, 160, 43911, 1},
    {"EmptyStartCloseOnFuelZoomSendsNothing", "Fuel_Zoom", "a", {2}, {}, 150, 43914, 1},
    {"StartCloseAfterCommentIsIgnored", "GPS_Toggle", "#aGPS_PANEL", {2}, {}, 160, 43911, 1},
    {"RefusedBitmapStillStartCloses",
     "Fuel_Zoom",
     "b5a50",
     {2},
     {event(kEvWindowClose, 50)},
     150,
     43914,
     1},
    {"AllThreeInstallCommands",
     "Seat_Up_Toggle",
     "b300hTOGGLE_FUEL_WINDOWaOVERHEAD_PANEL",
     {2},
     {event(kEvWindowClose, 250)},
     300,
     43914,
     1},
    {"ClickCommandsSendNothingHere", "Radios_Toggle", "o50c75t225p3", {2}, {}, 220, 43910, 1},
    {"ClickCommandsAreNotRunOnFuelZoom", "Fuel_Zoom", "o50c75t0p3", {2}, {}, 150, 43914, 1},
};

}  // namespace toggle_expectations
