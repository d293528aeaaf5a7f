#include "runtime/service_table.h"

#include "image/image_memory.h"
#include "records/record_layout.h"

namespace host {

Result<uint32_t> install_service_table(const LoadedModule& module, uint32_t table_address) {
    namespace it = layout::import_table;
    auto import_table = module.export_address("ImportTable");
    if (!import_table) return import_table.error();
    ImageMemory memory(module.range());
    if (auto s = memory.require(*import_table, it::entry_size, "ImportTable"); !s) return s.error();
    uint32_t entry_id = memory.word(*import_table + it::entry_id);
    if (entry_id != it::service_table_entry)
        return memory.error("ImportTable's first entry_id is " + std::to_string(entry_id) +
                            ", not " + std::to_string(it::service_table_entry));
    auto* table = reinterpret_cast<uint32_t*>(uintptr_t(*import_table + it::table));
    uint32_t previous = *table;
    *table = table_address;
    return previous;
}

}  // namespace host
