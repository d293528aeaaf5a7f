/*
 * Stands in for the host's service table in tests: each service function passes its slot number
 * and its arguments, as 32-bit words, to the instance installed last, which logs the call and
 * answers with that slot's preset result. Constructing a RecordingServices makes it current and
 * points the module's import entry at its table; destruction reverts both, so nested instances
 * must end in reverse order of creation.
 */
#include "recording_services.h"

#include <sstream>

namespace {

// One table is installed at a time; the service functions find it here.
RecordingServices* active = nullptr;

// Module code keeps the stack aligned to 4 bytes only, and code built for
// i386 Linux assumes 16; each service realigns the stack on entry.
#define SERVICE GAUGE_CALL __attribute__((force_align_arg_pointer))

uint32_t SERVICE query_elements(ElementHeader* e) {
    return active->record(24, {word(e)});
}
uint32_t SERVICE install_elements(ElementHeader* e, uint32_t w) {
    // The background is a StaticImageElement; its image_record follows the header.
    reinterpret_cast<StaticImageElement*>(e)->image_record = active->image_record();
    return active->record(25, {word(e), w});
}
uint32_t SERVICE initialize_elements(ElementHeader* e) {
    return active->record(26, {word(e)});
}
uint32_t SERVICE update_elements(ElementHeader* e) {
    return active->record(27, {word(e)});
}
uint32_t SERVICE generate_elements(ElementHeader* e, uint32_t w) {
    return active->record(28, {word(e), w});
}
uint32_t SERVICE draw_elements(ElementHeader* e) {
    return active->record(29, {word(e)});
}
uint32_t SERVICE kill_elements(ElementHeader* e) {
    return active->record(31, {word(e)});
}
// All three pointers are logged as addresses; what size points to is neither read nor written.
uint32_t SERVICE install_mouse_rects(MouseRect* r, GaugeHeader* h, void* size) {
    return active->record(32, {word(r), word(h), word(size)});
}
uint32_t SERVICE register_mouse_rects(MouseRect* r, GaugeHeader* h) {
    return active->record(33, {word(r), word(h)});
}
uint32_t SERVICE unregister_mouse_rects(MouseRect* r, GaugeHeader* h) {
    return active->record(34, {word(r), word(h)});
}
// A negative id is logged as its unsigned wrap: -1 becomes 4294967295, so an expected call must
// hold that word.
uint32_t SERVICE toggle_panel_window(int32_t id) {
    return active->record(35, {uint32_t(id)});
}
uint32_t SERVICE send_event(uint32_t id, uint32_t value) {
    return active->record(36, {id, value});
}

}  // namespace

// previous_ takes the old active before the body overwrites it; it is null for the outermost
// instance.
RecordingServices::RecordingServices() : previous_(active) {
    table_.query_elements = query_elements;
    table_.install_elements = install_elements;
    table_.initialize_elements = initialize_elements;
    table_.update_elements = update_elements;
    table_.generate_elements = generate_elements;
    table_.draw_elements = draw_elements;
    table_.kill_elements = kill_elements;
    table_.install_mouse_rects = install_mouse_rects;
    table_.register_mouse_rects = register_mouse_rects;
    table_.unregister_mouse_rects = unregister_mouse_rects;
    table_.toggle_panel_window = toggle_panel_window;
    table_.send_event = send_event;
    active = this;
    ImportTable.entries[0].table = &table_;
}

RecordingServices::~RecordingServices() {
    active = previous_;
    ImportTable.entries[0].table = previous_ ? &previous_->table_ : nullptr;
}

// The slot indexes results_ unchecked, so it must lie in 0 to 36. A slot without a preset result
// returns 0, and clear() keeps the presets.
uint32_t RecordingServices::record(int slot, std::vector<uint32_t> args) {
    calls_.push_back({slot, std::move(args)});
    return results_[size_t(slot)];
}

// Words print as unsigned decimals: slot 36 with 5 and 7 gives "slot 36(5, 7)".
std::string to_string(const ServiceCall& call) {
    std::ostringstream out;
    out << "slot " << call.slot << "(";
    for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    out << ")";
    return out.str();
}
