/*
 * Checks the functions that read a gauge's parameter text, one at a time: finding a command
 * letter, reading a leading number, turning an argument into a panel or tooltip id, and choosing
 * the event and repeat count for a step. Each part pairs a table of cases with one parameterised
 * test, so a new row is a new test. No recording host is set up, because the tests compare return
 * values alone. Text that begins with no known name is read as a number, so the decimal rules show
 * again in both id tables.
 */
#include "command_language.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "decimal_reading.h"
#include "toggle_behaviour.h"
#include "toggle_events.h"

namespace {

// GoogleTest builds the test's full name from this, so names must be unique within a table and
// hold only letters and digits.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- find_command

struct FindCase {
    const char* name;
    const char* text;
    char letter;
    int position;  // of the accepted letter, -1 for none
};

class FindCommandTest : public testing::TestWithParam<FindCase> {};

// The hit is compared as an offset into the text, with -1 standing for a null result, so a match
// at the wrong occurrence fails too.
TEST_P(FindCommandTest, FindsOnlyLettersBeforeTheFirstMarker) {
    const FindCase& c = GetParam();
    const char* hit = find_command(c.text, c.letter);
    EXPECT_EQ(hit ? int(hit - c.text) : -1, c.position);
}

// The markers are slash, number sign and apostrophe, and the first one ends the search even inside
// another command's argument. In "b100hTOGGLE_GPS_WINDOW" the b and its three digits fill offsets
// 0 to 3, so the h is found at 4.
const FindCase kFindCases[] = {
    {"LetterBeforeSlash", "t225/o50", 't', 0},
    {"LetterAfterSlash", "t225/o50", 'o', -1},
    {"LetterAfterNumberSign", "#t225", 't', -1},
    {"LetterAfterApostrophe", "o1'c2", 'c', -1},
    {"MarkerInsideAnotherArgument", "o50/c75", 'c', -1},
    {"MarkerAfterLetter", "o5#o6", 'o', 0},
    {"UpperCaseIsNoCommand", "T225", 't', -1},
    {"LetterInsideFreeText", "open", 'p', 1},
    {"LetterAfterOtherCommands", "b100hTOGGLE_GPS_WINDOW", 'h', 4},
    {"LetterAtEndOfString", "b150t", 't', 4},
    {"EmptyText", "", 'o', -1},
};

INSTANTIATE_TEST_SUITE_P(Texts, FindCommandTest, testing::ValuesIn(kFindCases),
                         case_name<FindCase>);

// ---- decimal reading

struct DecimalCase {
    const char* name;
    const char* text;
    int32_t value;
};

class DecimalReadingTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalReadingTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(read_decimal(GetParam().text), GetParam().value);
}

// Text without a leading number gives 0, the same as a written zero. Out-of-range numbers clamp
// instead of wrapping: 2147483648 is one above INT32_MAX and reads as INT32_MAX. Clamping goes by
// value and not by digit count, hence the long run of zeros before 42.
const DecimalCase kDecimalCases[] = {
    {"PlusSign", "+7", 7},
    {"SpacesThenMinusThenTrailingText", "  -12x", -12},
    {"EveryWhiteSpaceCharacter", " \t\n\v\f\r5", 5},
    {"MinusAlone", "-", 0},
    {"LetterFirst", "x5", 0},
    {"Empty", "", 0},
    {"Absent", nullptr, 0},
    {"TwoSigns", "+-5", 0},
    {"SpaceAfterSign", "- 5", 0},
    {"StopsAtSpace", "12 34", 12},
    {"LeadingZerosDoNotSaturate", "00000000000000000000042", 42},
    {"LargestValue", "2147483647", INT32_MAX},
    {"SmallestValue", "-2147483648", INT32_MIN},
    {"JustAboveRangeSaturates", "2147483648", INT32_MAX},
    {"JustBelowRangeSaturates", "-2147483649", INT32_MIN},
    {"FarAboveRangeSaturates", "+99999999999999999999999", INT32_MAX},
    {"FarBelowRangeSaturates", "-99999999999999999999999", INT32_MIN},
};

INSTANTIATE_TEST_SUITE_P(Texts, DecimalReadingTest, testing::ValuesIn(kDecimalCases),
                         case_name<DecimalCase>);

// ---- parse_panel_id

struct PanelCase {
    const char* name;
    const char* argument;
    int32_t panel_id;
};

