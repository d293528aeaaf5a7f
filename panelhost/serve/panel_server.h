// The web server of panelhost serve: the page's own assets, the files of
// the panel folder, and the JSON API through which the page shows and uses
// the live panel. Module code is not re-entrant, so everything that touches
// the panel runs on one panel thread, one request at a time; the HTTP
// server's own threads go on answering the rest meanwhile. A watcher on the
// panel thread reloads the panel when its files change. The panel is read
// on that thread too, while the server answers: until it is ready, what
// asks about the panel is told at once that it is loading. The page's
// edits of panel.cfg are file work, written on an edit thread of their own
// (panel_editor.h); the panel thread then reads the panel anew, without
// the watcher taking the page's own write for a change of the designer's.
// Only loopback unless told otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/result.h"
#include "file_watcher.h"
#include "http_message.h"
#include "http_server.h"
#include "panel_editor.h"
#include "parameter_reading.h"
#include "served_panel.h"

namespace panelhost::serve {

struct ServeOptions {
    ServeSource source;
    std::string folder;  // the panel folder, whose files the page may read
    std::string bind = "127.0.0.1";
    int port = 8390;         // 0: any free port
    std::string web_folder;  // the page's HTML, CSS and JavaScript
    bool read_only = false;  // the page changes no file: no edit mode
};

class PanelServer {
  public:
    // Binds the port; fails with the address and the reason. The panel is
    // not read yet.
    static host::Result<std::unique_ptr<PanelServer>> create(ServeOptions options);
    ~PanelServer();

    int port() const { return http_->port(); }
    std::string address() const { return http_->address(); }
    bool loopback_only() const { return http_->loopback_only(); }
    // Reads the panel and answers requests, from the start, until stop()
    // (from any thread) or an interrupt; fails, and stops, when the panel
    // cannot be read at all.
    host::Status run();
    void stop();

  private:
    struct PanelThread;
    using PanelWork = std::function<HttpResponse(ServedPanel&, std::string_view)>;
    using EditWork = std::function<HttpResponse(std::string_view)>;

    explicit PanelServer(ServeOptions options);
    void routes();
    // A handler that reads the panel once it has been read; until then it
    // answers that the panel is loading.
    Handler once_loaded(Handler handler);
    // A handler that runs a change of the panel on the panel thread, or
    // answers at once that the panel is loading.
    Handler on_panel_thread(PanelWork work);
    // A handler that runs a write of panel.cfg on the edit thread.
    Handler on_edit_thread(EditWork work);
    void first_load();
    void watch();
    void reload();
    // On the panel thread: the page's edit wrote these bytes; the panel is
    // read anew once for any number of writes queued meanwhile.
    void reread_after_edit(const std::string& bytes);

    ServeOptions options_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<ServedPanel> panel_;
    FileWatcher watcher_;  // the panel thread's alone
    std::unique_ptr<PanelEditor> editor_;
    ParameterReader parameters_;  // the panel thread's alone
    bool reread_queued_ = false;  // the panel thread's alone
    std::mutex failure_mutex_;
    std::optional<host::Error> load_failure_;  // the panel could not be read

    // Last, so that it stops, and lets go of the answers it still owes,
    // before the rest goes.
    std::unique_ptr<PanelThread> thread_;
};

}  // namespace panelhost::serve
