// Reads of a loaded image by address. Every address the record reader
// follows comes from module data, so each read is checked against the
// image's range first; a pointer that leads outside is an error that names
// the record and field it came from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_view.h"
#include "image/pe_image.h"

namespace host {

class ImageMemory {
  public:
    explicit ImageMemory(const ImageRange& range)
        : range_(range),
          view_({reinterpret_cast<const uint8_t*>(uintptr_t(range.base)), range.size}, range.name,
                "image", "rva") {}

    const ImageRange& range() const { return range_; }

    // `what` names the record and field that led to the address.
    Status require(uint64_t address, uint64_t size, std::string_view what) const {
        if (range_.contains(address, size)) return {};
        return view_.error_at(what, address,
                              std::string(what) + ": " + hex(address) + " (size " + hex(size) +
                                  ") lies outside the image " + hex(range_.base) + ".." +
                                  hex(uint64_t(range_.base) + range_.size));
    }
    // The same for a pointer read from module data at `held_at`: the error
    // lies at the word that holds the pointer, which is what to mend.
    Status require_pointer(uint64_t address, uint64_t size, std::string_view what,
                           uint32_t held_at) const {
        if (range_.contains(address, size)) return {};
        Error e = require(address, size, what).error();
        e.offset = held_at;
        return e;
    }
    Error error(std::string_view what) const { return view_.error(what); }
    Error error_at(std::string_view what, uint32_t address, std::string message) const {
        return view_.error_at(what, address, std::move(message));
    }

    uint32_t word(uint32_t address) const { return view_.u32(rva(address)); }
    int32_t i32(uint32_t address) const { return view_.i32(rva(address)); }
    double f64(uint32_t address) const { return view_.f64(rva(address)); }
    std::vector<uint8_t> bytes(uint32_t address, uint32_t size) const {
        auto s = view_.slice(rva(address), size);
        return {s.begin(), s.end()};
    }
    Result<std::string> c_string(uint32_t address, std::string_view what) const {
        return c_string(address, what, UINT64_MAX);
    }
    // The same, its NUL looked for no further than `max_bytes`.
    Result<std::string> c_string(uint32_t address, std::string_view what,
                                 uint64_t max_bytes) const {
        if (auto s = require(address, 1, what); !s) return s.error();
        auto text = view_.c_string(rva(address), what, max_bytes);
        if (!text && max_bytes < range_.size - rva(address))
            return error_at(what, address,
                            std::string(what) + ": the string at " + hex(address) +
                                " has no NUL within " + std::to_string(max_bytes) + " bytes");
        if (!text)
            return error_at(what, address,
                            std::string(what) + ": the string at " + hex(address) +
                                " has no NUL within the image");
        return text;
    }

  private:
    // Addresses below the base turn into huge offsets, which every read
    // treats as outside.
    uint64_t rva(uint32_t address) const {
        return address >= range_.base ? address - range_.base : UINT64_MAX;
    }

    ImageRange range_;
    ByteView view_;
};

}  // namespace host
