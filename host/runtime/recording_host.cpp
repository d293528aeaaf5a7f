#include "runtime/recording_host.h"

#include <stdexcept>
#include <utility>

#include "core/hex.h"
#include "formats/dib_bitmap.h"
#include "records/module_resources.h"
#include "records/record_layout.h"

namespace host {
namespace {

// Module code calls the services through bare function pointers, which
// carry no state, so each service function finds its host through this
// table, by the index baked into the function. The host is single-threaded:
// module code runs only inside the host's own calls.
RecordingHost* g_hosts[kMaxRecordingHosts] = {};

// Module code keeps the stack aligned to 4 bytes only, and code built for
// i386 Linux assumes 16; each service realigns the stack on entry.
#define HOST_SERVICE __attribute__((stdcall, force_align_arg_pointer))

template <int Host, int Slot>
uint32_t HOST_SERVICE service(uint32_t a) {
    return g_hosts[Host]->serve(Slot, {a});
}
template <int Host, int Slot>
uint32_t HOST_SERVICE service(uint32_t a, uint32_t b) {
    return g_hosts[Host]->serve(Slot, {a, b});
}
template <int Host, int Slot>
uint32_t HOST_SERVICE service(uint32_t a, uint32_t b, uint32_t c) {
    return g_hosts[Host]->serve(Slot, {a, b, c});
}

template <int Host, size_t Index>
uint32_t service_address() {
    constexpr ServiceInfo info = kHostServices[Index];
    using One = uint32_t HOST_SERVICE (*)(uint32_t);
    using Two = uint32_t HOST_SERVICE (*)(uint32_t, uint32_t);
    using Three = uint32_t HOST_SERVICE (*)(uint32_t, uint32_t, uint32_t);
    if constexpr (info.word_count == 1) {
        return uint32_t(reinterpret_cast<uintptr_t>(One(&service<Host, info.slot>)));
    } else if constexpr (info.word_count == 2) {
        return uint32_t(reinterpret_cast<uintptr_t>(Two(&service<Host, info.slot>)));
    } else {
        static_assert(info.word_count == 3);
        return uint32_t(reinterpret_cast<uintptr_t>(Three(&service<Host, info.slot>)));
    }
}

template <int Host, size_t... Index>
void fill_table(ServiceTable& table, std::index_sequence<Index...>) {
    (table.set(kHostServices[Index].slot, service_address<Host, Index>()), ...);
}

template <size_t... Host>
void fill_table_of(int host, ServiceTable& table, std::index_sequence<Host...>) {
    auto services = std::make_index_sequence<kHostServices.size()>();
    ((host == int(Host) ? fill_table<int(Host)>(table, services) : void()), ...);
}

int claim_index(RecordingHost* host) {
    for (int i = 0; i < kMaxRecordingHosts; ++i) {
        if (!g_hosts[i]) {
            g_hosts[i] = host;
            return i;
        }
    }
    throw std::logic_error("more than " + std::to_string(kMaxRecordingHosts) +
                           " recording hosts at once");
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
    out << call.service << " (slot " << call.slot << ")(";
    for (size_t i = 0; i < call.arguments.size(); ++i)
        out << (i ? ", " : "") << hex(call.arguments[i]);
    return out << ")";
}

RecordingHost::RecordingHost(const LoadedModule* module)
    : module_(module), index_(claim_index(this)) {
    fill_table_of(index_, table_, std::make_index_sequence<kMaxRecordingHosts>());
}

RecordingHost::~RecordingHost() {
    g_hosts[index_] = nullptr;
}

uint32_t RecordingHost::image_record_address() const {
    return uint32_t(reinterpret_cast<uintptr_t>(image_record_.data()));
}

uint32_t RecordingHost::serve(int slot, std::initializer_list<uint32_t> arguments) {
    calls_.push_back({slot, std::string(find_service(slot)->name), arguments});
    if (slot == 25) install_element(*arguments.begin());
    return results_[size_t(slot)];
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
    auto* words = reinterpret_cast<uint32_t*>(uintptr_t(element));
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
