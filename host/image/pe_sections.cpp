// Step 2: an image-sized mapping with the headers and every section's raw
// data copied to their RVAs; the rest of each section stays zero.
#include <algorithm>
#include <cstring>

#include "image/pe_loader_steps.h"
#include "platform/page_memory.h"

namespace host {

// Unmaps what this object holds before taking over the other's pages, and leaves the other empty
// so that its destructor unmaps nothing. The move constructor comes through here too, with data_
// still null from its initializer. Without the self check, an object moved onto itself would lose
// its pages.
MappedImage& MappedImage::operator=(MappedImage&& other) noexcept {
    if (this != &other) {
        this->~MappedImage();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedImage::~MappedImage() {
    if (data_) unmap_pages(data_, size_);
    data_ = nullptr;
}

// The size is cleared as well, so a caller that needs it for unmapping later must read it before
// this call.
uint8_t* MappedImage::release() {
    size_ = 0;
    return std::exchange(data_, nullptr);
}

namespace {

Result<MappedImage> map_anonymous(const ByteView& file, uint32_t size, uint32_t map_at) {
    auto data = map_pages(size, PageAccess::read_write_execute, map_at);
    if (!data)
        return file.error("cannot map " + hex(size) + " bytes" +
                          (map_at ? " at " + hex(map_at) : std::string()) + ": " +
                          data.error().message);
    return MappedImage(*data, size);
}

Status copy_section(const ByteView& file, const Section& s, MappedImage& image) {
    // The loader copies no more than the section occupies in memory.
    uint32_t in_memory = s.virtual_size ? s.virtual_size : s.raw_size;
    // A raw size of 0x600 with a virtual size of 0x512 copies 0x512 bytes; with a virtual size of
    // 0x2000 it copies 0x600.
    uint32_t copied = std::min(s.raw_size, in_memory);
    std::string what = "section " + s.name;
    // The whole range in memory is checked, not just the copied part, and in 64 bits so that a
    // large address cannot wrap.
    if (uint64_t(s.virtual_address) + in_memory > image.size())
        return file.error(what + " (rva " + hex(s.virtual_address) + ", size " + hex(in_memory) +
                          ") extends past end of image (size " + hex(image.size()) + ")");
    // A section with no raw data has nothing to copy, so its raw offset is not checked.
    if (copied == 0) return {};
    if (auto st = file.require(s.raw_offset, copied, what + " raw data"); !st) return st;
    std::memcpy(image.data() + s.virtual_address, file.slice(s.raw_offset, copied).data(), copied);
    return {};
}

}  // namespace

// Relocations must be applied before this, since they write into the pages.
Status seal_for_reading(MappedImage& image, const std::string& file) {
    if (Status s = protect_pages(image.data(), image.size(), PageAccess::read_only); !s)
        return Error::in(file, "cannot make the image read only: " + s.error().message);
    return {};
}

Result<MappedImage> map_sections(const ByteView& file, const PeHeaders& headers, uint32_t map_at) {
    auto image = map_anonymous(file, headers.image_size, map_at);
    if (!image) return image;
    if (headers.headers_size)
        std::memcpy(image->data(), file.slice(0, headers.headers_size).data(),
                    headers.headers_size);
    for (const Section& section : headers.sections) {
        // Returning here destroys the local image, which unmaps the pages.
        if (auto s = copy_section(file, section, *image); !s) return s.error();
    }
    return image;
}

}  // namespace host
