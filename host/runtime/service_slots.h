// The host's service slots, named once: module code calls slot n through
// the word at byte 4n of the table whose address the host wrote into its
// ImportTable. This host offers the twelve services below; every other
// slot is null, since no module may call it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host {

enum class ServiceSlot : int {
    query_elements = 24,
    install_elements = 25,
    initialize_elements = 26,
    update_elements = 27,
    generate_elements = 28,
    draw_elements = 29,
    kill_elements = 31,
    install_mouse_rects = 32,
    register_mouse_rects = 33,
    unregister_mouse_rects = 34,
    toggle_panel_window = 35,
    send_event = 36,
};

struct ServiceInfo {
    ServiceSlot slot;
    std::string_view name;
    // Argument words, first to last; the service pops them (stdcall).
    int word_count;
    // Who provides what, in what unit, as module code hands it over.
    std::string_view arguments;
};

inline constexpr std::array<ServiceInfo, 12> kHostServices = {{
    {ServiceSlot::query_elements, "query_elements", 1, "first element"},
    {ServiceSlot::install_elements, "install_elements", 2,
     "first element, on_install's word; fills the background's image_record before it returns"},
    {ServiceSlot::initialize_elements, "initialize_elements", 1, "first element"},
    {ServiceSlot::update_elements, "update_elements", 1, "first element"},
    {ServiceSlot::generate_elements, "generate_elements", 2, "first element, on_generate's word"},
    {ServiceSlot::draw_elements, "draw_elements", 1, "first element"},
    {ServiceSlot::kill_elements, "kill_elements", 1, "first element"},
    {ServiceSlot::install_mouse_rects, "install_mouse_rects", 3,
     "MouseRect list, GaugeHeader, address of byte 4 of the background's image record"},
    {ServiceSlot::register_mouse_rects, "register_mouse_rects", 2, "MouseRect list, GaugeHeader"},
    {ServiceSlot::unregister_mouse_rects, "unregister_mouse_rects", 2,
     "MouseRect list, GaugeHeader"},
    {ServiceSlot::toggle_panel_window, "toggle_panel_window", 1,
     "panel window identifier (always 0, the main panel)"},
    {ServiceSlot::send_event, "send_event", 2, "event identifier, value"},
}};

inline constexpr int kServiceSlotCount = 37;

constexpr int slot_number(ServiceSlot slot) {
    return int(slot);
}

// The service in a slot, or null when the host offers none there.
constexpr const ServiceInfo* find_service(int slot) {
    for (const ServiceInfo& s : kHostServices) {
        if (slot_number(s.slot) == slot) return &s;
    }
    return nullptr;
}
constexpr const ServiceInfo& service_info(ServiceSlot slot) {
    return *find_service(int(slot));
}
constexpr std::string_view service_name(ServiceSlot slot) {
    return service_info(slot).name;
}

}  // namespace host
