#include "panel_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "contained_path.h"
#include "page_files.h"
#include "panel_json.h"

namespace panelhost::serve {
namespace {

namespace asio = boost::asio;
using nlohmann::json;

// How often the panel's files are looked at, and how long they must have
// stayed as they are before the panel is read anew: a file written in steps
// is read once, when done.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);
constexpr auto kQuietBeforeReload = std::chrono::milliseconds(600);

// What the client sent does not make a request of this route: a 400.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

HttpResponse json_answer(const json& body) {
    return {200, "application/json", body.dump(), {{"Cache-Control", "no-store"}}};
}

HttpResponse png_answer(std::string png) {
    return {200, "image/png", std::move(png), {{"Cache-Control", "no-store"}}};
}

// The body of an API call as a JSON object.
json body_object(const HttpRequest& request) {
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw BadRequest("the request body is not a JSON object");
    return body;
}

template <class T>
T field(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null())
        throw BadRequest(std::string("missing field '") + name + "'");
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean())
            throw BadRequest(std::string("field '") + name + "' is not true or false");
    } else {
        if (!it->is_number()) throw BadRequest(std::string("field '") + name + "' is not a number");
        if constexpr (std::is_integral_v<T>) {
            const double d = it->get<double>();
            if (d < -1e9 || d > 1e9)
                throw BadRequest(std::string("field '") + name + "' is out of range");
        }
    }
    return it->get<T>();
}

// The I of "I.png" after /api/gauge/ or /api/window/, up to six digits.
std::optional<size_t> picture_index(const HttpRequest& request) {
    const std::string& tail = request.tail;
    const size_t digits = tail.size() - std::min(tail.size(), size_t(4));
    if (digits == 0 || digits > 6 || tail.substr(digits) != ".png") return std::nullopt;
    for (size_t i = 0; i < digits; i++)
        if (tail[i] < '0' || tail[i] > '9') return std::nullopt;
    return std::stoul(tail.substr(0, digits));
}

HttpResponse no_route(const HttpRequest& request) {
    return json_error(404, "no such route: " + request.method + " " + request.path);
}

}  // namespace

// The one thread on which the panel is used and watched.
struct PanelServer::PanelThread {
    asio::thread_pool pool{1};
    asio::steady_timer watch_timer{pool};
};

PanelServer::PanelServer(ServeOptions options)
    : options_(std::move(options)),
      watcher_(kQuietBeforeReload),
      thread_(std::make_unique<PanelThread>()) {}

PanelServer::~PanelServer() {
    stop();
    thread_->pool.stop();
    thread_->pool.join();
}

host::Result<std::unique_ptr<PanelServer>> PanelServer::create(ServeOptions options) {
    std::unique_ptr<PanelServer> server(new PanelServer(std::move(options)));
    // The port first: a port in use is told at once, before the panel is read.
    auto http = HttpServer::create({server->options_.bind, server->options_.port, {}});
    if (!http) return http.error();
    server->http_ = std::move(*http);
    auto panel = LivePanel::load(server->options_.source);
    if (!panel) return panel.error();
    server->panel_ = std::move(*panel);
    server->watcher_.watch(server->panel_->inputs());
    server->routes();
    return server;
}

void PanelServer::run() {
    asio::post(thread_->pool, [this] { watch(); });
    http_->run();
}

void PanelServer::stop() {
    if (http_) http_->stop();
}

void PanelServer::watch() {
    thread_->watch_timer.expires_after(kWatchInterval);
    thread_->watch_timer.async_wait([this](const boost::system::error_code& error) {
        if (error) return;
        if (watcher_.settled_change(std::chrono::steady_clock::now())) reload();
        watch();
    });
}

void PanelServer::reload() {
    auto panel = LivePanel::load(options_.source);
    if (panel && (*panel)->windows().empty()) {
        // A file being written, or emptied by an editor before it writes:
        // not a panel to replace the one shown.
        load_error_ = options_.source.config +
                      ": no window sections (an empty file, or one not yet written whole); "
                      "the panel read before stays shown";
    } else if (panel) {
        (*panel)->keep_state_of(*panel_);
        panel_ = std::move(*panel);
        load_error_.reset();
    } else {
        load_error_ = panel.error().text();
    }
    watcher_.watch(panel_->inputs());
    generation_++;
}

