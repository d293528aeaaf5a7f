// The seven routines of a layout-610 gauge. Each hands its stage of the
// gauge's life straight to the host service that does the work on the gauge's
// own records; the routines choose the records, the order of the calls and
// the arguments, and return the last service's result unchanged.
//
// One definition serves every classic gauge: ClassicRoutines<binding> is the
// set bound at build time to the records that the binding names.
#pragma once

#include <cstdint>

#include "element_records.h"
#include "gauge_call.h"
#include "gauge_header.h"
#include "module_linkage.h"
#include "mouse_records.h"

// The records of one classic gauge that its routines hand to the host.
struct ClassicGaugeBinding {
    GaugeHeader* header;
    StaticImageElement* background;  // the first entry of the element list
    MouseRect* mouse_rects;
};

template <const ClassicGaugeBinding& gauge>
struct ClassicRoutines {
    static uint32_t GAUGE_CALL query() { return host_services().query_elements(first_element()); }

    static uint32_t GAUGE_CALL install(uint32_t word) {
        host_services().install_elements(first_element(), word);
        // Only now has the host filled image_record; the mouse service gets
        // the address of byte 4 of the host's record, where the image's
        // size begins, not what is stored there.
        const uintptr_t image_record = reinterpret_cast<uintptr_t>(gauge.background->image_record);
        host_services().install_mouse_rects(gauge.mouse_rects, gauge.header,
                                            reinterpret_cast<void*>(image_record + 4));
        return host_services().register_mouse_rects(gauge.mouse_rects, gauge.header);
    }

    static uint32_t GAUGE_CALL initialize() {
        return host_services().initialize_elements(first_element());
    }

    static uint32_t GAUGE_CALL update() { return host_services().update_elements(first_element()); }

    static uint32_t GAUGE_CALL generate(uint32_t word) {
        return host_services().generate_elements(first_element(), word);
    }

    static uint32_t GAUGE_CALL draw() { return host_services().draw_elements(first_element()); }

    // The reverse of installation: the rectangles go first, then the elements.
    static uint32_t GAUGE_CALL kill() {
        host_services().unregister_mouse_rects(gauge.mouse_rects, gauge.header);
        return host_services().kill_elements(first_element());
    }

  private:
    static ElementHeader* first_element() { return &gauge.background->header; }
};
