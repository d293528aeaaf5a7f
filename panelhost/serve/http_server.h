// A small HTTP/1.1 server for a local tool's page: keep-alive and
// pipelined requests answered in order, routes that answer when they are
// ready (from any thread), and limits on every resource a client can hold,
// so that no client, slow, idle, oversized or hostile, can stop it from
// answering the others. Only requests that name it (Host) are answered,
// and only its own page may change anything (Origin, JSON).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/result.h"
#include "http_message.h"

namespace panelhost::serve {

struct HttpLimits {
    size_t header_bytes = 16 * 1024;  // request line and headers together
    size_t header_fields = 64;
    size_t body_bytes = 16 * 1024;  // whatever the transfer encoding
    // A connection with no request coming is closed after `idle`; a request
    // must have arrived whole within `request` of its first byte, and an
    // answer been sent within `write`.
    std::chrono::milliseconds idle{5000};
    std::chrono::milliseconds request{5000};
    std::chrono::milliseconds write{10000};
    // A route that has not answered by then is answered 503 for it.
    std::chrono::milliseconds answer{15000};
    int connections_per_client = 64;  // by the client's address
    int connections = 256;
    int threads = 4;
};

struct HttpServerOptions {
    std::string bind = "127.0.0.1";  // an address or a host name
    int port = 0;                    // 0: any free port
    HttpLimits limits;
};

class HttpServer {
  public:
    // Binds and listens; fails with the address and the reason (a port in
    // use is never shared).
    static host::Result<std::unique_ptr<HttpServer>> create(HttpServerOptions options);
    ~HttpServer();

    // Adds a route (see HttpRouter: "/exact" or "/prefix/*"). Routes are all
    // added before run().
    void route(std::string method, std::string path_pattern, Handler handler);

    int port() const;
    // "http://127.0.0.1:8390/"
    std::string address() const;
    // False when others than this machine's own programs can reach it.
    bool loopback_only() const;

    // Answers requests until stop() is called or the process is
    // interrupted (Ctrl-C, a termination request).
    void run();
    // From any thread.
    void stop();

  private:
    struct Impl;
    explicit HttpServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace panelhost::serve
