#include "panel_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cfenv>
#include <chrono>
#include <stdexcept>

#include "api_routes.h"
#include "config/panel_text.h"
#include "contained_path.h"
#include "edit_routes.h"
#include "page_files.h"
#include "panel/config_file.h"
#include "panel_files.h"

namespace panelhost::serve {
namespace {

namespace asio = boost::asio;

// How often the panel's files are looked at, and how long they must have
// stayed as they are before the panel is read anew: a file written in steps
// is read once, when done.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);
constexpr auto kQuietBeforeReload = std::chrono::milliseconds(600);

std::string query_value(const HttpRequest& request, const std::string& name) {
    auto it = request.query.find(name);
    return it == request.query.end() ? std::string() : it->second;
}

}  // namespace

// The one thread on which the panel is read, changed and watched. It
// computes with the floating-point settings of the thread that made it (the
// program's own), as the panel command does: a thread that the system
// starts may have others (on Windows, the x87 unit rounds to double
// precision there, where a program's main thread keeps extended precision),
// and the served report must agree with the printed one.
struct PanelServer::PanelThread {
    PanelThread() {
        std::fenv_t environment;
        std::fegetenv(&environment);
        asio::post(pool, [environment] { std::fesetenv(&environment); });
    }
    asio::thread_pool pool{1};
    asio::steady_timer watch_timer{pool};
    // Where the page's edits are written, one at a time, so that a write
    // never waits for the panel to be read anew after the one before.
    asio::thread_pool edits{1};
};

PanelServer::PanelServer(ServeOptions options)
    : options_(std::move(options)),
      watcher_(kQuietBeforeReload),
      thread_(std::make_unique<PanelThread>()) {}

PanelServer::~PanelServer() {
    stop();
    thread_->edits.stop();
    thread_->edits.join();
    thread_->pool.stop();
    thread_->pool.join();
}

host::Result<std::unique_ptr<PanelServer>> PanelServer::create(ServeOptions options) {
    std::unique_ptr<PanelServer> server(new PanelServer(std::move(options)));
    // The port first: a port in use is told at once, before the panel is read.
    auto http = HttpServer::create({server->options_.bind, server->options_.port, {}});
    if (!http) return http.error();
    server->http_ = std::move(*http);
    server->panel_ = std::make_unique<ServedPanel>(server->options_.source);
    // The only file the page writes: the served panel.cfg, named here. One
    // that cannot be found is none to write; reading the panel says why.
    auto config = host::panel::config_file_of(server->options_.source.scene.path);
    std::optional<std::string> read_only;
    if (server->options_.read_only)
        read_only = "served with --read-only: the page changes no file";
    else if (!config)
        read_only = config.error().text();
    PanelServer* self = server.get();
    server->editor_ = std::make_unique<PanelEditor>(
        config ? *config : std::string(), read_only, [self](const std::string& bytes) {
            asio::post(self->thread_->pool, [self, bytes] { self->reread_after_edit(bytes); });
        });
    server->routes();
    return server;
}

host::Status PanelServer::run() {
    asio::post(thread_->pool, [this] { first_load(); });
    http_->run();
    std::lock_guard lock(failure_mutex_);
    if (load_failure_) return *load_failure_;
    return {};
}

void PanelServer::first_load() {
    if (host::Status loaded = panel_->load(); !loaded) {
        std::lock_guard lock(failure_mutex_);
        load_failure_ = loaded.error();
        return stop();
    }
    watcher_.watch(panel_->published()->inputs);
    watch();
}

void PanelServer::stop() {
    if (http_) http_->stop();
}

void PanelServer::watch() {
    thread_->watch_timer.expires_after(kWatchInterval);
    thread_->watch_timer.async_wait([this](const boost::system::error_code& error) {
        if (error) return;
        if (watcher_.settled_change(std::chrono::steady_clock::now())) {
            editor_->changed_on_disk();
            reload();
        }
        watch();
    });
}

void PanelServer::reload() {
    panel_->reload();
    watcher_.watch(panel_->published()->inputs);
}

void PanelServer::reread_after_edit(const std::string& bytes) {
    // Unless someone else has written the file since, its change is the
    // page's own, and the panel is read anew for it here, not by the
    // watcher later.
    if (auto now = host::panel::read_panel_bytes(editor_->config(), editor_->config());
        now && *now == bytes)
        watcher_.accept(editor_->config());
    if (reread_queued_ || !panel_->published()) return;
    reread_queued_ = true;
    asio::post(thread_->pool, [this] {
        reread_queued_ = false;
        reload();
    });
}

Handler PanelServer::once_loaded(Handler handler) {
    return [this, handler = std::move(handler)](const HttpRequest& request, Respond respond) {
        if (!panel_->published()) return respond(answer_loading(*panel_));
        handler(request, std::move(respond));
    };
}

Handler PanelServer::on_edit_thread(EditWork work) {
    return [this, work](const HttpRequest& request, Respond respond) {
        asio::post(thread_->edits, [work, body = request.body, respond] {
            try {
                respond(work(body));
            } catch (const std::exception& e) {
                respond(
                    json_error(500, std::string("the server failed on this request: ") + e.what()));
            }
        });
    };
}

Handler PanelServer::on_panel_thread(PanelWork work) {
    return [this, work](const HttpRequest& request, Respond respond) {
        if (panel_->loading()) return respond(answer_loading(*panel_));
        asio::post(thread_->pool, [this, work, body = request.body, respond] {
            try {
                respond(work(*panel_, body));
            } catch (const std::exception& e) {
                respond(
                    json_error(500, std::string("the server failed on this request: ") + e.what()));
            }
        });
    };
}

void PanelServer::routes() {
    HttpServer& http = *http_;
    const std::string web = options_.web_folder;
    // The page and its own files, by plain name only, the panel folder's
    // files, and whatever the panel last published, answered on the
    // server's threads.
    http.route("GET", "/", [web](const HttpRequest&, Respond respond) {
        respond(page_asset(web, "index.html"));
    });
    http.route("GET", "/web/*", [web](const HttpRequest& request, Respond respond) {
        respond(page_asset(web, request.tail));
    });
    http.route("GET", "/panel/*", [this](const HttpRequest& request, Respond respond) {
        const ContainedPath p = contained_path(options_.folder, request.target, request.tail);
        respond(p.status != 200 ? json_error(p.status, p.message) : panel_file(p.file));
    });
    http.route("GET", "/api/panel", once_loaded([this](const HttpRequest&, Respond respond) {
                   respond(answer_panel(*panel_));
               }));
    http.route("GET", "/api/state",
               once_loaded([this](const HttpRequest& request, Respond respond) {
                   respond(answer_state(*panel_, query_value(request, "after")));
               }));
    http.route("GET", "/api/gauge/*",
               once_loaded([this](const HttpRequest& request, Respond respond) {
                   respond(answer_gauge_picture(*panel_, request.tail));
               }));
    http.route("GET", "/api/window/*",
               once_loaded([this](const HttpRequest& request, Respond respond) {
                   respond(answer_window_picture(*panel_, request.tail));
               }));
    // What runs module code, on the panel thread.
    http.route("POST", "/api/click", on_panel_thread(answer_click));
    http.route("POST", "/api/needle", on_panel_thread(answer_needle));
    http.route("POST", "/api/window", on_panel_thread(answer_window));
    http.route("POST", "/api/windows/reset", on_panel_thread(answer_reset_windows));
    http.route("POST", "/api/parameters",
               on_panel_thread([this](ServedPanel& panel, std::string_view body) {
                   return answer_parameters(panel, parameters_, body);
               }));
    // The page's edits of panel.cfg, and what it has written.
    PanelEditor& editor = *editor_;
    http.route("POST", "/api/edit", on_edit_thread([&editor](std::string_view body) {
                   return answer_edit(editor, body);
               }));
    http.route("POST", "/api/undo",
               on_edit_thread([&editor](std::string_view) { return answer_undo(editor); }));
    http.route("POST", "/api/redo",
               on_edit_thread([&editor](std::string_view) { return answer_redo(editor); }));
    http.route("GET", "/api/edits",
               [&editor](const HttpRequest&, Respond respond) { respond(answer_edits(editor)); });
}

}  // namespace panelhost::serve
