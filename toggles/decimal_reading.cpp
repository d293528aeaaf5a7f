#include "decimal_reading.h"

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The largest magnitude that either sign can need: INT32_MIN's.
constexpr uint64_t MAGNITUDE_LIMIT = uint64_t(INT32_MAX) + 1;

}  // namespace

int32_t read_decimal(const char* text) {
    if (!text) return 0;
    while (is_space(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;

    // Held at most at MAGNITUDE_LIMIT, so one more digit cannot overflow.
    uint64_t magnitude = 0;
    for (; is_digit(*text); ++text) {
        magnitude = magnitude * 10 + uint64_t(*text - '0');
        if (magnitude > MAGNITUDE_LIMIT) magnitude = MAGNITUDE_LIMIT;
    }

    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    if (value > INT32_MAX) return INT32_MAX;
    return int32_t(value);
}
