// A service table: the array of function pointers whose address the host
// writes into a module's ImportTable. Each table has functions of its own,
// small trampolines that carry the table's handler to the service, so any
// number of tables (one per module of a panel, or several for one module)
// can be live at once and each call reaches the handler of the table it
// went through.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/address.h"
#include "core/result.h"
#include "image/pe_image.h"
#include "runtime/service_handler.h"
#include "runtime/service_slots.h"

namespace host {

class ServiceTable {
  public:
    // The handler must outlive the table. Fails only when the system
    // refuses executable memory for the trampolines.
    static Result<ServiceTable> create(ServiceHandler& handler);

    ServiceTable(ServiceTable&&) noexcept = default;
    ServiceTable& operator=(ServiceTable&&) noexcept = default;

    // The function in a slot, 0 where the host offers no service.
    uint32_t get(int slot) const { return slots_->at(size_t(slot)); }
    uint32_t get(ServiceSlot slot) const { return get(slot_number(slot)); }
    // The table's address, as module code finds it in ImportTable.
    uint32_t address() const { return address_of(slots_->data()); }

  private:
    struct PageRelease {
        void operator()(uint8_t* page) const;
    };
    ServiceTable() = default;

    std::unique_ptr<std::array<uint32_t, kServiceSlotCount>> slots_;
    std::unique_ptr<uint8_t, PageRelease> code_;  // the trampolines' page
};

// Writes a service table's address into the module's exported ImportTable
// (the `table` word of its first entry) and returns the address it held
// before, so that a test can put it back or swap tables between calls. A
// module mapped for reading only is refused, and its ImportTable left as it is.
Result<uint32_t> install_service_table(const LoadedModule& module, uint32_t table_address);

}  // namespace host
