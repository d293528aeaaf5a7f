// The web server of panelhost serve: the page's own assets, the files of
// the panel folder, and the JSON API through which the page shows and uses
// the live panel (served_panel.h, answered by api_routes.h); a watcher
// reloads the panel when its files change. Only loopback unless told
// otherwise.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/result.h"
#include "file_watcher.h"
#include "served_panel.h"

namespace httplib {
class Server;
}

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
    // Loads the panel and binds the port; fails with the file and the reason.
    static host::Result<std::unique_ptr<PanelServer>> create(ServeOptions options);
    ~PanelServer();

    int port() const { return port_; }
    std::string address() const;
    // Answers requests until stop() (from another thread or a signal).
    void run();
    void stop();

  private:
    explicit PanelServer(ServeOptions options);
    void routes();
    void watch_loop();
    void reload();

    ServeOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;

    std::unique_ptr<ServedPanel> panel_;
    FileWatcher watcher_;  // the watch thread's alone

    std::atomic<bool> stopping_{false};
    std::thread watch_thread_;
};

}  // namespace panelhost::serve
