// Simulator values as a person names them on a command line or in a
// preview: "airspeed=52.1", "oil_temperature=6500", "147=6500". The name is
// a value token's number or its name in the host's vocabulary, in any case,
// with underscores or spaces between words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "vocabulary/value_tokens.h"

namespace host::render {

struct ValueSetting {
    uint32_t token = 0;
    double number = 0;
};

// The token a name stands for; the error lists the known names and the
// nearest one.
Result<uint32_t> value_token_named(std::string_view name);

// "NAME=NUMBER".
Result<ValueSetting> parse_value_setting(std::string_view text);

// A token's name as it is typed: "oil_temperature".
std::string typed_value_name(const vocabulary::ValueToken& token);

}  // namespace host::render
