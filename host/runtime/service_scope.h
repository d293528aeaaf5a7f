// A module is served by one service table at a time: the one its owner
// wrote into its ImportTable when it loaded it. Code that runs the module
// with services of its own (an experiment, a check) enters a scope that
// puts its table in and the previous one back when the scope ends, so that
// no layer changes another's services behind its back.
//
//     auto scope = ServiceScope::enter(module, recorder->table_address());
//     if (!scope) return scope.error();
//     ... run module code ...
//     // the owner's table is back when `scope` goes
#pragma once

#include <cstdint>

#include "core/result.h"
#include "image/pe_image.h"

namespace host {

class ServiceScope {
  public:
    static Result<ServiceScope> enter(const LoadedModule& module, uint32_t table_address);
    ServiceScope(ServiceScope&& other) noexcept;
    ServiceScope& operator=(ServiceScope&&) = delete;
    ~ServiceScope();

    // The table the module had before.
    uint32_t previous() const { return previous_; }

  private:
    ServiceScope(const LoadedModule& module, uint32_t previous)
        : module_(&module), previous_(previous) {}

    const LoadedModule* module_;  // null once moved from
    uint32_t previous_;
};

}  // namespace host
