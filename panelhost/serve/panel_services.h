// The host services a live panel offers its modules. Module code calls them
// on its own stack, so they only note what was asked (window commands and
// events, the mouse rectangles a classic gauge installs) and do the simple
// work a host must finish before it returns: filling an element's image
// record with its bitmap's size. The panel applies the notes once the call
// into module code is over.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "image/pe_image.h"
#include "runtime/service_handler.h"

namespace panelhost::serve {

struct ServiceNote {
    host::ServiceSlot slot{};
    std::vector<uint32_t> arguments;
    uint64_t times = 1;  // identical calls in a row
};

// Calls one set-up or click may make. A button can be told to step a value
// two billion times; the simulator would take minutes over it, and a
// request must not.
inline constexpr uint64_t kCallBudget = 100000;

class PanelServices : public host::ServiceHandler {
  public:
    // The module must outlive the services.
    explicit PanelServices(const host::LoadedModule& module) : module_(module) {}
    PanelServices(const PanelServices&) = delete;
    PanelServices& operator=(const PanelServices&) = delete;

    uint32_t serve(host::ServiceSlot slot, std::span<const uint32_t> arguments) noexcept override;

    // The notes since the last take, in the order module code made the
    // calls; a run of identical calls is one note. Taking starts a new
    // budget.
    std::vector<ServiceNote> take_notes();
    // Calls beyond the budget since the last take: not noted, and the call
    // into module code is ended there (so this is at most 1 then).
    uint64_t over_budget() const { return over_budget_; }

  private:
    void install_element(uint32_t element) noexcept;

    const host::LoadedModule& module_;
    std::vector<ServiceNote> notes_;
    // Kept here: ending a call leaves no destructor of the serving frame to run.
    const std::string budget_reason_ =
        "more than " + std::to_string(kCallBudget) + " calls to the host at once";
    uint64_t calls_ = 0;
    uint64_t over_budget_ = 0;
    // One host image record per installed element; word 1 and 2 hold the
    // bitmap's width and height. A deque keeps their addresses fixed.
    std::deque<std::array<int32_t, 4>> image_records_;
};

}  // namespace panelhost::serve