Handler PanelServer::on_panel_thread(PanelRoute route) {
    return [this, route](const HttpRequest& request, Respond respond) {
        asio::post(thread_->pool, [this, route, request, respond] {
            try {
                respond((this->*route)(request));
            } catch (const BadRequest& e) {
                respond(json_error(400, e.what()));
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
    // The page and its own files, by plain name only, answered on the
    // server's threads.
    http.route("GET", "/", [web](const HttpRequest&, Respond respond) {
        respond(page_asset(web, "index.html"));
    });
    http.route("GET", "/web/*", [web](const HttpRequest& request, Respond respond) {
        respond(page_asset(web, request.tail));
    });
    http.route("GET", "/panel/*", [this](const HttpRequest& request, Respond respond) {
        respond(panel_file(request));
    });

    http.route("GET", "/api/panel", on_panel_thread(&PanelServer::api_panel));
    http.route("GET", "/api/state", on_panel_thread(&PanelServer::api_state));
    http.route("GET", "/api/gauge/*", on_panel_thread(&PanelServer::api_gauge_picture));
    http.route("GET", "/api/window/*", on_panel_thread(&PanelServer::api_window_picture));
    http.route("POST", "/api/click", on_panel_thread(&PanelServer::api_click));
    http.route("POST", "/api/needle", on_panel_thread(&PanelServer::api_needle));
    http.route("POST", "/api/window", on_panel_thread(&PanelServer::api_window));
}

HttpResponse PanelServer::panel_file(const HttpRequest& request) const {
    const ContainedPath p = contained_path(options_.source.folder, request.target, request.tail);
    if (p.status != 200) return json_error(p.status, p.message);
    return file_response(p.file);
}

HttpResponse PanelServer::api_panel(const HttpRequest&) {
    return json_answer(panel_json(*panel_, generation_, load_error_));
}

HttpResponse PanelServer::api_state(const HttpRequest& request) {
    uint64_t after = 0;
    if (auto it = request.query.find("after"); it != request.query.end()) {
        try {
            after = std::stoull(it->second);
        } catch (...) {
            throw BadRequest("'after' is not a log sequence number");
        }
    }
    return json_answer(state_json(*panel_, generation_, after, load_error_));
}

HttpResponse PanelServer::api_gauge_picture(const HttpRequest& request) {
    const auto id = picture_index(request);
    if (!id) return no_route(request);
    if (*id >= panel_->gauges().size()) return json_error(404, "no such gauge");
    auto png = painter_.gauge_picture(panel_->gauges()[*id]);
    if (!png) return json_error(500, png.error().text());
    return png_answer(std::move(*png));
}

HttpResponse PanelServer::api_window_picture(const HttpRequest& request) {
    const auto index = picture_index(request);
    if (!index) return no_route(request);
    if (*index >= panel_->windows().size()) return json_error(404, "no such window");
    auto png = painter_.window_picture(panel_->windows()[*index]);
    if (!png) return json_error(500, png.error().text());
    return png_answer(std::move(*png));
}

HttpResponse PanelServer::api_click(const HttpRequest& request) {
    const json body = body_object(request);
    const int gauge = field<int>(body, "gauge");
    const double x = field<double>(body, "x");
    const double y = field<double>(body, "y");
    if (x < 0 || x > 1 || y < 0 || y > 1)
        throw BadRequest("x and y are fractions of the gauge's size, 0 to 1");
    auto logged = panel_->click(gauge, x, y);
    if (!logged) return json_error(409, logged.error().text());
    json entries = json::array();
    for (const LogEntry& e : *logged) entries.push_back(log_json(e));
    return json_answer({{"logged", entries},
                        {"state", state_json(*panel_, generation_, ~uint64_t(0), load_error_)}});
}

HttpResponse PanelServer::api_needle(const HttpRequest& request) {
    const json body = body_object(request);
    const int gauge = field<int>(body, "gauge");
    const int needle = field<int>(body, "needle");
    const double value = field<double>(body, "value");
    auto moved = panel_->set_needle(gauge, needle, value);
    if (!moved) return json_error(409, moved.error().text());
    const GaugeView& g = panel_->gauges()[size_t(gauge)];
    return json_answer({{"needle", needle_json(*moved)},
                        {"picture", "/api/gauge/" + std::to_string(g.id) +
                                        ".png?v=" + std::to_string(g.picture)}});
}

HttpResponse PanelServer::api_window(const HttpRequest& request) {
    const json body = body_object(request);
    const int window = field<int>(body, "window");
    const bool visible = field<bool>(body, "visible");
    if (auto shown = panel_->show_window(window, visible); !shown)
        return json_error(409, shown.error().text());
    return json_answer(state_json(*panel_, generation_, ~uint64_t(0), load_error_));
}

}  // namespace panelhost::serve
