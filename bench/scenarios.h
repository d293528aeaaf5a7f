// What gauge_bench measures, listed once for the run and for the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

inline const char* const kAnalogModules[] = {"Tavelin_Oil", "Tavelin_Airspeed_MPH"};
inline const char* const kToggleModule = "Sarvek_Instr";

// A parameterised button, and one whose default click also sends its seat event.
inline const char* const kParameterisedGauge = "GPS_Toggle";
inline const char* const kSeatGauge = "Seat_Up_Toggle";
inline constexpr uint32_t kChildClickFlags = 0x20000000;

// Service codes other than 2 come for every gauge on every frame.
inline const uint32_t kOtherServiceCodes[] = {0, 1, 3};
inline constexpr uint32_t kInstallServiceCode = 2;

struct InstallString {
    const char* name;
    std::optional<std::string> parameters;
};

inline const std::vector<InstallString> kInstallStrings = {
    {"no parameters", std::nullopt},
    {"tGPS_PANEL", "tGPS_PANEL"},
    {"b160hTOGGLE_GPS_WINDOWtRADIO_STACK_PANEL", "b160hTOGGLE_GPS_WINDOWtRADIO_STACK_PANEL"},
    {"aOVERHEAD_PANELoOVERHEAD_PANELcTHROTTLE_PANEL",
     "aOVERHEAD_PANELoOVERHEAD_PANELcTHROTTLE_PANEL"},
    {"p-3 # three steps down", "p-3 # three steps down"},
};
inline const char* const kFirstInstall = "first code 2";
inline const char* const kLaterInstall = "later code 2";

// The needles of the analog modules and the values each is read at.
struct NeedleCase {
    const char* name;
    const char* module;
    int needle;  // index among the background's children
    double in_scale;
    double beyond_scale;
};

inline const NeedleCase kNeedles[] = {
    {"oil_temperature_callback", "Tavelin_Oil", 0, 6501.5873, 1e6},
    {"oil_pressure_callback", "Tavelin_Oil", 1, 16384, -5},
    {"airspeed_mph_callback", "Tavelin_Airspeed_MPH", 0, 100, 1e6},
};
inline const char* const kInScale = "in scale";
inline const char* const kBeyondScale = "beyond the scale";
inline const char* const kNotANumber = "not a number";

// The fixed cost of a click: a one-byte string that holds no command.
inline const char* const kOneByteClick = "X";

// Table names, as the labels carry them.
inline const char* const kEntryTable = "entry";
inline const char* const kClickTable = "click";
inline const char* const kLiteralTable = "literal";
inline const char* const kDefaultClickTable = "default click";

}  // namespace bench
