#include "platform/page_memory.h"

#include <windows.h>

#include "core/address.h"
#include "core/hex.h"
#include "platform/system_error.h"

namespace host {
namespace {

DWORD protection(PageAccess access) {
    switch (access) {
        case PageAccess::read_only:
            return PAGE_READONLY;
        case PageAccess::read_write:
            return PAGE_READWRITE;
        case PageAccess::read_execute:
            return PAGE_EXECUTE_READ;
        case PageAccess::read_write_execute:
            break;
    }
    return PAGE_EXECUTE_READWRITE;
}

}  // namespace

// VirtualAlloc at an address that is taken fails, and one that is not on
// an allocation boundary (64 KB) is rounded down: both are refused.
Result<uint8_t*> map_pages(uint32_t size, PageAccess access, uint32_t at) {
    void* wanted = pointer_to<void>(at);
    void* pages = VirtualAlloc(wanted, size, MEM_RESERVE | MEM_COMMIT, protection(access));
    if (pages == nullptr) return Error::plain(last_system_error());
    if (at && pages != wanted) {
        VirtualFree(pages, 0, MEM_RELEASE);
        return Error::plain("the system offered " + hex(address_of(pages)) + " instead");
    }
    return static_cast<uint8_t*>(pages);
}

Status protect_pages(uint8_t* pages, uint32_t size, PageAccess access) {
    DWORD previous = 0;
    if (!VirtualProtect(pages, size, protection(access), &previous))
        return Error::plain(last_system_error());
    // The processor may hold stale copies of bytes about to be run.
    if (access != PageAccess::read_write) FlushInstructionCache(GetCurrentProcess(), pages, size);
    return {};
}

void unmap_pages(uint8_t* pages, uint32_t) {
    VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace host
