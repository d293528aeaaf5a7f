// The host that the explain layer runs gauges with: a service handler that
// keeps the calls module code makes, a run of identical calls as one entry,
// and ends a phase (a set-up, a click) that makes more calls than the
// budget allows, since the simulator would take seconds over it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "explain/host_call.h"
#include "runtime/service_handler.h"
#include "runtime/service_table.h"

namespace host::explain {

// Calls per phase after which the phase is ended. At the rate the
// simulator handles events, this many already take a noticeable time.
inline constexpr uint64_t kDefaultCallBudget = 100000;

class CallRecorder : public ServiceHandler {
  public:
    // Fails only when the system refuses memory for the service table.
    static Result<std::unique_ptr<CallRecorder>> create(uint64_t budget = kDefaultCallBudget);

    uint32_t table_address() const { return table_->address(); }

    // Starts a phase; `phase` names it in the budget's message ("click").
    void start(std::string_view phase);
    // The calls of the phase so far, and empties them.
    std::vector<HostCall> take();

    uint32_t serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept override;

  private:
    explicit CallRecorder(uint64_t budget) : budget_(budget) {}
    void refuse_more();

    uint64_t budget_;
    std::optional<ServiceTable> table_;
    std::string phase_ = "call";
    std::vector<HostCall> calls_;
    uint64_t count_ = 0;  // calls in this phase
    std::string reason_;  // kept here: abort_module_call leaves no destructor to run
};

}  // namespace host::explain
