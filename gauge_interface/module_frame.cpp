// What every module holds besides its gauges: the library entry point, the
// exported import table and the two empty module functions.
#include <cstdint>

#include "module_linkage.h"

constinit HostImportTable ImportTable = {{
    {.entry_id = IMPORT_ENTRY_SERVICE_TABLE, .table = nullptr},
    {.entry_id = 0, .table = nullptr},
}};

void GAUGE_CALL module_init() {}
void GAUGE_CALL module_deinit() {}

// Windows calls this on every attach and detach; the module has nothing to
// set up or tear down, so it reports success whatever the reason.
extern "C" int GAUGE_CALL gauge_library_entry(void* /*instance*/, uint32_t /*reason*/,
                                              void* /*reserved*/) {
    return 1;
}
