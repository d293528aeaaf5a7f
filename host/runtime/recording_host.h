// A host for tests: its service table records every call that module code
// makes (slot, service name, argument words), one entry per call, and
// returns whatever result the test chose for that slot. Its
// install_elements also does what a real host must do before it returns
// (element_images.h). The host panelhost serves modules with is
// CallRecorder (call_recorder.h).
//
// Any number of recording hosts may exist at once; each has its own table
// of its own functions, so a test that swaps tables sees which one module
// code called through.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "runtime/element_images.h"
#include "runtime/service_handler.h"
#include "runtime/service_table.h"

namespace host {

struct ServiceCall {
    ServiceSlot slot{};
    std::string service;
    std::vector<uint32_t> arguments;
    bool operator==(const ServiceCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ServiceCall& call);

class RecordingHost : public ServiceHandler {
  public:
    // install_elements looks bitmaps up in `module`; without one it reports
    // a size of 0 x 0. The module must outlive the host.
    explicit RecordingHost(const LoadedModule* module = nullptr);
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    const ServiceTable& table() const { return table_; }
    uint32_t table_address() const { return table_.address(); }
    // Writes this table into the module's ImportTable; returns the previous table.
    Result<uint32_t> install(const LoadedModule& module) const {
        return install_service_table(module, table_address());
    }

    const std::vector<ServiceCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    // What the service in that slot returns from now on (0 until set).
    void set_result(ServiceSlot slot, uint32_t result) {
        results_.at(size_t(slot_number(slot))) = result;
    }

    // The host's record of the bitmap installed last (A); install_elements
    // writes A into the element's image_record, and A + 4 holds width and
    // height. 0 before any install.
    uint32_t image_record_address() const;
    // Anything wrong that a service noticed (a null or foreign element, a
    // missing bitmap); empty when module code behaved.
    const std::vector<std::string>& problems() const { return problems_; }

    uint32_t serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept override;

  private:
    const LoadedModule* module_;
    ServiceTable table_;
    std::vector<ServiceCall> calls_;
    std::array<uint32_t, kServiceSlotCount> results_{};
    std::vector<std::string> problems_;
    ElementImages images_;
};

}  // namespace host
