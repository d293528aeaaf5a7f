/*
 * Looks up tooltip numbers and names by scanning one constant table from the front. An entry with
 * an empty name can be reached by number only: the name lookup and the suggestions pass over it,
 * and its label shows the description in brackets instead.
 */
#include "vocabulary/help_ids.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/nearest_name.h"
#include "vocabulary/name_lookup.h"

namespace host::vocabulary {
namespace {

// Keep the rows in increasing number, since help_ids() hands them out in that order; the lookups
// here would work in any.
constexpr auto kHelpIds = std::to_array<HelpId>({
    {41473, "", "airspeed"},                                          // 0xA201
    {42277, "", "oil temperature"},                                   // 0xA525
    {42278, "", "oil pressure"},                                      // 0xA526
    {43910, "TOGGLE_RADIO_WINDOW", "toggle radio window"},            // 0xAB86
    {43911, "TOGGLE_GPS_WINDOW", "toggle GPS window"},                // 0xAB87
    {43912, "TOGGLE_THROTTLE_WINDOW", "toggle throttle window"},      // 0xAB88
    {43913, "TOGGLE_COMPASS_WINDOW", "toggle compass window"},        // 0xAB89
    {43914, "TOGGLE_FUEL_WINDOW", "toggle fuel window"},              // 0xAB8A
    {43915, "TOGGLE_COLLECTIVE_WINDOW", "toggle collective window"},  // 0xAB8B
    {43919, "", "map"},                                               // 0xAB8F
    {43923, "", "kneeboard"},                                         // 0xAB93
    {43924, "", "ATC"},                                               // 0xAB94
    {43925, "", "overhead"},                                          // 0xAB95
});

}  // namespace

std::span<const HelpId> help_ids() {
    return kHelpIds;
}

const HelpId* find_help_id(uint32_t id) {
    return find_entry(kHelpIds, &HelpId::id, id);
}

std::optional<uint32_t> help_id(std::string_view name) {
    // Without this test an empty word would equal the first unnamed entry's name and return 41473.
    if (name.empty()) return std::nullopt;
    if (const auto* entry = find_entry(kHelpIds, &HelpId::name, name)) return entry->id;
    return std::nullopt;
}

std::optional<std::string_view> nearest_help_id_name(std::string_view word) {
    // Unnamed entries are left out so that an empty string is never a candidate. The views refer
    // to string literals, not to storage owned by the vector.
    std::vector<std::string_view> names;
    for (const HelpId& entry : kHelpIds)
        if (!entry.name.empty()) names.push_back(entry.name);
    return nearest_name(word, names);
}

// Numbers below kFirstHelpId are not rejected; like any unlisted number they come out bare.
std::string help_id_label(uint32_t id) {
    std::string label = std::to_string(id);
    if (const auto* entry = find_help_id(id)) {
        if (!entry->name.empty())
            label.append(" ").append(entry->name);
        else
            label.append(" (").append(entry->description).append(")");
    }
    return label;
}

}  // namespace host::vocabulary
