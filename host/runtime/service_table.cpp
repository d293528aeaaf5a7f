#include "runtime/service_table.h"

#include <cstring>
#include <utility>

#include "image/image_memory.h"
#include "platform/fault_guard.h"
#include "platform/page_memory.h"
#include "records/record_layout.h"

namespace host {
namespace {

// Module code keeps the stack aligned to 4 bytes only, and code built for
// i386 Linux assumes 16; each service realigns the stack on entry.
#define HOST_SERVICE __attribute__((stdcall, force_align_arg_pointer))

// A service as module code calls it, with the handler its trampoline pushed
// in front of the module's arguments. Being stdcall it pops the handler and
// the arguments, so the module's call returns with its own words popped.
// The scope marks what runs here as host code for the fault guard.
template <size_t Index>
uint32_t HOST_SERVICE service(ServiceHandler* handler, uint32_t a) {
    const HostCodeScope host_code;
    const uint32_t arguments[] = {a};
    return handler->serve(kHostServices[Index].slot, arguments);
}
template <size_t Index>
uint32_t HOST_SERVICE service(ServiceHandler* handler, uint32_t a, uint32_t b) {
    const HostCodeScope host_code;
    const uint32_t arguments[] = {a, b};
    return handler->serve(kHostServices[Index].slot, arguments);
}
template <size_t Index>
uint32_t HOST_SERVICE service(ServiceHandler* handler, uint32_t a, uint32_t b, uint32_t c) {
    const HostCodeScope host_code;
    const uint32_t arguments[] = {a, b, c};
    return handler->serve(kHostServices[Index].slot, arguments);
}

template <size_t Index>
uint32_t service_address() {
    constexpr int words = kHostServices[Index].word_count;
    using One = uint32_t HOST_SERVICE (*)(ServiceHandler*, uint32_t);
    using Two = uint32_t HOST_SERVICE (*)(ServiceHandler*, uint32_t, uint32_t);
    using Three = uint32_t HOST_SERVICE (*)(ServiceHandler*, uint32_t, uint32_t, uint32_t);
    if constexpr (words == 1) {
        return address_of(One(&service<Index>));
    } else if constexpr (words == 2) {
        return address_of(Two(&service<Index>));
    } else {
        static_assert(words == 3);
        return address_of(Three(&service<Index>));
    }
}

template <size_t... Index>
std::array<uint32_t, sizeof...(Index)> service_addresses(std::index_sequence<Index...>) {
    return {service_address<Index>()...};
}

// One trampoline: take the return address, push the handler, put the
// return address back above it and jump to the service.
//     59            pop ecx
//     68 <handler>  push handler
//     51            push ecx
//     e9 <rel32>    jmp service
constexpr size_t kTrampolineSize = 12;
constexpr size_t kPageSize = 4096;
static_assert(kHostServices.size() * kTrampolineSize <= kPageSize);

void write_trampoline(uint8_t* at, uint32_t handler, uint32_t service) {
    const uint32_t after_jump = address_of(at) + kTrampolineSize;
    const uint32_t displacement = service - after_jump;
    at[0] = 0x59;
    at[1] = 0x68;
    std::memcpy(at + 2, &handler, 4);
    at[6] = 0x51;
    at[7] = 0xE9;
    std::memcpy(at + 8, &displacement, 4);
}

}  // namespace

void ServiceTable::PageRelease::operator()(uint8_t* page) const {
    unmap_pages(page, kPageSize);
}

Result<ServiceTable> ServiceTable::create(ServiceHandler& handler) {
    auto page = map_pages(kPageSize, PageAccess::read_write);
    if (!page) return Error::plain("cannot map the service trampolines: " + page.error().message);
    ServiceTable table;
    table.code_.reset(*page);
    table.slots_ = std::make_unique<std::array<uint32_t, kServiceSlotCount>>();

    static const auto kServices =
        service_addresses(std::make_index_sequence<kHostServices.size()>());
    for (size_t i = 0; i < kHostServices.size(); ++i) {
        uint8_t* trampoline = table.code_.get() + i * kTrampolineSize;
        write_trampoline(trampoline, address_of(&handler), kServices[i]);
        table.slots_->at(size_t(slot_number(kHostServices[i].slot))) = address_of(trampoline);
    }
    if (auto s = protect_pages(*page, kPageSize, PageAccess::read_execute); !s)
        return Error::plain("cannot make the service trampolines executable: " + s.error().message);
    return table;
}

Result<uint32_t> install_service_table(const LoadedModule& module, uint32_t table_address) {
    namespace it = layout::import_table;
    // A service table is only ever there to be called by module code.
    if (auto runnable = module.require_runnable(); !runnable) return runnable.error();
    auto import_table = module.export_address("ImportTable");
    if (!import_table) return import_table.error();
    ImageMemory memory(module.range());
    if (auto s = memory.require(*import_table, it::entry_size, "ImportTable"); !s) return s;
    uint32_t entry_id = memory.word(*import_table + it::entry_id);
    if (entry_id != it::service_table_entry)
        return memory.error("ImportTable's first entry_id is " + std::to_string(entry_id) +
                            ", not " + std::to_string(it::service_table_entry));
    const uint32_t table = *import_table + it::table;
    const uint32_t previous = read_word(table);
    write_word(table, table_address);
    return previous;
}

}  // namespace host
