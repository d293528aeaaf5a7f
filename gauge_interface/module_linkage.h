// The two records that a module exports by name: Linkage, which leads the
// host to every gauge header, and ImportTable, into which the host writes the
// address of its service table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_call.h"
#include "gauge_header.h"
#include "host_services.h"
#include "records_packing.h"

GAUGE_RECORDS_BEGIN

inline constexpr uint32_t MODULE_ID = 0x13;
inline constexpr uint32_t IMPORT_ENTRY_SERVICE_TABLE = 0x0F;

using ModuleFunction = void(GAUGE_CALL*)();

// ListWords words of gauge list follow the fixed part: the header pointers,
// a null, and any zero words that pad the list area.
template <size_t ListWords>
struct ModuleLinkage {
    uint32_t module_id;  // MODULE_ID
    ModuleFunction module_init;
    ModuleFunction module_deinit;
    uint32_t module_flags;    // 0 as built; read by the host, never written
    uint32_t module_version;  // 0 as built; read by the host, never written
    // Written by the module, as built; read by the host when it loads the
    // module: the host's version number of the interface the module was
    // built for, 0 in the layout-610 modules, 0x900 in the layout-800 one.
    uint32_t link_version;
    GaugeHeader* gauges[ListWords];  // null-terminated
};

static_assert(sizeof(ModuleLinkage<2>) == 32);
static_assert(sizeof(ModuleLinkage<32>) == 152);
static_assert(offsetof(ModuleLinkage<2>, module_id) == 0);
static_assert(offsetof(ModuleLinkage<2>, module_init) == 4);
static_assert(offsetof(ModuleLinkage<2>, module_deinit) == 8);
static_assert(offsetof(ModuleLinkage<2>, module_flags) == 12);
static_assert(offsetof(ModuleLinkage<2>, module_version) == 16);
static_assert(offsetof(ModuleLinkage<2>, link_version) == 20);
static_assert(offsetof(ModuleLinkage<2>, gauges) == 24);

struct ImportEntry {
    uint32_t entry_id;        // IMPORT_ENTRY_SERVICE_TABLE, or 0 at the end
    HostServiceTable* table;  // written by the host
};

struct HostImportTable {
    ImportEntry entries[2];  // the service table entry, then the end entry
};

static_assert(sizeof(ImportEntry) == 8);
static_assert(offsetof(ImportEntry, entry_id) == 0);
static_assert(offsetof(ImportEntry, table) == 4);
static_assert(sizeof(HostImportTable) == 16);
static_assert(offsetof(HostImportTable, entries) == 0);

GAUGE_RECORDS_END

// Every module defines both; the host finds them by name.
extern "C" HostImportTable ImportTable;

// The table as the host has it now: read afresh at every service call.
inline HostServiceTable& host_services() {
    return *ImportTable.entries[0].table;
}

// The empty functions that Linkage names in every module.
void GAUGE_CALL module_init();
void GAUGE_CALL module_deinit();
