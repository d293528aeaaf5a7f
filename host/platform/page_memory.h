// Pages of this process's memory that code can run from: the mapped image
// of a module and the trampolines of a service table. The system hands out
// whole pages, zeroed; each call says which access they have.
#pragma once

#include <cstdint>

#include "core/result.h"

namespace host {

enum class PageAccess {
    read_only,  // an image read, never run: other authors' modules
    read_write,
    read_execute,
    read_write_execute,
};

// `size` bytes of fresh pages, wherever the system chooses, or at `at`
// exactly when it is not 0 (the range must be free: nothing is replaced).
// The error is the system's reason, for the caller to put in context.
Result<uint8_t*> map_pages(uint32_t size, PageAccess access, uint32_t at = 0);

// Changes the access of pages that map_pages returned.
Status protect_pages(uint8_t* pages, uint32_t size, PageAccess access);

// Gives back what map_pages returned, with the size it was asked for.
void unmap_pages(uint8_t* pages, uint32_t size);

}  // namespace host
