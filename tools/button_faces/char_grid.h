// A picture as text: one character per pixel, rows top to bottom. The
// legend gives each character its colour.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

using CharGrid = std::vector<std::string>;

// Thrown with a message that names the file and what is wrong with it.
struct FaceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
