// Mouse rectangles that the host hit-tests, and the context of a click.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_call.h"
#include "geometry.h"
#include "records_packing.h"

struct GaugeHeader;

GAUGE_RECORDS_BEGIN

enum MouseRectKind : uint32_t {
    RECT_END_OF_LIST = 0,
    RECT_PARENT = 1,      // opens a region; matched by a later RECT_END_PARENT
    RECT_CHILD = 2,       // a clickable rectangle inside an open parent
    RECT_END_PARENT = 3,  // closes the innermost open parent
};

inline constexpr int32_t CURSOR_NONE = -1;
inline constexpr int32_t CURSOR_HAND = 5;
inline constexpr uint32_t CLICK_LEFT_SINGLE = 0x20000000;

// What the host passes to a click function. Only gauge is the module's to read.
struct ClickContext {
    uint32_t host_words[2];
    GaugeHeader* gauge;  // header of the instance that was clicked
};

static_assert(sizeof(ClickContext) == 12);
static_assert(offsetof(ClickContext, host_words) == 0);
static_assert(offsetof(ClickContext, gauge) == 8);

// Called when a child rectangle is clicked; the flags are ignored and the
// result is always 0.
using ClickFunction = uint32_t(GAUGE_CALL*)(ClickContext* context, uint32_t click_flags);

struct MouseRect {
    uint32_t rect_kind;  // MouseRectKind
    PixelBox box;        // x, y, width, height; (0, 0, 0, 0) is the whole gauge
    // Written by the module, as built; the host shows this cursor, a number
    // of its own, while the mouse is over the rectangle: CURSOR_HAND on
    // children, CURSOR_NONE elsewhere.
    int32_t cursor;
    uint32_t help_id;  // tooltip identifier, 0 for none; a toggle's install commands rewrite it
    // Written by the module, as built: the host's bit mask of the mouse
    // actions the rectangle answers (CLICK_LEFT_SINGLE on children, 0
    // elsewhere); the host passes the action's bits to click_fn.
    uint32_t click_flags;
    uint32_t event_id;  // event the host sends by itself on a click, 0 for none
    ClickFunction click_fn;
    uint32_t rect_data;  // 0 as built; the host's to use
};

static_assert(sizeof(MouseRect) == 44);
static_assert(offsetof(MouseRect, rect_kind) == 0);
static_assert(offsetof(MouseRect, box) == 4);
static_assert(offsetof(MouseRect, cursor) == 20);
static_assert(offsetof(MouseRect, help_id) == 24);
static_assert(offsetof(MouseRect, click_flags) == 28);
static_assert(offsetof(MouseRect, event_id) == 32);
static_assert(offsetof(MouseRect, click_fn) == 36);
static_assert(offsetof(MouseRect, rect_data) == 40);

GAUGE_RECORDS_END
