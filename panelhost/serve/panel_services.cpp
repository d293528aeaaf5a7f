/*
 * Turns calls from module code into a list of notes, merging repeats, and answers them with 0.
 * Installing an element also points its image record field at storage this object owns.
 * take_notes() hands the list over and resets the counts, so it belongs between two calls into
 * module code.
 */
#include "panel_services.h"

#include <algorithm>

#include "core/address.h"
#include "platform/fault_guard.h"
#include "records/module_resources.h"
#include "records/record_layout.h"

namespace panelhost::serve {

uint32_t PanelServices::serve(host::ServiceSlot slot,
                              std::span<const uint32_t> arguments) noexcept {
    // Call 100000 is still served; call 100001 is the first to be ended.
    if (++calls_ > kCallBudget) {
        // Ends the module's call here; nothing of this frame needs unwinding.
        ++over_budget_;
        host::abort_module_call(budget_reason_);
        return 0;
    }
    try {
        if (slot == host::ServiceSlot::install_elements && !arguments.empty())
            install_element(arguments[0]);
        // Only the newest note is compared, so the calls A, A, B, A give three notes and their
        // order survives.
        if (!notes_.empty() && notes_.back().slot == slot &&
            std::equal(arguments.begin(), arguments.end(), notes_.back().arguments.begin(),
                       notes_.back().arguments.end())) {
            notes_.back().times++;
        } else {
            notes_.push_back({slot, {arguments.begin(), arguments.end()}, 1});
        }
    } catch (...) {
        // Out of memory: the note is lost, the module goes on.
    }
    return 0;
}

std::vector<ServiceNote> PanelServices::take_notes() {
    std::vector<ServiceNote> notes;
    notes.swap(notes_);
    calls_ = 0;
    over_budget_ = 0;
    return notes;
}

void PanelServices::install_element(uint32_t element) noexcept {
    namespace layout = host::layout;
    // The 4 takes in the pointer field itself, which is written below.
    if (!module_.contains(element, layout::static_image::image_record + 4)) return;
    const uint32_t resource_id = host::read_word(element + layout::element::resource_id);
    // Width and height stay 0 when the bitmap cannot be read. The element keeps this address, so
    // take_notes() leaves the records in place.
    auto& record = image_records_.emplace_back();
    record = {};
    if (auto bitmap = host::read_bitmap_resource(module_, resource_id)) {
        record[1] = bitmap->width();
        record[2] = bitmap->height();
    }
    host::write_word(element + layout::static_image::image_record, host::address_of(record.data()));
}

}  // namespace panelhost::serve
