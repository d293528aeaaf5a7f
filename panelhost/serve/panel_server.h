// The web server of panelhost serve: the page's own assets, the files of
// the panel folder, and the JSON API through which the page shows and uses
// the live panel. Module code is not re-entrant, so everything that touches
// the panel runs on one panel thread, one request at a time; the HTTP
// server's own threads go on answering the rest meanwhile. A watcher on the
// panel thread reloads the panel when its files change. The panel is read
// on that thread too, while the server answers: until it is ready, what
// asks about the panel is told at once that it is loading. Only loopback
// unless told otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/result.h"
#include "file_watcher.h"
#include "http_message.h"
#include "http_server.h"
#include "served_panel.h"

namespace panelhost::serve {

struct ServeOptions {
    ServeSource source;
    std::string folder;  // the panel folder, whose files the page may read
    std::string bind = "127.0.0.1";
    int port = 8390;         // 0: any free port
    std::string web_folder;  // the page's HTML, CSS and JavaScript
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
    using PanelWork = HttpResponse (*)(ServedPanel&, std::string_view);

    explicit PanelServer(ServeOptions options);
    void routes();
    // A handler that reads the panel once it has been read; until then it
    // answers that the panel is loading.
    Handler once_loaded(Handler handler);
    // A handler that runs a change of the panel on the panel thread, or
    // answers at once that the panel is loading.
    Handler on_panel_thread(PanelWork work);
    void first_load();
    void watch();
    void reload();

    ServeOptions options_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<ServedPanel> panel_;
    FileWatcher watcher_;  // the panel thread's alone
    std::mutex failure_mutex_;
    std::optional<host::Error> load_failure_;  // the panel could not be read

    // Last, so that it stops, and lets go of the answers it still owes,
    // before the rest goes.
    std::unique_ptr<PanelThread> thread_;
};

}  // namespace panelhost::serve
