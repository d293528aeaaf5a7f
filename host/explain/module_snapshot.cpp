/*
 * Copies a module's whole image at construction and writes it back to the same addresses on
 * restore, so the module must still be loaded at its base by then.
 */
#include "explain/module_snapshot.h"

#include <cstring>

#include "core/address.h"

namespace host::explain {

ModuleSnapshot::ModuleSnapshot(const LoadedModule& module)
    : base_(module.base()), bytes_(module.image_size()) {
    std::memcpy(bytes_.data(), pointer_to<const void>(base_), bytes_.size());
}

void ModuleSnapshot::restore() const {
    std::memcpy(pointer_to<void>(base_), bytes_.data(), bytes_.size());
}

}  // namespace host::explain
