#include "records/module_resources.h"

#include <string>

namespace host {

Result<DibBitmap> read_bitmap_resource(const LoadedModule& module, uint32_t id) {
    auto bytes = module.find_resource(kResourceBitmap, id);
    if (!bytes) return bytes.error();
    // An error's file is the module's. Which bitmap it was the caller knows
    // and says in its own words (a checker names it beside the error).
    return DibBitmap::parse(*bytes, module.file());
}

Result<VersionInfo> read_version_info(const LoadedModule& module) {
    auto bytes = module.find_resource(kResourceVersion, 1);
    if (!bytes) return bytes.error();
    // Its messages name the version resource already.
    return read_version_info(*bytes, module.file());
}

}  // namespace host
