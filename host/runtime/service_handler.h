// What a host does when module code calls one of its services. A service
// table dispatches every call made through it to one handler: a recording
// host for tests, a panel runtime that applies the calls. Handlers run on
// module code's stack, between its frames, so they must not throw; a
// handler that will not let the call go on (a click that would send two
// billion events) ends it with abort_module_call (fault_guard.h).
#pragma once

#include <cstdint>
#include <span>

#include "runtime/service_slots.h"

namespace host {

class ServiceHandler {
  public:
    virtual ~ServiceHandler() = default;
    // The arguments are the words module code passed, first to last; the
    // result is what the service returns to it (module code ignores it).
    virtual uint32_t serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept = 0;
};

}  // namespace host
