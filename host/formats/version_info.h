// The version resource (VS_VERSIONINFO): the fixed file information, the
// string tables keyed by language and code page ("040904b0"), converted to
// UTF-8, and the Translation list.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace host {

struct Translation {
    uint16_t language = 0;
    uint16_t code_page = 0;
    bool operator==(const Translation&) const = default;
};

struct VersionInfo {
    std::array<uint16_t, 4> file_version{};  // most significant first: 1, 0, 0, 1
    std::array<uint16_t, 4> product_version{};
    uint32_t file_flags_mask = 0;
    uint32_t file_flags = 0;
    uint32_t file_os = 0;
    uint32_t file_type = 0;
    uint32_t file_subtype = 0;
    // table key -> (string name -> value)
    std::map<std::string, std::map<std::string, std::string>> string_tables;
    std::vector<Translation> translations;
};

Result<VersionInfo> read_version_info(std::span<const uint8_t> bytes, std::string_view source);

// A version as Windows shows it, most significant part first: "1.0.0.1".
std::string version_text(const std::array<uint16_t, 4>& version);

}  // namespace host
