// The small labels of the overlay: a line of bold text on a dark strip.
//
// The strip is as wide as the platform's font letters the text, but labels
// are placed (label_placement.h) by caption_width, a bound on that width
// that is the same on every platform: the two builds' fonts measure a text
// differently, and a place chosen by measure could then differ by a row.
#pragma once

#include <string_view>

#include "draw/canvas.h"

namespace host::panel {

inline constexpr draw::Font kCaptionFont{9, true};
inline constexpr double kCaptionHeight = 12;

// At least the width of the caption's strip on either platform.
double caption_width(std::string_view text);

// The caption with its strip's top left at (x, y).
void draw_caption(draw::Canvas& c, double x, double y, std::string_view text,
                  const draw::Colour& colour);
// A number that stands for a gauge in the overlay's key: dark on a light
// strip of the caption's size, so that it reads over any gauge.
void draw_number(draw::Canvas& c, double x, double y, std::string_view text,
                 const draw::Colour& colour);

}  // namespace host::panel
