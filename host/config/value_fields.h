// Values made of comma-separated numbers ("1024,768", "0.25, 0.5"): the
// fields with their places, and the readers of whole and decimal numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host::panel {

struct Field {
    std::string_view text;  // without the spaces around it; points into the line
    std::size_t offset;     // byte offset in the line: of the text, or where an empty field is
};

// The fields of value, which points into line. At most max_fields: the last
// one then holds the rest of the value, commas included, untrimmed.
std::vector<Field> split_fields(std::string_view line, std::string_view value,
                                std::size_t max_fields = SIZE_MAX);

enum class NumberError { empty, not_a_number, out_of_range };

// "12", "+12", "-12": a 32-bit whole number and nothing else.
struct WholeNumber {
    std::optional<int32_t> value;
    NumberError error = NumberError::empty;  // when there is no value
};
WholeNumber read_whole_number(std::string_view text);

// "0.25", ".5", "1", "-2.5e-1": a finite decimal number and nothing else.
std::optional<double> read_decimal_number(std::string_view text);

}  // namespace host::panel
