/*
 * Turns a click's parameter string into a log of events by searching it once per command letter.
 * Each search pass looks for the next letter, checks it against the comment markers of the whole
 * string, and hands the text behind the letter to the shared argument readers. Events collect in
 * the caller's log, which is appended to and not cleared here.
 */
#include "literal_commands.h"

#include "command_language.h"
#include "decimal_reading.h"
#include "toggle_behaviour.h"
#include "toggle_events.h"

namespace literal {
namespace {

const char* find_char(const char* text, char c) {
    for (; *text; ++text) {
        if (*text == c) return text;
    }
    return nullptr;
}

// The letter's next occurrence from `from` on, if no marker of the whole
// string stands before it.
const char* find_command(const char* parameters, const char* from, char letter) {
    const char* hit = find_char(from, letter);
    if (!hit) return nullptr;
    // Markers are sought from the start of the string, not from `from`. A marker at index 3 voids
    // a letter at index 5, and every later one too, so the search can end here.
    for (char marker : COMMENT_MARKERS) {
        const char* first_marker = find_char(parameters, marker);
        if (first_marker && first_marker < hit) return nullptr;
    }
    return hit;
}

void send(EventLog& log, uint32_t event_id, uint32_t value) {
    // A full log keeps its first events and only counts the rest.
    if (log.count == EventLog::kCapacity) {
        ++log.dropped;
        return;
    }
    log.events[log.count++] = {event_id, value};
}

void send_window_commands(const char* parameters, char letter, uint32_t event_id, EventLog& log) {
    // The search resumes one character after the letter, not after its argument, so a matching
    // letter inside an argument is tried as a command too.
    for (const char* hit = find_command(parameters, parameters, letter); hit;
         hit = find_command(parameters, hit + 1, letter)) {
        const int32_t panel_id = parse_panel_id(hit + 1);
        // A negative id sends nothing, but the search goes on.
        if (panel_id >= 0) send(log, event_id, uint32_t(panel_id));
    }
}

}  // namespace

bool run_click_commands(const char* parameters, EventLog& log) {
    if (is_absent_or_empty(parameters)) return false;
    send_window_commands(parameters, COMMAND_OPEN, EV_WINDOW_OPEN, log);
    send_window_commands(parameters, COMMAND_CLOSE, EV_WINDOW_CLOSE, log);
    send_window_commands(parameters, COMMAND_TOGGLE, EV_WINDOW_TOGGLE, log);
    if (const char* step = find_command(parameters, parameters, COMMAND_STEP)) {
        const StepCommand command = step_command(read_decimal(step + 1));
        for (uint32_t i = 0; i < command.repeats; ++i) send(log, command.event_id, 0);
    }
    // True means that parameters were present, even if no event was sent.
    return true;
}

}  // namespace literal
