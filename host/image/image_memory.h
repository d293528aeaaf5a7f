// Reads of a loaded image by address. Every address the record reader
// follows comes from module data, so each read is checked against the
// image's range first; a pointer that leads outside is an error that names
// the record and field it came from. Messages tell addresses as the
// module's own (image/image_range.h), so that they read the same on every
// run; an error's offset stays the address in this process, for the caller
// to place.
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

    // `what` names the record and field that led to the address, which is
    // one the reader worked out from the image's own places.
    Status require(uint64_t address, uint64_t size, std::string_view what) const {
        if (range_.contains(address, size)) return {};
        return outside(what, address, range_.address_text(address), size);
    }
    // The same for a pointer read from module data at `held_at`: the error
    // lies at the word that holds the pointer, which is what to mend, and
    // tells the pointer as the file holds it.
    Status require_pointer(uint64_t address, uint64_t size, std::string_view what,
                           uint32_t held_at) const {
        if (range_.contains(address, size)) return {};
        Error e = outside(what, address, range_.word_text(held_at, uint32_t(address)), size);
        e.offset = held_at;
        return e;
    }
    // "GaugeHeader 0x10003000", the way messages name a record.
    std::string record_at(std::string_view record, uint64_t address) const {
        return std::string(record) + " " + range_.address_text(address);
    }
    // "GaugeHeader 0x10003000 field element_list"
    std::string field_of(std::string_view record, uint64_t address, std::string_view field) const {
        return record_at(record, address) + " field " + std::string(field);
    }
    std::string address_text(uint64_t address) const { return range_.address_text(address); }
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
    // The NUL-ended string the pointer at `held_at` leads to, its NUL looked
    // for no further than `max_bytes`.
    Result<std::string> c_string(uint32_t held_at, std::string_view what,
                                 uint64_t max_bytes) const {
        const uint32_t address = word(held_at);
        if (auto s = require_pointer(address, 1, what, held_at); !s) return s.error();
        const std::string at = range_.address_text(address);
        auto text = view_.c_string(rva(address), what, max_bytes);
        if (!text && max_bytes < range_.size - rva(address))
            return error_at(what, address,
                            std::string(what) + ": the string at " + at + " has no NUL within " +
                                std::to_string(max_bytes) + " bytes");
        if (!text)
            return error_at(
                what, address,
                std::string(what) + ": the string at " + at + " has no NUL within the image");
        return text;
    }

  private:
    Error outside(std::string_view what, uint64_t address, const std::string& told,
                  uint64_t size) const {
        return view_.error_at(what, address,
                              std::string(what) + ": " + told + " (size " + hex(size) +
                                  ") lies outside the image " + range_.address_text(range_.base) +
                                  ".." + range_.address_text(uint64_t(range_.base) + range_.size));
    }

    // Addresses below the base turn into huge offsets, which every read
    // treats as outside.
    uint64_t rva(uint32_t address) const {
        return address >= range_.base ? address - range_.base : UINT64_MAX;
    }

    ImageRange range_;
    ByteView view_;
};

}  // namespace host
