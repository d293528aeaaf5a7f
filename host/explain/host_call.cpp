/*
 * Turns recorded calls into text in two styles: call_words for a person, call_numbers for the
 * numbers as sent. Both sort a call the same way, into an event, a panel window toggle or anything
 * else, and put the repeat count in front. A call whose argument count does not fit its service
 * falls through to the generic form, so no argument is read that is not there.
 */
#include "explain/host_call.h"

#include "core/hex.h"
#include "image/loaded_images.h"
#include "vocabulary/host_events.h"
#include "vocabulary/window_idents.h"

namespace host::explain {
namespace {

// A single call gets no prefix, so it reads as a plain phrase; 3 gives "3 × ".
std::string times_prefix(uint64_t times) {
    return times == 1 ? std::string() : std::to_string(times) + " × ";
}

std::string event_words(uint32_t number, uint32_t value) {
    const vocabulary::HostEvent* event = vocabulary::find_event(number);
    if (event == nullptr)
        return "event " + std::to_string(number) + " with value " + std::to_string(value);
    // Tested before the number is added: an event that takes a window reads as its phrase and the
    // window, without the event number. The value is unsigned in the call but window identifiers
    // are signed, hence the cast.
    if (event->takes_window) return std::string(event->phrase) + " " + window_words(int32_t(value));
    std::string words = std::string(event->phrase) + " (" + std::to_string(number) + ")";
    // A zero value is left out, so event 65734 with value 0 is just "step increase (65734)".
    if (value != 0) words += " with value " + std::to_string(value);
    return words;
}

// Arguments in hex; one that lies in a module's image is told as the
// module's own address (image/loaded_images.h).
std::string generic_words(const HostCall& call) {
    std::string words(service_name(call.slot));
    for (uint32_t argument : call.arguments)
        words.append(" ").append(hex(told_address(argument).value_or(argument)));
    return words;
}

}  // namespace

std::string window_words(int32_t ident) {
    std::string words = std::to_string(ident);
    if (auto name = vocabulary::window_ident_name(ident)) words.append(" (").append(*name) += ')';
    return words;
}

bool is_event(const HostCall& call) {
    // The size test is what allows event_of, value_of and the two formatters to index arguments 0
    // and 1.
    return call.slot == ServiceSlot::send_event && call.arguments.size() == 2;
}

// A result of 0 does not tell another service from a send_event carrying 0; is_event does.
uint32_t event_of(const HostCall& call) {
    return is_event(call) ? call.arguments[0] : 0;
}

uint32_t value_of(const HostCall& call) {
    return is_event(call) ? call.arguments[1] : 0;
}

std::string call_words(const HostCall& call) {
    std::string words;
    if (is_event(call)) {
        words = event_words(call.arguments[0], call.arguments[1]);
    } else if (call.slot == ServiceSlot::toggle_panel_window && call.arguments.size() == 1) {
        const int32_t window = int32_t(call.arguments[0]);
        words = window == vocabulary::kMainPanel
                    ? "toggle main panel (toggle_panel_window 0)"
                    : "toggle window " + window_words(window) + " (toggle_panel_window " +
                          std::to_string(window) + ")";
    } else {
        words = generic_words(call);
    }
    return times_prefix(call.times) + words;
}

// Its branches mirror those of call_words; a service given its own wording there needs its own
// branch here, or it appears as a name with hex arguments.
std::string call_numbers(const HostCall& call) {
    std::string numbers;
    if (is_event(call)) {
        const uint32_t event = call.arguments[0];
        // The event decides how its value is written: a window gets its label, while any other
        // value, or that of an unknown event, stays a plain decimal number.
        const vocabulary::HostEvent* known = vocabulary::find_event(event);
        numbers = "send_event " + vocabulary::event_label(event) + " " +
                  (known && known->takes_window
                       ? vocabulary::window_ident_label(int32_t(call.arguments[1]))
                       : std::to_string(call.arguments[1]));
    } else if (call.slot == ServiceSlot::toggle_panel_window && call.arguments.size() == 1) {
        numbers =
            "toggle_panel_window " + vocabulary::window_ident_label(int32_t(call.arguments[0]));
    } else {
        numbers = generic_words(call);
    }
    return times_prefix(call.times) + numbers;
}

std::string calls_in_words(const std::vector<HostCall>& calls) {
    if (calls.empty()) return "nothing";
    std::string words;
    for (const HostCall& call : calls) {
        if (!words.empty()) words += ", ";
        words += call_words(call);
    }
    return words;
}

}  // namespace host::explain
