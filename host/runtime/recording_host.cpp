#include "runtime/recording_host.h"

#include <utility>

#include "core/hex.h"
#include "formats/dib_bitmap.h"
#include "records/module_resources.h"
#include "records/record_layout.h"

namespace host {

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
    out << call.service << " (slot " << slot_number(call.slot) << ")(";
    for (size_t i = 0; i < call.arguments.size(); ++i)
        out << (i ? ", " : "") << hex(call.arguments[i]);
    return out << ")";
}

RecordingHost::RecordingHost(const LoadedModule* module)
    : module_(module), table_(*ServiceTable::create(*this)) {}

uint32_t RecordingHost::image_record_address() const {
    return address_of(image_record_.data());
}

uint32_t RecordingHost::serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept {
    calls_.push_back({slot, std::string(service_name(slot)), {arguments.begin(), arguments.end()}});
    if (slot == ServiceSlot::install_elements) install_element(arguments[0]);
    return results_[size_t(slot_number(slot))];
}

void RecordingHost::install_element(uint32_t element) {
    namespace el = layout::element;
    constexpr uint32_t kTouched = layout::static_image::image_record + 4;
    if (element == 0) {
        problems_.push_back("install_elements received a null element");
        return;
    }
    if (module_ && !module_->contains(element, kTouched)) {
        problems_.push_back("install_elements received " + hex(element) +
                            ", which is not an element of " + module_->file());
        return;
    }
    auto* words = pointer_to<uint32_t>(element);
    image_record_[1] = image_record_[2] = 0;
    if (module_) {
        auto bitmap = read_bitmap_resource(*module_, words[el::resource_id / 4]);
        if (bitmap) {
            image_record_[1] = bitmap->width();
            image_record_[2] = bitmap->height();
        } else {
            problems_.push_back("install_elements: " + bitmap.error().text());
        }
    }
    words[layout::static_image::image_record / 4] = image_record_address();
}

}  // namespace host
