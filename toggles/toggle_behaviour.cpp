#include "toggle_behaviour.h"

#include "command_language.h"
#include "command_names.h"
#include "decimal_reading.h"
#include "module_linkage.h"
#include "toggle_events.h"

namespace {

void send_event(uint32_t event_id, uint32_t value) {
    host_services().send_event(event_id, value);
}

// Every occurrence of a window command, each searched for from the character
// after the last, so the argument text is searched too.
void send_window_commands(const char* parameters, char letter, uint32_t event_id) {
    for (const char* hit = find_command(parameters, letter); hit;
         hit = find_command(hit + 1, letter)) {
        const int32_t panel_id = parse_panel_id(hit + 1);
        if (panel_id >= 0) send_event(event_id, uint32_t(panel_id));
    }
}

// Runs the clicked instance's commands, or without parameters toggles the
// main panel window; true when it took that default.
bool click_or_default(const ClickContext* context) {
    GaugeHeader* header = context ? context->gauge : nullptr;
    if (header && run_click_commands(serviced_header(header)->parameters)) return false;
    host_services().toggle_panel_window(MAIN_PANEL_WINDOW);
    return true;
}

uint32_t seat_click(const ClickContext* context, uint32_t seat_event) {
    if (click_or_default(context)) {
        for (uint32_t i = 0; i < SEAT_EVENT_REPEATS; ++i) send_event(seat_event, 0);
    }
    return 0;
}

}  // namespace

StepCommand step_command(int32_t count) {
    if (count == 0) return {EV_STEP_ZERO, 1};
    // Negated in unsigned arithmetic: the most negative count has no
    // positive 32-bit counterpart.
    if (count < 0) return {EV_STEP_DECREASE, 0u - uint32_t(count)};
    return {EV_STEP_INCREASE, uint32_t(count)};
}

void apply_install_parameters(GaugeHeader* header) {
    if (!header) return;
    ServicedGaugeHeader& gauge = *serviced_header(header);
    if (is_absent_or_empty(gauge.parameters)) return;

    if (const char* bitmap = find_command(gauge.parameters, COMMAND_BITMAP)) {
        const int32_t resource_id = read_decimal(bitmap + 1);
        ElementHeader* image = header->element_list[0];
        if (!image || !is_choosable_bitmap(resource_id)) return;
        image->resource_id = uint32_t(resource_id);
    }
    if (const char* tooltip = find_command(gauge.parameters, COMMAND_TOOLTIP)) {
        // An unrecognised tooltip writes 0 too: it removes the built-in one.
        gauge.mouse_rects[0].help_id = parse_help_id(tooltip + 1);
    }
}

void apply_start_close(GaugeHeader* header) {
    if (!header) return;
    const char* parameters = serviced_header(header)->parameters;
    if (is_absent_or_empty(parameters)) return;

    const char* start_close = find_command(parameters, COMMAND_START_CLOSE);
    if (!start_close) return;
    const int32_t panel_id = parse_panel_id(start_close + 1);
    if (panel_id >= 0) send_event(EV_WINDOW_CLOSE, uint32_t(panel_id));
}

bool run_click_commands(const char* parameters) {
    if (is_absent_or_empty(parameters)) return false;
    send_window_commands(parameters, COMMAND_OPEN, EV_WINDOW_OPEN);
    send_window_commands(parameters, COMMAND_CLOSE, EV_WINDOW_CLOSE);
    send_window_commands(parameters, COMMAND_TOGGLE, EV_WINDOW_TOGGLE);
    if (const char* step = find_command(parameters, COMMAND_STEP)) {
        const StepCommand command = step_command(read_decimal(step + 1));
        for (uint32_t i = 0; i < command.repeats; ++i) send_event(command.event_id, 0);
    }
    return true;
}

namespace {

// What service code 2 does. Kept out of line, so that service_callback,
// which the host calls for every gauge on every frame with other codes,
// costs no more than a compare and a return for those.
__attribute__((noinline)) void apply_service_code_install(GaugeHeader* header) {
    apply_install_parameters(header);
    // The flag is set whether or not "a" was there or sent anything, so a
    // string set only later never closes a window.
    if (header && serviced_header(header)->user_data == 0) {
        apply_start_close(header);
        serviced_header(header)->user_data = START_CLOSE_DONE;
    }
}

}  // namespace

void GAUGE_CALL service_callback(GaugeHeader* header, uint32_t service_code, uint32_t) {
    if (service_code == SERVICE_CODE_INSTALL) apply_service_code_install(header);
}

uint32_t GAUGE_CALL plain_click(ClickContext* context, uint32_t) {
    click_or_default(context);
    return 0;
}

uint32_t GAUGE_CALL seat_down_click(ClickContext* context, uint32_t) {
    return seat_click(context, EV_SEAT_DOWN);
}

uint32_t GAUGE_CALL seat_up_click(ClickContext* context, uint32_t) {
    return seat_click(context, EV_SEAT_UP);
}
