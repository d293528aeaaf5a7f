/*
 * Detects changes to a set of files by polling, and reports them once the files have stopped
 * changing. Each file's last seen stamp is compared with a fresh one at every settled_change call,
 * and last_change_ holds the time of the latest difference, shared by all the files. watch
 * replaces the set, while accept takes one file's present state as already known.
 */
#include "file_watcher.h"

#include <algorithm>
#include <filesystem>

#include "core/utf8_path.h"

namespace panelhost::serve {

namespace fs = std::filesystem;

FileWatcher::Stamp FileWatcher::stamp(const std::string& file) {
    std::error_code error;
    const fs::path path = host::path_of(file);
    const fs::file_status status = fs::status(path, error);
    // A file that cannot be examined gets the same stamp as a missing one, so deletion and
    // reappearance both count as changes.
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
    std::vector<Watched> next;
    auto seen_before = [this](const std::string& file) {
        return std::find_if(files_.begin(), files_.end(),
                            [&](const Watched& watched) { return watched.file == file; });
    };
    for (std::string& file : files) {
        auto before = seen_before(file);
        // A file already watched keeps its old stamp, so a change made since the last poll is
        // still noticed; a fresh stamp would hide it.
        const Stamp seen = before != files_.end() ? before->seen : stamp(file);
        next.push_back({std::move(file), seen});
    }
    for (const Watched& watched : files_) {
        const bool asked = std::any_of(next.begin(), next.end(),
                                       [&](const Watched& w) { return w.file == watched.file; });
        // A missing file stays watched though no longer asked for, so that its return is seen; one
        // that exists is dropped.
        if (!asked && !stamp(watched.file).exists) next.push_back({watched.file, Stamp{}});
    }
    files_ = std::move(next);
    last_change_.reset();
}

bool FileWatcher::settled_change(Clock::time_point now) {
    bool changed = false;
    for (Watched& watched : files_) {
        const Stamp current = stamp(watched.file);
        if (current != watched.seen) {
            watched.seen = current;
            watched.changed = true;
            changed = true;
        }
    }
    if (changed) {
        last_change_ = now;
        return false;
    }
    // Each new difference restarts the wait. With a quiet_ of 300 ms, changes seen at 1000 and
    // 1200 ms are reported by the first poll from 1500 ms on, and only once.
    if (!last_change_ || now - *last_change_ < quiet_) return false;
    last_change_.reset();
    for (Watched& watched : files_) watched.changed = false;
    return true;
}

void FileWatcher::accept(const std::string& file) {
    for (Watched& watched : files_) {
        if (watched.file != file) continue;
        // Stamped now, so the next poll finds no difference. The wait is called off only if no
        // other file has a change pending.
        watched.seen = stamp(file);
        watched.changed = false;
    }
    if (std::none_of(files_.begin(), files_.end(), [](const Watched& w) { return w.changed; }))
        last_change_.reset();
}

}  // namespace panelhost::serve
