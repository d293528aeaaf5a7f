// A DLL that imports from KERNEL32, which the host must refuse to load.
#include <stdint.h>

__declspec(dllimport) uint32_t __attribute__((stdcall)) GetTickCount(void);

uint32_t __attribute__((stdcall)) fixture_ticks(void) {
    return GetTickCount();
}

int __attribute__((stdcall)) fixture_entry(void* instance, uint32_t reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
