// The simulator's tooltip (help) identifiers. Tooltip numbers start at
// kFirstHelpId; below it a number is no tooltip. Six of them have names;
// the others that the gauges of this project carry are listed with a short
// description of what they are about, so a tool can say "43919 (map)".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host::vocabulary {

inline constexpr uint32_t kNoHelpId = 0;
inline constexpr uint32_t kFirstHelpId = 40960;  // 0xA000

struct HelpId {
    uint32_t id;
    std::string_view name;         // "TOGGLE_GPS_WINDOW", or empty: no name is known
    std::string_view description;  // "toggle GPS window"
};

// Every known help identifier, in increasing order of number.
std::span<const HelpId> help_ids();

// A number the simulator can show as a tooltip (kFirstHelpId and up).
constexpr bool is_help_id(uint32_t id) {
    return id >= kFirstHelpId;
}

const HelpId* find_help_id(uint32_t id);

// "TOGGLE_GPS_WINDOW" -> 43911; exact spelling, named entries only.
std::optional<uint32_t> help_id(std::string_view name);

// The named help identifier a misspelt name probably meant.
std::optional<std::string_view> nearest_help_id_name(std::string_view word);

// "43911 TOGGLE_GPS_WINDOW", "43919 (map)", or "45000".
std::string help_id_label(uint32_t id);

}  // namespace host::vocabulary
