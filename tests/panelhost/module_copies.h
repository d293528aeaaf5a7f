// Copies of the built modules in a fresh temporary folder, with bytes
// patched where the records say a field lies, so that a test can break
// exactly one rule. The module is loaded in this process to find the
// places; a patch names a loaded address, turned into a file offset here.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/image_places.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "run_tool.h"

namespace tool_tests {

using Bytes = std::vector<uint8_t>;

inline Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void put_word(Bytes& bytes, size_t offset, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = uint8_t(word >> (8 * i));
}

inline uint32_t word_in(const Bytes& bytes, size_t offset) {
    return uint32_t(bytes.at(offset)) | uint32_t(bytes.at(offset + 1)) << 8 |
           uint32_t(bytes.at(offset + 2)) << 16 | uint32_t(bytes.at(offset + 3)) << 24;
}

// A module of dist/ loaded here, its records and its file's bytes.
struct ModuleOnDisk {
    std::string name;  // "Sarvek_Instr.gau"
    host::LoadedModule image;
    host::ModuleRecords records;
    Bytes bytes;

    static ModuleOnDisk load(const std::string& name) {
        auto image = host::load_module(dist_file(name));
        EXPECT_TRUE(image) << image.error().text();
        auto records = host::read_module_records(*image);
        EXPECT_TRUE(records) << records.error().text();
        return {name, std::move(*image), std::move(*records), read_bytes(dist_file(name))};
    }

    const host::GaugeHeaderRecord& gauge(const std::string& gauge_name) const {
        for (const auto& h : records.gauges)
            if (h.gauge_name == gauge_name) return h;
        ADD_FAILURE() << "no gauge " << gauge_name;
        return records.gauges.front();
    }
    // The file offset of a loaded address.
    size_t offset(uint32_t address) const {
        auto offset = host::file_offset_of(image, address);
        EXPECT_TRUE(offset) << "address " << address << " is not in the file";
        return offset.value_or(0);
    }
    // The address as the tools print it.
    std::string printed(uint32_t address) const {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", image.preferred_address(address));
        return text;
    }
    void patch_word(uint32_t address, uint32_t word) { put_word(bytes, offset(address), word); }
};

// A temporary folder removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        char pattern[] = "/tmp/panelhost_copiesXXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const Bytes& bytes) const {
        write_bytes(file(name), bytes);
        return file(name);
    }

  private:
    std::string path_;
};

}  // namespace tool_tests
