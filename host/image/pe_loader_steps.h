// The steps of loading a PE image, in the order load_module_bytes runs them.
// Each one either succeeds or returns an error naming the file and the
// structure that is wrong.
#pragma once

#include <cstdint>
#include <vector>

#include "core/address.h"
#include "core/byte_view.h"
#include "core/result.h"
#include "image/pe_format.h"

namespace host {

// An anonymous read/write/execute mapping of SizeOfImage bytes (read only
// once sealed).
class MappedImage {
  public:
    MappedImage() = default;
    MappedImage(uint8_t* data, uint32_t size) : data_(data), size_(size) {}
    MappedImage(MappedImage&& other) noexcept { *this = std::move(other); }
    MappedImage& operator=(MappedImage&& other) noexcept;
    MappedImage(const MappedImage&) = delete;
    MappedImage& operator=(const MappedImage&) = delete;
    ~MappedImage();

    uint8_t* data() const { return data_; }
    uint32_t size() const { return size_; }
    uint32_t base() const { return address_of(data_); }
    // Gives up ownership, for the loaded module to keep.
    uint8_t* release();

  private:
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
};

// A view of the mapped image in which positions are RVAs.
inline ByteView image_view(const MappedImage& image, const std::string& file) {
    return ByteView({image.data(), image.size()}, file, "image", "rva");
}

Result<PeHeaders> read_headers(const ByteView& file);
Result<MappedImage> map_sections(const ByteView& file, const PeHeaders& headers, uint32_t map_at);
// The RVAs of the words it moved, ascending, a word moved twice twice.
Result<std::vector<uint32_t>> apply_relocations(MappedImage& image, const PeHeaders& headers,
                                                const std::string& file);
Result<std::vector<ImportedLibrary>> read_imports(const ByteView& image, const PeHeaders& headers);
// Takes away writing and running from the whole mapping.
Status seal_for_reading(MappedImage& image, const std::string& file);
Result<std::vector<ExportEntry>> read_exports(const ByteView& image, const PeHeaders& headers);
Result<std::vector<ResourceEntry>> read_resources(const ByteView& image, const PeHeaders& headers);

}  // namespace host
