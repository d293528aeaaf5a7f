// The simulator's panel window identifiers that have names. A window's
// ident= in the panel configuration, and the window that a gauge opens,
// closes or toggles, is one of these numbers or any other number of 0 or
// more (add-ons use 10000 and up for their own windows). Other names exist
// in the simulator; their numbers are not known, so they are not here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host::vocabulary {

inline constexpr int32_t kMainPanel = 0;
inline constexpr int32_t kThrottlePanel = 10;
inline constexpr int32_t kRadioStackPanel = 50;
inline constexpr int32_t kCompassPanel = 75;
inline constexpr int32_t kMiniControlsPanel = 100;
inline constexpr int32_t kAnnunciatorPanel = 125;
inline constexpr int32_t kAnnunciator2Panel = 150;
inline constexpr int32_t kIfrMainPanel = 175;
inline constexpr int32_t kCollectivePanel = 200;
inline constexpr int32_t kGpsPanel = 225;
inline constexpr int32_t kOverheadPanel = 250;

struct WindowIdentName {
    std::string_view name;  // upper case, as the simulator spells it: "GPS_PANEL"
    int32_t ident;
};

// Every named ident, in increasing order of number.
std::span<const WindowIdentName> window_ident_names();

// "GPS_PANEL" -> 225. Exact spelling: "gps_panel" is not a name.
std::optional<int32_t> window_ident(std::string_view name);

// 225 -> "GPS_PANEL"; nothing for numbers without a name.
std::optional<std::string_view> window_ident_name(int32_t ident);

// The named ident a misspelt or wrongly cased name probably meant.
std::optional<std::string_view> nearest_window_ident_name(std::string_view word);

// "225 GPS_PANEL", or "10000" for a number without a name.
std::string window_ident_label(int32_t ident);

}  // namespace host::vocabulary
