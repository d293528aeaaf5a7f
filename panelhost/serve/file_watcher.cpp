#include "file_watcher.h"

#include <sys/stat.h>

#include <algorithm>

namespace panelhost::serve {

FileWatcher::Stamp FileWatcher::stamp(const std::string& file) {
    struct stat s {};
    if (::stat(file.c_str(), &s) != 0) return {};
    return {true, int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec, int64_t(s.st_size)};
}

void FileWatcher::watch(std::vector<std::string> files) {
    // A file watched already keeps the state it was last seen in, before
    // the panel was read anew: a change made while it was being read is
    // still a change.
    std::vector<std::pair<std::string, Stamp>> watched;
    for (std::string& f : files) {
        auto seen = std::find_if(files_.begin(), files_.end(),
                                 [&](const auto& entry) { return entry.first == f; });
        const Stamp was = seen != files_.end() ? seen->second : stamp(f);
        watched.emplace_back(std::move(f), was);
    }
    files_ = std::move(watched);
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
