// The records of the 24 gauges, each set made from its catalogue row when the
// module is built. Every gauge owns its element, lists and header, so what
// the behaviour writes into one gauge changes no other.
#include "gauge_records.h"

#include <cstddef>
#include <utility>

#include "catalogue.h"
#include "toggle_behaviour.h"

namespace {

constexpr uint32_t BUTTON_NOMINAL_SIZE = 19;
constexpr uint32_t LINK_VERSION_SERVICED = 0x900;

// The whole gauge, as the outermost parent rectangle names it.
constexpr PixelBox WHOLE_GAUGE = {0, 0, 0, 0};
// The clickable square inside the button's frame.
constexpr PixelBox BUTTON_FACE = {3, 3, 13, 13};

constexpr ClickFunction click_function(ToggleKind kind) {
    switch (kind) {
        case TOGGLE_FIXED_EVENT:
            return nullptr;
        case TOGGLE_PARAMETERISED:
            return plain_click;
        case TOGGLE_SEAT_DOWN:
            return seat_down_click;
        case TOGGLE_SEAT_UP:
            return seat_up_click;
    }
    return nullptr;
}

constexpr ServiceCallback service_callback_for(ToggleKind kind) {
    return kind == TOGGLE_FIXED_EVENT ? nullptr : service_callback;
}

// Any parameterised gauge can show any other one's face: the faces that "b"
// accepts are exactly the parameterised gauges' default bitmaps, in order.
constexpr bool choosable_bitmaps_are_the_parameterised_faces() {
    int32_t next = FIRST_CHOOSABLE_BITMAP;
    for (const ToggleGaugeRow& row : CATALOGUE) {
        if (row.kind == TOGGLE_FIXED_EVENT) {
            if (is_choosable_bitmap(int32_t(row.bitmap))) return false;
            continue;
        }
        if (int32_t(row.bitmap) != next) return false;
        next += CHOOSABLE_BITMAP_STEP;
    }
    return next == LAST_CHOOSABLE_BITMAP + CHOOSABLE_BITMAP_STEP;
}

static_assert(choosable_bitmaps_are_the_parameterised_faces());
static_assert(GAUGE_COUNT < GAUGE_LIST_WORDS, "the gauge list needs room for its null");

// The records of catalogue row I. Defined out of the class so that they can
// point at one another.
template <size_t I>
struct ToggleGauge {
    static constexpr const ToggleGaugeRow& row = CATALOGUE[I];
    static StaticImageElement800 image;
    static ElementHeader* const element_list[2];
    static MouseRect mouse_rects[4];
    static ServicedGaugeHeader header;
};

template <size_t I>
constinit StaticImageElement800 ToggleGauge<I>::image = {
    .image =
        {
            .header =
                {
                    .element_kind = ELEMENT_STATIC_IMAGE,
                    .resource_id = row.bitmap,
                    .position = {0, 0},
                    .host_xy = {0, 0},
                    .pivot = {0, 0},
                    .gauge = &header.common,
                    .host_link = nullptr,
                    .next_elements = nullptr,
                    .failures = nullptr,
                    .image_flags = IMAGE_TRANSPARENT | IMAGE_NEEDLE_OR_BUTTON,
                    .reserved_52 = 0,
                    .reserved_56 = 0,
                },
            .image_record = nullptr,
            .reserved_64 = {},
        },
    .reserved_80 = {},
};

template <size_t I>
constinit ElementHeader* const ToggleGauge<I>::element_list[2] = {&image.image.header, nullptr};

// Entries other than the child carry no click and no cursor.
constexpr MouseRect frame_rect(MouseRectKind kind, uint32_t help_id) {
    return {
        .rect_kind = kind,
        .box = WHOLE_GAUGE,
        .cursor = CURSOR_NONE,
        .help_id = help_id,
        .click_flags = 0,
        .event_id = NO_EVENT,
        .click_fn = nullptr,
        .rect_data = 0,
    };
}

template <size_t I>
constinit MouseRect ToggleGauge<I>::mouse_rects[4] = {
    frame_rect(RECT_PARENT, row.help_id),
    {
        .rect_kind = RECT_CHILD,
        .box = BUTTON_FACE,
        .cursor = CURSOR_HAND,
        .help_id = NO_TOOLTIP,
        .click_flags = CLICK_LEFT_SINGLE,
        .event_id = row.event_id,
        .click_fn = click_function(row.kind),
        .rect_data = 0,
    },
    frame_rect(RECT_END_PARENT, NO_TOOLTIP),
    frame_rect(RECT_END_OF_LIST, NO_TOOLTIP),
};

template <size_t I>
constinit ServicedGaugeHeader ToggleGauge<I>::header = {
    .common =
        {
            .header_version = HEADER_LAYOUT_SERVICED,
            .gauge_name = row.name,
            .element_list = element_list,
            .on_query = nullptr,
            .on_install = nullptr,
            .on_initialize = nullptr,
            .on_update = nullptr,
            .on_generate = nullptr,
            .on_draw = nullptr,
            .on_kill = nullptr,
            .reserved_40 = 0,
            .nominal_size = BUTTON_NOMINAL_SIZE,
        },
    .reserved_48 = {},
    .mouse_rects = mouse_rects,
    .service_callback = service_callback_for(row.kind),
    .user_data = 0,
    .parameters = nullptr,
    .reserved_96 = {},
};

template <size_t... I>
constexpr ModuleLinkage<GAUGE_LIST_WORDS> make_linkage(std::index_sequence<I...>) {
    return {
        .module_id = MODULE_ID,
        .module_init = module_init,
        .module_deinit = module_deinit,
        .module_flags = 0,
        .module_version = 0,
        .link_version = LINK_VERSION_SERVICED,
        .gauges = {&ToggleGauge<I>::header.common..., nullptr},  // then zero words
    };
}

}  // namespace

extern "C" {
constinit ModuleLinkage<GAUGE_LIST_WORDS> Linkage =
    make_linkage(std::make_index_sequence<GAUGE_COUNT>());
}
