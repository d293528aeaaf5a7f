// Notices that files changed by polling their modification times and
// sizes: portable, needs no kernel notification service, and a panel has
// few files. A file that is missing counts as a state of its own, so that
// one appearing is a change too, and one that disappears stays watched
// until it is back. Changes are reported once the files have settled, so
// that a file written in steps is seen once, whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace panelhost::serve {

class FileWatcher {
  public:
    using Clock = std::chrono::steady_clock;

    // `quiet`: how long no watched file may change before a change counts.
    explicit FileWatcher(std::chrono::milliseconds quiet) : quiet_(quiet) {}

    // Watches these files from now on. One watched already keeps the state
    // it was last seen in, so that a change made while the caller read it
    // is still reported; one no longer asked for but missing now is kept,
    // so that its return is.
    void watch(std::vector<std::string> files);
    // Looks at the files: true once some changed since the last true (or
    // watch) and none has changed for `quiet`.
    bool settled_change(Clock::time_point now);
    // The file as it is now counts as seen, its change as none: the server
    // wrote it itself (and reads the panel anew for it). Changes of other
    // files still count.
    void accept(const std::string& file);

  private:
    struct Stamp {
        bool exists = false;
        int64_t mtime = 0;
        int64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Watched {
        std::string file;
        Stamp seen;
        bool changed = false;  // since the last change reported
    };
    static Stamp stamp(const std::string& file);

    std::chrono::milliseconds quiet_;
    std::vector<Watched> files_;
    std::optional<Clock::time_point> last_change_;
};

}  // namespace panelhost::serve
