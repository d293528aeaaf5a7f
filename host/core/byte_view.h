// Bounds-checked little-endian reads from a file or from a mapped image.
// Callers check a range with require() before they read it; the read
// functions themselves return 0 for any byte outside the view, so even a
// forgotten check cannot read past the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "core/hex.h"
#include "core/result.h"

namespace host {

class ByteView {
  public:
    // `source` names the file in messages; `extent` is what the bytes are
    // ("file" or "image") and `position` what an index into them is called
    // ("offset" or "rva").
    ByteView(std::span<const uint8_t> bytes, std::string source, std::string extent = "file",
             std::string position = "offset")
        : bytes_(bytes),
          source_(std::move(source)),
          extent_(std::move(extent)),
          position_(std::move(position)) {}

    uint64_t size() const { return bytes_.size(); }
    const std::string& source() const { return source_; }

    // Sums are widened to 64 bits so that offset + size cannot wrap.
    bool contains(uint64_t offset, uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }

    Status require(uint64_t offset, uint64_t size, std::string_view what) const {
        if (contains(offset, size)) return {};
        return error_at(what, offset,
                        std::string(what) + " (" + position_ + " " + hex(offset) + ", size " +
                            hex(size) + ") extends past end of " + extent_ + " (size " +
                            hex(bytes_.size()) + ")");
    }

    // An error about these bytes, prefixed with the file's name.
    Error error(std::string_view what) const { return Error::in(source_, std::string(what)); }
    // The same about one structure at an offset; `message` is the whole
    // description after the file's name.
    Error error_at(std::string_view structure, uint64_t offset, std::string message) const {
        return {source_, std::string(structure), offset, std::move(message), {}};
    }

    uint8_t u8(uint64_t offset) const { return contains(offset, 1) ? bytes_[offset] : 0; }
    uint16_t u16(uint64_t offset) const { return uint16_t(u8(offset) | u8(offset + 1) << 8); }
    uint32_t u32(uint64_t offset) const {
        return uint32_t(u16(offset)) | uint32_t(u16(offset + 2)) << 16;
    }
    int32_t i32(uint64_t offset) const { return int32_t(u32(offset)); }
    double f64(uint64_t offset) const {
        uint64_t bits = uint64_t(u32(offset)) | uint64_t(u32(offset + 4)) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The bytes [offset, offset + size), empty when they are not all inside.
    std::span<const uint8_t> slice(uint64_t offset, uint64_t size) const {
        if (!contains(offset, size)) return {};
        return bytes_.subspan(size_t(offset), size_t(size));
    }

    // A NUL-terminated 8-bit string at offset, or an error when no NUL
    // follows within the view.
    Result<std::string> c_string(uint64_t offset, std::string_view what) const {
        if (offset >= bytes_.size())
            return error_at(what, offset,
                            std::string(what) + " (" + position_ + " " + hex(offset) +
                                ") lies past end of " + extent_ + " (size " + hex(bytes_.size()) +
                                ")");
        for (uint64_t end = offset; end < bytes_.size(); ++end) {
            if (bytes_[end] == 0) {
                return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset,
                                   size_t(end - offset));
            }
        }
        return error_at(what, offset,
                        std::string(what) + " (" + position_ + " " + hex(offset) +
                            ") has no NUL before the end of " + extent_);
    }

    // The same, its NUL searched for no further than `max_bytes` (the NUL
    // counted), so that many strings that start in one long run of bytes
    // cost no more than that many short reads.
    Result<std::string> c_string(uint64_t offset, std::string_view what, uint64_t max_bytes) const {
        if (offset < bytes_.size() && max_bytes < bytes_.size() - offset) {
            auto text = slice(offset, max_bytes);
            if (std::memchr(text.data(), 0, text.size()) == nullptr)
                return error_at(what, offset,
                                std::string(what) + " (" + position_ + " " + hex(offset) +
                                    ") has no NUL within " + std::to_string(max_bytes) + " bytes");
        }
        return c_string(offset, what);
    }

  private:
    std::span<const uint8_t> bytes_;
    std::string source_;
    std::string extent_;
    std::string position_;
};

}  // namespace host
