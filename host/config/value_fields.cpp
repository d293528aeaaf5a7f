/*
 * Cuts a value into fields at its commas and reads numbers from such pieces. The number readers
 * are strict: the whole text must be the number, so trailing characters make it fail. Fields are
 * views into the line with byte offsets, so the line must outlive them.
 */
#include "config/value_fields.h"

#include <charconv>
#include <cmath>

#include "config/ini_line.h"

namespace host::panel {

std::vector<Field> split_fields(std::string_view line, std::string_view value,
                                std::size_t max_fields) {
    std::vector<Field> fields;
    // Valid only because value is a slice of line; for a copy the difference of the pointers would
    // mean nothing.
    std::size_t base = std::size_t(value.data() - line.data());
    std::size_t start = 0;
    while (true) {
        // With max_fields 2, "a, b,c" gives "a" and " b,c". An empty value still gives one empty
        // field.
        bool last = fields.size() + 1 >= max_fields;
        std::size_t comma = last ? std::string_view::npos : value.find(',', start);
        std::string_view raw = value.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (last) {
            fields.push_back({raw, base + start});
        } else {
            std::string_view text = trim(raw);
            // An empty field is placed where it starts, right after the comma before it.
            std::size_t offset =
                text.empty() ? base + start : std::size_t(text.data() - line.data());
            fields.push_back({text, offset});
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Drops one leading sign; true when it was a minus.
bool take_sign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

}  // namespace

WholeNumber read_whole_number(std::string_view text) {
    if (text.empty()) return {std::nullopt, NumberError::empty};
    std::string_view digits = text;
    bool negative = take_sign(digits);
    if (digits.empty() || !is_digit(digits.front()))
        return {std::nullopt, NumberError::not_a_number};
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Checked before the range, so a long run of digits ending in "x" is not a number, while
    // digits alone that overflow are out of range.
    if (end != digits.data() + digits.size()) return {std::nullopt, NumberError::not_a_number};
    // The negative side reaches one further: -2147483648 is read, 2147483648 is out of range.
    uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    if (error == std::errc::result_out_of_range || magnitude > limit)
        return {std::nullopt, NumberError::out_of_range};
    int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return {int32_t(value), NumberError::empty};
}

std::optional<double> read_decimal_number(std::string_view text) {
    std::string_view digits = text;
    bool negative = take_sign(digits);
    // from_chars would also read "inf" and "nan".
    if (digits.empty() || !(is_digit(digits.front()) || digits.front() == '.')) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value too large for a double, such as "1e999", is refused here.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace host::panel
