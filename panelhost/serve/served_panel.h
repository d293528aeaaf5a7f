// The panel that panelhost serve shows: a PanelRun (the session and its
// report) and, for the page to read, what was last published of it: the
// panel document, the state, the pictures. Work on the session (a click, a
// needle, a reload) runs one at a time; reads take the last published
// documents and never wait for module code. It starts unread, so that a
// server can answer while a panel whose gauges are slow to set up loads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"
#include "panel/panel_run.h"

namespace panelhost::serve {

struct ServeSource {
    host::panel::SceneSource scene;
    host::panel::RunOptions options;
};

// What the page reads, made after every change.
struct Published {
    uint64_t generation = 0;                 // changes whenever the panel is read anew
    std::optional<std::string> load_error;   // the last reload failed: why
    nlohmann::json report;                   // as `panelhost panel --json`
    nlohmann::json state;                    // windows open, gauges' state and needles
    nlohmann::json editing;                  // lines as written, window units (editing_json.h)
    nlohmann::json overlay;                  // each window's labels at its size on the screen
    std::vector<std::string> gauge_states;   // what the overlay was laid out for
    std::vector<nlohmann::json> log;         // the session's log entries, oldest first
    std::vector<uint64_t> log_sequences;     // theirs
    std::vector<std::string> window_pictures;  // PNG, by report window; empty: none
    std::vector<std::string> gauge_pictures;   // PNG, by gauge id
    std::vector<uint64_t> gauge_versions;
    std::vector<std::string> inputs;         // the files whose change changes the panel
};

class ServedPanel {
  public:
    // Nothing read yet: published() is null until load().
    explicit ServedPanel(ServeSource source) : source_(std::move(source)) {}

    // Reads the panel the first time; fails when it cannot be read at all.
    host::Status load();
    // From any thread: the panel is being read, the first time or anew.
    bool loading() const { return loading_; }

    std::shared_ptr<const Published> published() const;

    // Reads the panel anew, keeping what the designer set (open windows,
    // needle values, the log); a panel that cannot be read keeps the last
    // good one, with the error published.
    void reload();

    struct Clicked {
        std::vector<nlohmann::json> logged;
    };
    host::Result<Clicked> click(size_t gauge, double fx, double fy);
    host::Result<nlohmann::json> set_needle(size_t gauge, size_t needle, double value);
    // At the reading on its dial, found by running the needle's code.
    host::Result<nlohmann::json> set_needle_reading(size_t gauge, size_t needle, double reading);
    host::Status show_window(size_t window, bool open);
    // The windows as the flight starts.
    void reset_windows();

    // Runs `work(session, generation)` on the session as it stands, one
    // change at a time with the others, and publishes nothing: what reads
    // the panel by running its code without changing what the page shows.
    // Only once the panel has been read.
    template <class Work>
    auto with_session(Work work) {
        std::lock_guard lock(work_);
        return work(std::as_const(*run_.session), generation_);
    }

  private:
    // Call with work_ held.
    void publish();

    const ServeSource source_;
    std::mutex work_;  // one change at a time; module code is not re-entrant
    host::panel::PanelRun run_;
    uint64_t generation_ = 1;
    std::optional<std::string> load_error_;
    std::atomic<bool> loading_{true};

    mutable std::mutex published_mutex_;
    std::shared_ptr<const Published> published_;
};

}  // namespace panelhost::serve
