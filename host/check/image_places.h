// Where an address of a loaded module lies, told in terms that stay the
// same from run to run: the file offset of the byte, the section that holds
// it (the address at the preferred base is LoadedModule::preferred_address).
#pragma once

#include <cstdint>
#include <optional>

#include "image/pe_image.h"

namespace host {

// The file offset of the byte at `address`, when a section's raw data holds it.
std::optional<uint32_t> file_offset_of(const LoadedModule& module, uint32_t address);
// The section whose memory holds the address, or null.
const Section* section_of(const LoadedModule& module, uint32_t address);
// The address lies in a section marked executable.
bool is_code_address(const LoadedModule& module, uint32_t address);

inline constexpr uint32_t kSectionExecute = 0x20000000;
inline constexpr uint32_t kSectionWrite = 0x80000000;

}  // namespace host
