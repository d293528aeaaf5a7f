// A plain reference of the click commands, for comparison only: it finds a
// command the most literal way, by looking for the letter and then scanning
// the string from its start once for each comment marker to see whether one
// stands before it. Arguments are read by the module's own code, so that the
// two differ only in how they find commands.
#pragma once

#include <cstdint>

namespace literal {

struct Event {
    uint32_t event_id;
    uint32_t value;
};

// The events of one click, in the order they are sent. Room for a fixed
// number only, so that recording one allocates nothing.
struct EventLog {
    static constexpr uint32_t kCapacity = 4096;
    uint32_t count = 0;
    uint32_t dropped = 0;
    Event events[kCapacity];
};

// What a click on a button with these parameters sends: every "o", then
// every "c", then every "t", then the first "p". False when there are no
// parameters.
bool run_click_commands(const char* parameters, EventLog& log);

}  // namespace literal