class PanelIdTest : public testing::TestWithParam<PanelCase> {};

TEST_P(PanelIdTest, ReadsNameOrNumber) {
    EXPECT_EQ(parse_panel_id(GetParam().argument), GetParam().panel_id);
}

// A name has to stand at the very start but may have text after it, so "GPS_PANELc75" gives 225.
// An unknown name falls through to the number reading and gives 0, which is also the main panel's
// id. Only an empty or absent argument gives -1.
const PanelCase kPanelCases[] = {
    {"MainPanel", "MAIN_PANEL", 0},
    {"NameWithTrailingText", "MAIN_PANELS", 0},
    {"NameFollowedByCommand", "GPS_PANELc75", 225},
    {"BeginsWithNotContains", "IFR_MAIN_PANEL", 175},
    {"NameThatExtendsAnother", "ANNUNCIATOR2_PANEL", 150},
    {"ShorterSibling", "ANNUNCIATOR_PANEL", 125},
    {"LastName", "OVERHEAD_PANEL", 250},
    {"LowerCaseName", "gps_panel", 0},
    {"TruncatedName", "GPS_PAN", 0},
    {"SpaceBeforeName", " GPS_PANEL", 0},
    {"SpaceBeforeNumber", " 75", 75},
    {"NumberOutsideTheTable", "999", 999},
    {"NumberWithTrailingText", "12abc", 12},
    {"NegativeNumber", "-3", -3},
    {"Empty", "", -1},
    {"Absent", nullptr, -1},
};

INSTANTIATE_TEST_SUITE_P(Arguments, PanelIdTest, testing::ValuesIn(kPanelCases),
                         case_name<PanelCase>);

// ---- parse_help_id

struct HelpCase {
    const char* name;
    const char* argument;
    uint32_t help_id;
};

class HelpIdTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpIdTest, ReadsNameOrNumberFromTheHostRange) {
    EXPECT_EQ(parse_help_id(GetParam().argument), GetParam().help_id);
}

// Numbers below 40960 are refused as 0, and a truncated name ends there too because it reads as
// the number 0. There is no upper limit in these cases: a number too long for 32 bits clamps to
// INT32_MAX and is accepted.
const HelpCase kHelpCases[] = {
    {"FirstName", "TOGGLE_RADIO_WINDOW", 43910},
    {"Name", "TOGGLE_FUEL_WINDOW", 43914},
    {"LastNameWithTrailingText", "TOGGLE_COLLECTIVE_WINDOWS", 43915},
    {"TruncatedName", "TOGGLE_FUEL", 0},
    {"LowestAccepted", "40960", 40960},
    {"JustBelowAccepted", "40959", 0},
    {"Negative", "-45000", 0},
    {"UnnamedHostTooltip", "43925", 43925},
    {"SpaceBeforeNumber", " 43925", 43925},
    {"SaturatedNumberIsAccepted", "99999999999", uint32_t(INT32_MAX)},
    {"Empty", "", 0},
    {"Absent", nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Arguments, HelpIdTest, testing::ValuesIn(kHelpCases), case_name<HelpCase>);

// ---- what "p" sends for a count

struct StepCase {
    const char* name;
    int32_t count;
    uint32_t event_id;
    uint32_t repeats;
};

class StepCommandTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepCommandTest, ChoosesEventAndRepeats) {
    const StepCommand step = step_command(GetParam().count);
    EXPECT_EQ(step.event_id, GetParam().event_id);
    EXPECT_EQ(step.repeats, GetParam().repeats);
}

// The repeat count is unsigned because the magnitude of INT32_MIN, 2147483648, does not fit in an
// int32_t. A count of zero still sends one event.
const StepCase kStepCases[] = {
    {"ZeroSendsOneZeroStep", 0, EV_STEP_ZERO, 1},
    {"Positive", 3, EV_STEP_INCREASE, 3},
    {"Negative", -3, EV_STEP_DECREASE, 3},
    {"LargestCount", INT32_MAX, EV_STEP_INCREASE, 2147483647u},
    {"MostNegativeCountIsNegatedSafely", INT32_MIN, EV_STEP_DECREASE, 2147483648u},
};

INSTANTIATE_TEST_SUITE_P(Counts, StepCommandTest, testing::ValuesIn(kStepCases),
                         case_name<StepCase>);

}  // namespace
