/*
 * Maps value tokens to their names and units through one small constant table, which is scanned
 * for each lookup and must stay sorted by number for value_tokens().
 */
#include "vocabulary/value_tokens.h"

#include <array>

#include "vocabulary/name_lookup.h"

namespace host::vocabulary {
namespace {

constexpr auto kTokens = std::to_array<ValueToken>({
    {kTokenAirspeed, "airspeed", "knots"},
    {kTokenOilTemperature, "oil temperature", "simulator scale"},
    {kTokenOilPressure, "oil pressure", "simulator scale"},
});

}  // namespace

std::span<const ValueToken> value_tokens() {
    return kTokens;
}

const ValueToken* find_value_token(uint32_t token) {
    return find_entry(kTokens, &ValueToken::token, token);
}

std::optional<uint32_t> value_token(std::string_view name) {
    if (const auto* entry = find_entry(kTokens, &ValueToken::name, name)) return entry->token;
    return std::nullopt;
}

// Name and unit are added together or not at all: 147 gives "147 oil temperature (simulator
// scale)", while an unlisted number stays bare.
std::string value_token_label(uint32_t token) {
    std::string label = std::to_string(token);
    if (const auto* entry = find_value_token(token))
        label.append(" ").append(entry->name).append(" (").append(entry->unit).append(")");
    return label;
}

}  // namespace host::vocabulary
