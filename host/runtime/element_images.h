// What a host must do for install_elements before it returns: point the
// element's image_record at a host record of the element's bitmap, whose
// byte 4 begins the bitmap's width and height (module code reads them
// there). Each installed element gets a record of its own that lives as
// long as this object.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "image/pe_image.h"

namespace host {

class ElementImages {
  public:
    // Fills `element`'s image_record from `module`'s bitmaps (0 x 0 without
    // a module). What was wrong (a null or foreign element, a missing
    // bitmap) is returned; the record is written whenever the element can
    // hold it.
    std::optional<std::string> install(const LoadedModule* module, uint32_t element);

    // The record installed last (0 before any); A + 4 holds width and height.
    uint32_t last_record_address() const;

  private:
    // Word 0 is the host's own; words 1 and 2 are width and height. A deque
    // keeps their addresses fixed as more are added.
    std::deque<std::array<int32_t, 4>> records_;
};

}  // namespace host
