// The simulator values that needles read, by the token a needle's value
// source names: before each reading the simulator stores the current value
// of that token, in its own unit, for the gauge to convert.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host::vocabulary {

inline constexpr uint32_t kTokenAirspeed = 61;
inline constexpr uint32_t kTokenOilTemperature = 147;
inline constexpr uint32_t kTokenOilPressure = 148;

struct ValueToken {
    uint32_t token;
    std::string_view name;  // "airspeed"
    // The unit in which the simulator hands the value over. The oil values
    // come in the simulator's own fixed-point scale, which each gauge
    // converts to its dial's unit itself.
    std::string_view unit;
};

// Every known token, in increasing order of number.
std::span<const ValueToken> value_tokens();

const ValueToken* find_value_token(uint32_t token);
// By exact name: "oil pressure" -> 148.
std::optional<uint32_t> value_token(std::string_view name);

// "61 airspeed (knots)", or "200" for an unknown token.
std::string value_token_label(uint32_t token);

}  // namespace host::vocabulary
