#include "file_watcher.h"
#include "core/utf8_path.h"

#include <algorithm>
#include <filesystem>

namespace panelhost::serve {

namespace fs = std::filesystem;

FileWatcher::Stamp FileWatcher::stamp(const std::string& file) {
    std::error_code error;
    const fs::path path = host::path_of(file);
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return {};
    Stamp seen{true, 0, 0};
    const auto mtime = fs::last_write_time(path, error);
    if (!error) seen.mtime = int64_t(mtime.time_since_epoch().count());
    if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(path, error);
        if (!error) seen.size = int64_t(size);
    }
    return seen;
}

void FileWatcher::watch(std::vector<std::string> files) {
    std::vector<std::pair<std::string, Stamp>> next;
    auto seen_before = [this](const std::string& file) {
        return std::find_if(files_.begin(), files_.end(),
                            [&](const auto& watched) { return watched.first == file; });
    };
    for (std::string& file : files) {
        auto before = seen_before(file);
        const Stamp seen = before != files_.end() ? before->second : stamp(file);
        next.emplace_back(std::move(file), seen);
    }
    for (auto& [file, seen] : files_) {
        const bool asked = std::any_of(next.begin(), next.end(),
                                       [&](const auto& watched) { return watched.first == file; });
        if (!asked && !stamp(file).exists) next.emplace_back(file, Stamp{});
    }
    files_ = std::move(next);
    last_change_.reset();
}

bool FileWatcher::settled_change(Clock::time_point now) {
    bool changed = false;
    for (auto& [file, seen] : files_) {
        const Stamp current = stamp(file);
        if (current != seen) {
            seen = current;
            changed = true;
        }
    }
    if (changed) {
        last_change_ = now;
        return false;
    }
    if (!last_change_ || now - *last_change_ < quiet_) return false;
    last_change_.reset();
    return true;
}

}  // namespace panelhost::serve
