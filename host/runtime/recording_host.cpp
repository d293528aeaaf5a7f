/*
 * Logs the service calls module code makes and answers them with preset results. Calls through
 * table_ arrive at serve, which records first, so a call that turns out to be a problem is still
 * listed.
 */
#include "runtime/recording_host.h"

#include <utility>

#include "core/hex.h"

namespace host {

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
    out << call.service << " (slot " << slot_number(call.slot) << ")(";
    for (size_t i = 0; i < call.arguments.size(); ++i)
        out << (i ? ", " : "") << hex(call.arguments[i]);
    return out << ")";
}

// create only stores this object's address in the trampolines, so the members declared after
// table_ need not exist yet.
RecordingHost::RecordingHost(const LoadedModule* module)
    : module_(module), table_(*ServiceTable::create(*this)) {}

uint32_t RecordingHost::image_record_address() const {
    return images_.last_record_address();
}

uint32_t RecordingHost::serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept {
    calls_.push_back({slot, std::string(service_name(slot)), {arguments.begin(), arguments.end()}});
    // install_elements passes two words, so arguments[0] exists.
    if (slot == ServiceSlot::install_elements)
        if (auto problem = images_.install(module_, arguments[0])) problems_.push_back(*problem);
    return results_[size_t(slot_number(slot))];
}

}  // namespace host
