// A private copy of one catalogue gauge's records, so that a test can let
// the module write into them without touching the module's own.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "catalogue.h"
#include "gauge_records.h"

// Compares whole names, case included. An unknown name gives GAUGE_COUNT, which is one past the
// last gauge, so callers that index with the result must pass a catalogue name.
inline size_t catalogue_index(std::string_view gauge_name) {
    for (size_t i = 0; i < GAUGE_COUNT; ++i) {
        if (gauge_name == CATALOGUE[i].name) return i;
    }
    return GAUGE_COUNT;
}

struct GaugeCopy {
    StaticImageElement800 image;
    ElementHeader* elements[2];
    MouseRect rects[4];
    ServicedGaugeHeader header;
    ClickContext click_context{};

    // The copied bytes still point at the module's own records, so each link is then redirected to
    // this object's members. If one were missed, a write through it would reach the module. The
    // parameters pointer is stored as given, so the text must outlive the copy.
    GaugeCopy(std::string_view gauge_name, const char* parameters) {
        GaugeHeader* original = Linkage.gauges[catalogue_index(gauge_name)];
        const ServicedGaugeHeader& serviced = *serviced_header(original);
        std::memcpy(&header, &serviced, sizeof header);
        std::memcpy(&image, original->element_list[0], sizeof image);
        std::memcpy(rects, serviced.mouse_rects, sizeof rects);
        elements[0] = &image.image.header;
        elements[1] = nullptr;
        image.image.header.gauge = &header.common;
        header.common.element_list = elements;
        header.mouse_rects = rects;
        header.parameters = parameters;
        click_context.gauge = &header.common;
    }
    // The records hold pointers into this very object, and a copy would keep pointing at the old
    // one.
    GaugeCopy(const GaugeCopy&) = delete;
    GaugeCopy& operator=(const GaugeCopy&) = delete;

    GaugeHeader* common() { return &header.common; }
    uint32_t bitmap() const { return image.image.header.resource_id; }
    uint32_t help_id() const { return rects[0].help_id; }

    // Needs a gauge that has a service callback; fixed-event gauges have none.
    void service(uint32_t code) { header.service_callback(common(), code, 0); }
    uint32_t click() { return rects[1].click_fn(&click_context, CLICK_LEFT_SINGLE); }
};
