// The host a loaded module is served by: a service handler that keeps the
// calls module code makes, a run of identical calls in a row as one entry
// with a count (a click that steps a value two billion times costs one
// entry), does what install_elements must do before it returns, and ends a
// phase (a set-up, a click) that makes more calls than its budget allows,
// since the simulator would take seconds over it.
//
// Each recorder has a service table of its own. Whoever owns a module
// writes its recorder's table into the module's ImportTable once; code
// that needs other services enters a ServiceScope (service_scope.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "image/pe_image.h"
#include "runtime/element_images.h"
#include "runtime/service_handler.h"
#include "runtime/service_table.h"

namespace host {

struct HostCall {
    ServiceSlot slot{};
    std::vector<uint32_t> arguments;  // the words module code passed, first to last
    uint64_t times = 1;               // identical calls in a row

    bool same_call(const HostCall& other) const {
        return slot == other.slot && arguments == other.arguments;
    }
    bool operator==(const HostCall&) const = default;
};

// Calls per phase after which the phase is ended. At the rate the
// simulator handles events, this many already take a noticeable time.
inline constexpr uint64_t kDefaultCallBudget = 100000;

class CallRecorder : public ServiceHandler {
  public:
    // How the budget's message names the one call repeated past it.
    using CallNamer = std::function<std::string(const HostCall&)>;

    // `module` gives install_elements its bitmaps (null: sizes of 0 x 0);
    // it must outlive the recorder. Fails only when the system refuses
    // memory for the service table.
    static Result<std::unique_ptr<CallRecorder>> create(const LoadedModule* module,
                                                        uint64_t budget = kDefaultCallBudget,
                                                        CallNamer namer = {});

    uint32_t table_address() const { return table_->address(); }

    // Starts a phase: the calls so far are dropped and the budget renewed;
    // `phase` names it in the budget's message ("click").
    void start(std::string_view phase);
    // The calls of the phase so far, and empties them.
    std::vector<HostCall> take();
    const std::vector<HostCall>& calls() const { return calls_; }
    // Set when the budget ended the phase; empty again at start().
    const std::optional<std::string>& over_budget() const { return over_budget_; }

    uint32_t serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept override;

  private:
    CallRecorder(const LoadedModule* module, uint64_t budget, CallNamer namer)
        : module_(module), budget_(budget), namer_(std::move(namer)) {}
    void refuse_more();

    const LoadedModule* module_;
    uint64_t budget_;
    CallNamer namer_;
    std::optional<ServiceTable> table_;
    ElementImages images_;
    std::string phase_ = "call";
    std::vector<HostCall> calls_;
    uint64_t count_ = 0;                      // calls in this phase
    std::optional<std::string> over_budget_;  // kept here: abort_module_call runs no destructor
};

}  // namespace host
