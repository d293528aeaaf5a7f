#include "panel_server.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string_view>

#include "contained_path.h"
#include "gauge_picture.h"
#include "panel_json.h"

namespace panelhost::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Requests are small: a click or a needle value. Anything bigger is refused
// before it is read.
constexpr size_t kMaxPayload = 16 * 1024;
constexpr auto kWatchInterval = std::chrono::milliseconds(250);

// A message may quote what the client sent; bytes that are not UTF-8 are
// replaced, so that encoding it never throws.
void fail(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(
        json{{"error", message}}.dump(-1, ' ', false, json::error_handler_t::replace) + "\n",
        "application/json");
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        size_t length = 0;
        uint32_t code = 0, least = 0;
        if (c < 0x80) {
            i++;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (size_t k = 1; k < length; k++) {
            const unsigned char next = s[i + k];
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void send_json(httplib::Response& res, const json& body) {
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

std::string content_type(const std::string& file) {
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".bmp") return "image/bmp";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".cfg" || ext == ".txt" || ext == ".md") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

bool read_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// The body of an API call as a JSON object, or a 400 already answered.
std::optional<json> body_object(const httplib::Request& req, httplib::Response& res) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        fail(res, 400, "the request body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

template <class T>
std::optional<T> field(const json& body, const char* name, httplib::Response& res) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) {
        fail(res, 400, std::string("missing field '") + name + "'");
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) {
            fail(res, 400, std::string("field '") + name + "' is not true or false");
            return std::nullopt;
        }
    } else {
        if (!it->is_number()) {
            fail(res, 400, std::string("field '") + name + "' is not a number");
            return std::nullopt;
        }
        if constexpr (std::is_integral_v<T>) {
            const double d = it->get<double>();
            if (d < -1e9 || d > 1e9) {
                fail(res, 400, std::string("field '") + name + "' is out of range");
                return std::nullopt;
            }
        }
    }
    return it->get<T>();
}

}  // namespace

