#include "file_watcher.h"

#include <sys/stat.h>

namespace panelhost::serve {

FileWatcher::Stamp FileWatcher::stamp(const std::string& file) {
    struct stat s {};
    if (::stat(file.c_str(), &s) != 0) return {};
    return {true, int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec, int64_t(s.st_size)};
}

void FileWatcher::watch(std::vector<std::string> files) {
    files_.clear();
    for (std::string& f : files) {
        Stamp now = stamp(f);
        files_.emplace_back(std::move(f), now);
    }
}

bool FileWatcher::changed() {
    bool any = false;
    for (auto& [file, seen] : files_) {
        const Stamp now = stamp(file);
        if (now != seen) {
            seen = now;
            any = true;
        }
    }
    return any;
}

}  // namespace panelhost::serve
