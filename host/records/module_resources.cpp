#include "records/module_resources.h"

#include <string>

namespace host {

Result<DibBitmap> read_bitmap_resource(const LoadedModule& module, uint32_t id) {
    auto bytes = module.find_resource(kResourceBitmap, id);
    if (!bytes) return bytes.error();
    return DibBitmap::parse(*bytes, module.file() + " bitmap " + std::to_string(id));
}

Result<VersionInfo> read_version_info(const LoadedModule& module) {
    auto bytes = module.find_resource(kResourceVersion, 1);
    if (!bytes) return bytes.error();
    return read_version_info(*bytes, module.file() + " version resource");
}

}  // namespace host