PanelServer::PanelServer(ServeOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {}

PanelServer::~PanelServer() {
    stop();
    if (watch_thread_.joinable()) watch_thread_.join();
}

host::Result<std::unique_ptr<PanelServer>> PanelServer::create(ServeOptions options) {
    std::unique_ptr<PanelServer> server(new PanelServer(std::move(options)));
    auto panel = LivePanel::load(server->options_.source);
    if (!panel) return panel.error();
    server->panel_ = std::move(*panel);
    server->watcher_.watch(server->panel_->inputs());
    server->routes();

    httplib::Server& http = *server->http_;
    http.set_payload_max_length(kMaxPayload);
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    http.set_keep_alive_max_count(1000);
    const auto& o = server->options_;
    if (o.port == 0) {
        server->port_ = http.bind_to_any_port(o.bind);
    } else if (http.bind_to_port(o.bind, o.port)) {
        server->port_ = o.port;
    } else {
        server->port_ = -1;
    }
    if (server->port_ <= 0)
        return host::Error::plain("cannot listen on " + o.bind + ":" + std::to_string(o.port) +
                                  " (in use, or not an address of this machine)");
    return server;
}

std::string PanelServer::address() const {
    const std::string& b = options_.bind;
    const std::string host = b.find(':') != std::string::npos ? "[" + b + "]" : b;
    return "http://" + host + ":" + std::to_string(port_) + "/";
}

void PanelServer::run() {
    watch_thread_ = std::thread([this] { watch_loop(); });
    http_->listen_after_bind();
}

void PanelServer::stop() {
    stopping_ = true;
    if (http_) http_->stop();
}

void PanelServer::watch_loop() {
    while (!stopping_) {
        std::this_thread::sleep_for(kWatchInterval);
        std::lock_guard lock(mutex_);
        if (watcher_.changed()) reload();
    }
}

void PanelServer::reload() {
    auto panel = LivePanel::load(options_.source);
    if (panel) {
        (*panel)->keep_state_of(*panel_);
        panel_ = std::move(*panel);
        load_error_.reset();
    } else {
        load_error_ = panel.error().text();
    }
    watcher_.watch(panel_->inputs());
    generation_++;
}

void PanelServer::routes() {
    httplib::Server& http = *http_;
    const std::string web = options_.web_folder;

    // Every name the server serves or reports is text; a path that does not
    // decode to UTF-8 names nothing, and is not quoted back.
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (valid_utf8(req.path)) return httplib::Server::HandlerResponse::Unhandled;
        fail(res, 400, "the request's path is not valid UTF-8 once percent-decoded");
        return httplib::Server::HandlerResponse::Handled;
    });

    http.Get("/", [web](const httplib::Request&, httplib::Response& res) {
        std::string page;
        if (!read_file(web + "/index.html", page))
            return fail(res, 500, "the page's index.html is missing from " + web);
        res.set_content(page, "text/html; charset=utf-8");
    });
    // The page's own files, by plain name only.
    http.Get(R"(/web/([A-Za-z0-9_-][A-Za-z0-9._-]*))",
             [web](const httplib::Request& req, httplib::Response& res) {
                 const std::string name = req.matches[1];
                 std::string bytes;
                 if (name.find("..") != std::string::npos || !read_file(web + "/" + name, bytes))
                     return fail(res, 404, "no page asset named " + name);
                 res.set_content(bytes, content_type(name));
             });
    http.Get(R"(/panel/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        const ContainedPath p = contained_path(options_.source.folder, req.target, req.matches[1]);
        if (p.status != 200) return fail(res, p.status, p.message);
        std::string bytes;
        if (!read_file(p.file, bytes)) return fail(res, 404, "cannot read " + p.file);
        res.set_content(bytes, content_type(p.file));
    });

    http.Get("/api/panel", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        send_json(res, panel_json(*panel_, generation_, load_error_));
    });
    http.Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
        uint64_t after = 0;
        if (req.has_param("after")) {
            try {
                after = std::stoull(req.get_param_value("after"));
            } catch (...) {
                return fail(res, 400, "'after' is not a log sequence number");
            }
        }
        std::lock_guard lock(mutex_);
        send_json(res, state_json(*panel_, generation_, after, load_error_));
    });
    http.Get(R"(/api/gauge/(\d{1,6})\.png)",
             [this](const httplib::Request& req, httplib::Response& res) {
                 const size_t id = std::stoul(req.matches[1]);
                 std::lock_guard lock(mutex_);
                 if (id >= panel_->gauges().size()) return fail(res, 404, "no such gauge");
                 auto png = painter_.gauge_picture(panel_->gauges()[id]);
                 if (!png) return fail(res, 500, png.error().text());
                 res.set_header("Cache-Control", "no-store");
                 res.set_content(*png, "image/png");
             });
    http.Get(R"(/api/window/(\d{1,6})\.png)",
             [this](const httplib::Request& req, httplib::Response& res) {
                 const size_t index = std::stoul(req.matches[1]);
                 std::lock_guard lock(mutex_);
                 if (index >= panel_->windows().size()) return fail(res, 404, "no such window");
                 auto png = painter_.window_picture(panel_->windows()[index]);
                 if (!png) return fail(res, 500, png.error().text());
                 res.set_header("Cache-Control", "no-store");
                 res.set_content(*png, "image/png");
             });

    http.Post("/api/click", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = body_object(req, res);
        if (!body) return;
        auto gauge = field<int>(*body, "gauge", res);
        if (!gauge) return;
        auto x = field<double>(*body, "x", res);
        if (!x) return;
        auto y = field<double>(*body, "y", res);
        if (!y) return;
        if (*x < 0 || *x > 1 || *y < 0 || *y > 1)
            return fail(res, 400, "x and y are fractions of the gauge's size, 0 to 1");
        std::lock_guard lock(mutex_);
        auto logged = panel_->click(*gauge, *x, *y);
        if (!logged) return fail(res, 409, logged.error().text());
        json entries = json::array();
        for (const LogEntry& e : *logged) entries.push_back(log_json(e));
        send_json(res, {{"logged", entries},
                        {"state", state_json(*panel_, generation_, ~uint64_t(0), load_error_)}});
    });
    http.Post("/api/needle", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = body_object(req, res);
        if (!body) return;
        auto gauge = field<int>(*body, "gauge", res);
        if (!gauge) return;
        auto needle = field<int>(*body, "needle", res);
        if (!needle) return;
        auto value = field<double>(*body, "value", res);
        if (!value) return;
        std::lock_guard lock(mutex_);
        auto moved = panel_->set_needle(*gauge, *needle, *value);
        if (!moved) return fail(res, 409, moved.error().text());
        const GaugeView& g = panel_->gauges()[size_t(*gauge)];
        send_json(res, {{"needle", needle_json(*moved)},
                        {"picture", "/api/gauge/" + std::to_string(g.id) +
                                        ".png?v=" + std::to_string(g.picture)}});
    });
    http.Post("/api/window", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = body_object(req, res);
        if (!body) return;
        auto window = field<int>(*body, "window", res);
        if (!window) return;
        auto visible = field<bool>(*body, "visible", res);
        if (!visible) return;
        std::lock_guard lock(mutex_);
        if (auto shown = panel_->show_window(*window, *visible); !shown)
            return fail(res, 409, shown.error().text());
        send_json(res, state_json(*panel_, generation_, ~uint64_t(0), load_error_));
    });

    // Whatever no route answered gets a message saying so; a handler that
    // threw answers 500 with its reason, and the server goes on.
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        const std::string request = req.method + " " + req.path;
        const std::string what =
            res.status == 404   ? "no such route: " + request
            : res.status == 413 ? "the request is too large: " + request
            : res.status == 414
                ? "the request's target is too long"
                : "a malformed request, or one this server does not answer: " + request;
        fail(res, res.status, what);
    });
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            std::string why = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                why = e.what();
            } catch (...) {
            }
            fail(res, 500, "the server failed on this request: " + why);
        });
}

}  // namespace panelhost::serve
