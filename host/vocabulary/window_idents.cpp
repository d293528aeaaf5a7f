/*
 * Converts panel window idents to names and back by scanning one constant table, and suggests a
 * close name when the exact lookup finds none. Labels go through window_ident_name(), so a number
 * without a name is printed alone.
 */
#include "vocabulary/window_idents.h"

#include <array>

#include "core/nearest_name.h"
#include "vocabulary/name_lookup.h"

namespace host::vocabulary {
namespace {

constexpr auto kNames = std::to_array<WindowIdentName>({
    {"MAIN_PANEL", kMainPanel},
    {"THROTTLE_PANEL", kThrottlePanel},
    {"RADIO_STACK_PANEL", kRadioStackPanel},
    {"COMPASS_PANEL", kCompassPanel},
    {"MINI_CONTROLS_PANEL", kMiniControlsPanel},
    {"ANNUNCIATOR_PANEL", kAnnunciatorPanel},
    {"ANNUNCIATOR2_PANEL", kAnnunciator2Panel},
    {"IFR_MAIN_PANEL", kIfrMainPanel},
    {"COLLECTIVE_PANEL", kCollectivePanel},
    {"GPS_PANEL", kGpsPanel},
    {"OVERHEAD_PANEL", kOverheadPanel},
});

}  // namespace

std::span<const WindowIdentName> window_ident_names() {
    return kNames;
}

// Test the optional itself, not its value: "MAIN_PANEL" gives a present 0, which differs from no
// match.
std::optional<int32_t> window_ident(std::string_view name) {
    if (const auto* entry = find_entry(kNames, &WindowIdentName::name, name)) return entry->ident;
    return std::nullopt;
}

std::optional<std::string_view> window_ident_name(int32_t ident) {
    if (const auto* entry = find_entry(kNames, &WindowIdentName::ident, ident)) return entry->name;
    return std::nullopt;
}

std::optional<std::string_view> nearest_window_ident_name(std::string_view word) {
    // Every row has a name, so the whole table can be searched without filtering. The temporary
    // array lasts until nearest_name returns.
    return nearest_name(word, names_of(kNames, &WindowIdentName::name));
}

std::string window_ident_label(int32_t ident) {
    return number_label(ident, window_ident_name(ident));
}

}  // namespace host::vocabulary
