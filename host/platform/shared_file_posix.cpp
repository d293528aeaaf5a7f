/*
 * Opens the file, then asks the open descriptor for the size, not the path, so both belong to the
 * same file even if the name is replaced in between.
 */
#include "platform/shared_file.h"

#include <sys/stat.h>

#include "platform/system_error.h"

namespace host {

Result<SharedFile> open_shared_for_reading(const std::string& path) {
    SharedFile opened;
    opened.file.reset(std::fopen(path.c_str(), "rbe"));
    if (!opened.file) return Error::plain(last_system_error());
    struct stat status {};
    if (fstat(fileno(opened.file.get()), &status) != 0) return Error::plain(last_system_error());
    opened.size = uint64_t(status.st_size);
    return opened;
}

}  // namespace host
