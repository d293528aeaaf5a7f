// The one error of the button face generator: a message that starts with the
// file at fault and says what is wrong with it.
#pragma once

#include <stdexcept>

struct FaceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
