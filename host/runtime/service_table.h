// The host's service table: the array of function pointers whose address
// the host writes into a module's ImportTable. Module code calls slot n
// through the word at byte 4n. This host offers the twelve services below;
// every other slot is null, since no module may call it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/address.h"
#include "core/result.h"
#include "image/pe_image.h"

namespace host {

struct ServiceInfo {
    int slot;
    std::string_view name;
    int word_count;  // arguments, all words; the service pops them (stdcall)
};

inline constexpr std::array<ServiceInfo, 12> kHostServices = {{
    {24, "query_elements", 1},
    {25, "install_elements", 2},
    {26, "initialize_elements", 1},
    {27, "update_elements", 1},
    {28, "generate_elements", 2},
    {29, "draw_elements", 1},
    {31, "kill_elements", 1},
    {32, "install_mouse_rects", 3},
    {33, "register_mouse_rects", 2},
    {34, "unregister_mouse_rects", 2},
    {35, "toggle_panel_window", 1},
    {36, "send_event", 2},
}};

inline constexpr int kServiceSlotCount = 37;

// The service in a slot, or null when the host offers none there.
constexpr const ServiceInfo* find_service(int slot) {
    for (const ServiceInfo& s : kHostServices) {
        if (s.slot == slot) return &s;
    }
    return nullptr;
}

class ServiceTable {
  public:
    void set(int slot, uint32_t function) { slots_.at(size_t(slot)) = function; }
    uint32_t get(int slot) const { return slots_.at(size_t(slot)); }
    uint32_t address() const { return address_of(slots_.data()); }

  private:
    std::array<uint32_t, kServiceSlotCount> slots_{};
};

// Writes a service table's address into the module's exported ImportTable
// (the `table` word of its first entry) and returns the address it held
// before, so that a test can put it back or swap tables between calls.
Result<uint32_t> install_service_table(const LoadedModule& module, uint32_t table_address);

}  // namespace host
