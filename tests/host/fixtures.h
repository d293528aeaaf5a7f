// The cross-built fixture DLLs and helpers to damage copies of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/pe_image.h"

namespace host::testing {

inline std::string fixture_path(const std::string& name) {
    return std::string(GAUGE_FIXTURE_DIR) + "/" + name;
}

// The file's bytes; an empty result fails the calling test.
inline std::vector<uint8_t> read_fixture(const std::string& name) {
    std::ifstream in(fixture_path(name), std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << fixture_path(name) << " (built by the modules build)";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_u16(std::vector<uint8_t>& bytes, uint64_t offset, uint16_t value) {
    ASSERT_LE(offset + 2, bytes.size());
    std::memcpy(&bytes[offset], &value, 2);
}

inline void put_u32(std::vector<uint8_t>& bytes, uint64_t offset, uint32_t value) {
    ASSERT_LE(offset + 4, bytes.size());
    std::memcpy(&bytes[offset], &value, 4);
}

inline uint32_t get_u32(const std::vector<uint8_t>& bytes, uint64_t offset) {
    uint32_t value = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&value, &bytes[offset], 4);
    return value;
}

// File offset of the byte at `rva`, through the section that holds it.
inline uint64_t file_offset(const LoadedModule& module, uint32_t rva) {
    for (const Section& s : module.sections()) {
        if (rva >= s.virtual_address && rva < s.virtual_address + s.raw_size)
            return s.raw_offset + (rva - s.virtual_address);
    }
    ADD_FAILURE() << "rva " << rva << " lies in no section's raw data";
    return 0;
}

// Offsets of PE header fields, from e_lfanew.
inline uint32_t pe_offset(const std::vector<uint8_t>& bytes) {
    return get_u32(bytes, 0x3C);
}
inline uint32_t optional_header(const std::vector<uint8_t>& bytes) {
    return pe_offset(bytes) + 24;
}

}  // namespace host::testing
