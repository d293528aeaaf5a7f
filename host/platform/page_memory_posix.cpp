/*
 * Wraps mmap, mprotect and munmap for private anonymous pages, with one mapping from access to
 * protection bits shared by the first two; their failures return the system's reason, while
 * unmapping reports nothing.
 */
#include "platform/page_memory.h"

#include <sys/mman.h>

#include "core/address.h"
#include "core/hex.h"
#include "platform/system_error.h"

namespace host {
namespace {

int protection(PageAccess access) {
    switch (access) {
        case PageAccess::read_only:
            return PROT_READ;
        case PageAccess::read_write:
            return PROT_READ | PROT_WRITE;
        case PageAccess::read_execute:
            return PROT_READ | PROT_EXEC;
        case PageAccess::read_write_execute:
            break;
    }
    return PROT_READ | PROT_WRITE | PROT_EXEC;
}

}  // namespace

Result<uint8_t*> map_pages(uint32_t size, PageAccess access, uint32_t at) {
    // A kernel older than MAP_FIXED_NOREPLACE takes the address as a hint.
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (at ? MAP_FIXED_NOREPLACE : 0);
    // An `at` of 0 leaves the choice of place to the kernel.
    void* wanted = pointer_to<void>(at);
    void* pages = mmap(wanted, size, protection(access), flags, -1, 0);
    if (pages == MAP_FAILED) return Error::plain(last_system_error());
    // Where the address was only a hint, mmap can succeed somewhere else. Those pages are given
    // back before the error returns, so a refused request leaves nothing mapped.
    if (at && pages != wanted) {
        munmap(pages, size);
        return Error::plain("the system offered " + hex(address_of(pages)) + " instead");
    }
    return static_cast<uint8_t*>(pages);
}

Status protect_pages(uint8_t* pages, uint32_t size, PageAccess access) {
    if (mprotect(pages, size, protection(access)) != 0) return Error::plain(last_system_error());
    return {};
}

void unmap_pages(uint8_t* pages, uint32_t size) {
    munmap(pages, size);
}

}  // namespace host
