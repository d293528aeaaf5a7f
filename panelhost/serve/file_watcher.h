// Notices that files changed by polling their modification times and
// sizes: portable, needs no kernel notification service, and a panel has
// few files. A file that is missing counts as a state of its own, so that
// one appearing is a change too.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace panelhost::serve {

class FileWatcher {
  public:
    // Starts watching these files as they stand now.
    void watch(std::vector<std::string> files);
    // True when any watched file changed since the last call (or watch).
    bool changed();

  private:
    struct Stamp {
        bool exists = false;
        int64_t mtime_ns = 0;
        int64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stamp(const std::string& file);

    std::vector<std::pair<std::string, Stamp>> files_;
};

}  // namespace panelhost::serve
