// What the parameterised toggle gauges do. The host reports each phase of a
// gauge's life to service_callback and calls a click function when the
// gauge's child rectangle is clicked; both read the instance's parameter
// string afresh every time and keep no state of their own beyond user_data.
#pragma once

#include <cstdint>

#include "gauge_call.h"
#include "gauge_header.h"
#include "mouse_records.h"

// The service code that comes before the host loads the gauge's bitmap and
// shows its tooltip; no other code does anything.
inline constexpr uint32_t SERVICE_CODE_INSTALL = 2;

// user_data of a header whose start-close command has had its one chance.
inline constexpr uint32_t START_CLOSE_DONE = 1;

// The button bitmaps that "b" may choose: the faces of the parameterised gauges.
inline constexpr int32_t FIRST_CHOOSABLE_BITMAP = 100;
inline constexpr int32_t LAST_CHOOSABLE_BITMAP = 300;
inline constexpr int32_t CHOOSABLE_BITMAP_STEP = 10;

constexpr bool is_choosable_bitmap(int32_t id) {
    return id >= FIRST_CHOOSABLE_BITMAP && id <= LAST_CHOOSABLE_BITMAP &&
           id % CHOOSABLE_BITMAP_STEP == 0;
}

// How often the seat gauges send their seat event on a click without parameters.
inline constexpr uint32_t SEAT_EVENT_REPEATS = 3;

// What "p" sends for a count: the event, and how many times.
struct StepCommand {
    uint32_t event_id;
    uint32_t repeats;  // up to 2^31, for the most negative count
};

StepCommand step_command(int32_t count);

// At service code 2: "b" chooses the bitmap and "h" the tooltip. A refused
// "b" (or a gauge without an element) leaves both as they are.
void apply_install_parameters(GaugeHeader* header);

// At the first service code 2 of a header: "a" closes a panel window.
void apply_start_close(GaugeHeader* header);

// On a click: all "o" in string order, then all "c", then all "t", then the
// first "p". False when there are no parameters, so nothing was done; true
// otherwise, even when the string holds no click command.
bool run_click_commands(const char* parameters);

// The service callback of all 21 parameterised gauges.
void GAUGE_CALL service_callback(GaugeHeader* header, uint32_t service_code, uint32_t extra);

// Click functions. Each runs the instance's click commands; without
// parameters it toggles the main panel window instead, and the seat variants
// then send their seat event SEAT_EVENT_REPEATS times. The result is always 0.
uint32_t GAUGE_CALL plain_click(ClickContext* context, uint32_t click_flags);
uint32_t GAUGE_CALL seat_down_click(ClickContext* context, uint32_t click_flags);
uint32_t GAUGE_CALL seat_up_click(ClickContext* context, uint32_t click_flags);
