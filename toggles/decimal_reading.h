// Reading a signed decimal number at the start of a text, the way every
// numeric argument of a parameter string is read.
#pragma once

#include <cstdint>

// Skips leading white space, takes one optional sign, then reads digits up to
// the first non-digit; whatever follows is ignored. A text without digits
// there (or a null text) reads as 0. A number beyond the signed 32-bit range
// reads as the nearest end of that range.
int32_t read_decimal(const char* text);
