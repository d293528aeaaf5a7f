// Where an address of a loaded module lies, told in terms that stay the
// same from run to run: the address the module would have at its preferred
// base, the file offset of the byte, the section that holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "image/pe_image.h"

namespace host {

// The same byte at the module's preferred base; an address outside the
// image is returned as it is.
uint32_t preferred_address(const LoadedModule& module, uint32_t address);
// The file offset of the byte at `address`, when a section's raw data holds it.
std::optional<uint32_t> file_offset_of(const LoadedModule& module, uint32_t address);
// The section whose memory holds the address, or null.
const Section* section_of(const LoadedModule& module, uint32_t address);
// The address lies in a section marked executable.
bool is_code_address(const LoadedModule& module, uint32_t address);
// A message of the record reader, which names addresses of this process,
// with each address inside the image told as the module's own, so that it
// reads the same on every run.
std::string with_module_addresses(const LoadedModule& module, const std::string& text);

inline constexpr uint32_t kSectionExecute = 0x20000000;
inline constexpr uint32_t kSectionWrite = 0x80000000;

}  // namespace host
