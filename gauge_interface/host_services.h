// The host's service table. The host writes its address into the first entry
// of ImportTable after loading the module; slot n is the pointer at byte 4n.
// Module code reads the pointer afresh before every call and keeps no copy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "element_records.h"
#include "gauge_call.h"
#include "gauge_header.h"
#include "mouse_records.h"
#include "records_packing.h"

GAUGE_RECORDS_BEGIN

using ElementService = uint32_t(GAUGE_CALL*)(ElementHeader* first_element);
using ElementServiceWithWord = uint32_t(GAUGE_CALL*)(ElementHeader* first_element, uint32_t word);
using InstallMouseRectsService = uint32_t(GAUGE_CALL*)(MouseRect* rects, GaugeHeader* header,
                                                       void* image_size);
using MouseRectsService = uint32_t(GAUGE_CALL*)(MouseRect* rects, GaugeHeader* header);
using TogglePanelWindowService = uint32_t(GAUGE_CALL*)(int32_t panel_id);
using SendEventService = uint32_t(GAUGE_CALL*)(uint32_t event_id, uint32_t value);

// Every slot is written by the host, before it calls any module code, and
// called by module code; no module reads a service's result.
struct HostServiceTable {
    void* slots_0_to_23[24];  // not used by the modules
    // Each element service runs its stage of the gauge's life over the
    // element tree from the first element; called by the routine of the same
    // name (on_query calls query_elements, ...), once per call of it.
    ElementService query_elements;
    // Loads the elements' bitmaps and fills the background's image_record
    // before it returns; the word is on_install's argument, passed on.
    ElementServiceWithWord install_elements;
    ElementService initialize_elements;
    ElementService update_elements;
    ElementServiceWithWord generate_elements;  // the word is on_generate's argument
    ElementService draw_elements;
    void* slot_30;                 // never called
    ElementService kill_elements;  // on_kill, after unregister_mouse_rects
    // Called by on_install after install_elements: the list, its header and
    // the address 4 bytes into the background's image record, where the
    // bitmap's size in pixels begins.
    InstallMouseRectsService install_mouse_rects;
    MouseRectsService register_mouse_rects;    // on_install, after install_mouse_rects
    MouseRectsService unregister_mouse_rects;  // on_kill, before kill_elements
    // Called by a toggle's default click: opens or closes the panel window
    // with this identifier (always 0, the main panel).
    TogglePanelWindowService toggle_panel_window;
    // Called by toggle clicks and install commands: the host handles the
    // event as if the pilot had caused it; value is the event's word (a
    // panel window identifier for the window events, 0 otherwise).
    SendEventService send_event;
};

static_assert(sizeof(HostServiceTable) == 4 * 37);
static_assert(offsetof(HostServiceTable, slots_0_to_23) == 0);
static_assert(offsetof(HostServiceTable, query_elements) == 4 * 24);
static_assert(offsetof(HostServiceTable, install_elements) == 4 * 25);
static_assert(offsetof(HostServiceTable, initialize_elements) == 4 * 26);
static_assert(offsetof(HostServiceTable, update_elements) == 4 * 27);
static_assert(offsetof(HostServiceTable, generate_elements) == 4 * 28);
static_assert(offsetof(HostServiceTable, draw_elements) == 4 * 29);
static_assert(offsetof(HostServiceTable, slot_30) == 4 * 30);
static_assert(offsetof(HostServiceTable, kill_elements) == 4 * 31);
static_assert(offsetof(HostServiceTable, install_mouse_rects) == 4 * 32);
static_assert(offsetof(HostServiceTable, register_mouse_rects) == 4 * 33);
static_assert(offsetof(HostServiceTable, unregister_mouse_rects) == 4 * 34);
static_assert(offsetof(HostServiceTable, toggle_panel_window) == 4 * 35);
static_assert(offsetof(HostServiceTable, send_event) == 4 * 36);

GAUGE_RECORDS_END
