#include "panel_server.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string_view>

#include "api_routes.h"
#include "contained_path.h"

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
    const ApiAnswer answer = error_answer(status, message);
    res.status = status;
    res.set_content(answer.body + "\n", answer.content_type);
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

void send(httplib::Response& res, const ApiAnswer& answer) {
    res.status = answer.status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(answer.body, answer.content_type);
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
    auto panel = ServedPanel::load(server->options_.source);
    if (!panel) return panel.error();
    server->panel_ = std::move(*panel);
    server->watcher_.watch(server->panel_->published()->inputs);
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
        if (watcher_.changed()) reload();
    }
}

void PanelServer::reload() {
    panel_->reload();
    watcher_.watch(panel_->published()->inputs);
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
        const ContainedPath p = contained_path(options_.folder, req.target, req.matches[1]);
        if (p.status != 200) return fail(res, p.status, p.message);
        std::string bytes;
        if (!read_file(p.file, bytes)) return fail(res, 404, "cannot read " + p.file);
        res.set_content(bytes, content_type(p.file));
    });

    http.Get("/api/panel", [this](const httplib::Request&, httplib::Response& res) {
        send(res, answer_panel(*panel_));
    });
    http.Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, answer_state(*panel_, req.has_param("after") ? req.get_param_value("after") : ""));
    });
    http.Get(R"(/api/gauge/(\d{1,6})\.png)",
             [this](const httplib::Request& req, httplib::Response& res) {
                 send(res, answer_gauge_picture(*panel_, std::stoul(req.matches[1])));
             });
    http.Get(R"(/api/window/(\d{1,6})\.png)",
             [this](const httplib::Request& req, httplib::Response& res) {
                 send(res, answer_window_picture(*panel_, std::stoul(req.matches[1])));
             });
    http.Post("/api/click", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, answer_click(*panel_, req.body));
    });
    http.Post("/api/needle", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, answer_needle(*panel_, req.body));
    });
    http.Post("/api/window", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, answer_window(*panel_, req.body));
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
