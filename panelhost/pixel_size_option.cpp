/*
 * Turns an option's text into a pixel size, or into an error that quotes the option, the text and
 * the accepted range.
 */
#include "pixel_size_option.h"

#include <cstdio>

namespace panelhost {

host::Result<host::render::PixelSize> parse_pixel_size(std::string_view option,
                                                       const std::string& text, int least) {
    constexpr int kLargest = 16384;
    int width = 0, height = 0;
    char separator = 0, rest = 0;
    // The last %c catches leftovers: "1280x800" fills three fields and goes on to the range
    // checks, "1280x800a" fills four and "1280" only one, so both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 ||
        (separator != 'x' && separator != 'X') || width < least || height < least ||
        width > kLargest || height > kLargest)
        return host::Error::plain(std::string(option) + " \"" + text +
                                  "\" is not WIDTHxHEIGHT in pixels (" + std::to_string(least) +
                                  " to " + std::to_string(kLargest) + " each)");
    return host::render::PixelSize{width, height};
}

}  // namespace panelhost
