#include "runtime/service_scope.h"

#include "runtime/service_table.h"

namespace host {

Result<ServiceScope> ServiceScope::enter(const LoadedModule& module, uint32_t table_address) {
    auto previous = install_service_table(module, table_address);
    if (!previous) return previous.error();
    return ServiceScope(module, *previous);
}

ServiceScope::ServiceScope(ServiceScope&& other) noexcept
    : module_(other.module_), previous_(other.previous_) {
    other.module_ = nullptr;
}

ServiceScope::~ServiceScope() {
    // The table word was writable when the scope began; the image does
    // not move while it is loaded.
    if (module_) (void)install_service_table(*module_, previous_);
}

}  // namespace host
