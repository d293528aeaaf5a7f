// A file opened for reading that other programs may go on writing,
// replacing or deleting while it is open: a server streaming a file to a
// slow client must never keep the designer's editor or build from saving
// it. Files opened on POSIX always are; on Windows only when opened
// sharing reading, writing and deleting, which this does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/result.h"

namespace host {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct SharedFile {
    std::unique_ptr<std::FILE, FileCloser> file;  // binary, read from the start
    uint64_t size = 0;                            // as it was when opened
};

// `path` is UTF-8. Fails with the system's reason.
Result<SharedFile> open_shared_for_reading(const std::string& path);

}  // namespace host
