#include "runtime/entry_call.h"

namespace host {

Result<uint32_t> call_entry(const LoadedModule& module, uint32_t reason, StackSkew skew) {
    if (module.entry_point() == 0)
        return Error::in(module.file(), "the library has no entry point");
    const uint32_t arguments[] = {module.base(), reason, 0};
    auto result = call_word(module.entry_point(), arguments, skew);
    if (!result) return result.error().within(module.file(), "entry point");
    return result;
}

}  // namespace host
