// A picture as text: one character per pixel, rows top to bottom. The
// legend gives each character its colour.
#pragma once

#include <string>
#include <vector>

using CharGrid = std::vector<std::string>;
