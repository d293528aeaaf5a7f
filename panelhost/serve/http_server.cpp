#include "http_server.h"

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "connection_table.h"
#include "core/ascii_case.h"
#include "http_router.h"
#include "listen_port.h"
#include "request_checks.h"
#include "request_target.h"
#include "streamed_file_body.h"

namespace panelhost::serve {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using beast::error_code;

// How long a connection that is being closed may go on sending before it is
// cut: long enough for the client to read an error answer that came before
// the rest of its request.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr size_t kReadChunk = 4096;

std::string_view text(beast::string_view s) {
    return {s.data(), s.size()};
}

// 30000 ms reads "30 s", while 1500 ms stays "1500 ms", so nothing is rounded away.
std::string duration_text(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// What every connection shares; it outlives them all.
struct Shared {
    HttpLimits limits;
    ServedAddress served;
    HttpRouter router;
    ConnectionTable connections;
};

// Beast's HTTP errors share one category, whichever of them is compared. Socket errors and
// timeouts belong to others.
bool is_http_error(const error_code& error) {
    return error.category() == http::make_error_code(http::error::bad_target).category();
}

class Session;

// The one answer a route owes its request. A second answer is ignored; none
// at all, when the route lets go of it, answers 500.
class Reply {
  public:
    Reply(std::weak_ptr<Session> session, uint64_t request)
        : session_(std::move(session)), request_(request) {}
    // Runs when the last copy of the route's `Respond` is gone, which is how a forgotten request
    // is noticed.
    ~Reply() {
        if (!sent_.exchange(true))
            deliver(json_error(500, "the server's route for this request gave no answer"));
    }
    void send(HttpResponse response) {
        // The exchange lets exactly one of several threads through, without a lock.
        if (!sent_.exchange(true)) deliver(std::move(response));
    }

  private:
    void deliver(HttpResponse response);

    // Weak, so that a route still at work does not keep a closed connection and its slot alive.
    std::weak_ptr<Session> session_;
    uint64_t request_;
    std::atomic<bool> sent_{false};
};

// One client connection, from its first byte to its close. Everything it
// does runs on its own strand, one step at a time.
class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(tcp::socket socket, Shared& shared)
        : stream_(std::move(socket)),
          shared_(shared),
          limits_(shared.limits),
          buffer_(limits_.header_bytes + limits_.body_bytes + 64 * 1024),
          answer_timer_(stream_.get_executor()) {}
    ~Session() {
        if (place_) shared_.connections.leave(place_);
    }

    // `place` is the connection's in the table.
    void start(uint64_t place) {
        asio::dispatch(stream_.get_executor(), [self = shared_from_this(), place] {
            self->place_ = place;
            self->await_request();
        });
    }
    // From any thread: the table needs the room. An idle connection closes
    // at once; one that has begun a request closes after its answer.
    void give_way() {
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
            self->place_ = 0;
            self->leaving_ = true;
            if (self->idle_) self->stream_.close();
        });
    }
    // Answers at once and closes: the connection was not let in.
    void turn_away(HttpResponse response) {
        asio::dispatch(stream_.get_executor(),
                       [self = shared_from_this(), response = std::move(response)]() mutable {
                           self->send(std::move(response), false);
                       });
    }
    // On the strand: the answer to request `request`, unless it is late.
    void answer(uint64_t request, HttpResponse response, bool close) {
        if (request != awaited_) return;
        awaited_ = 0;
        answer_timer_.cancel();
        send(std::move(response), keep_alive_ && !close);
    }
    asio::any_io_executor executor() { return stream_.get_executor(); }

  private:
    // Keep-alive: waits for the next request's first byte (unless a
    // pipelined one is here already), at most `idle`.
    void await_request() {
        if (buffer_.size() > 0) return read_head();
        if (leaving_) return stream_.close();
        stream_.expires_after(limits_.idle);
        be_idle(true);
        stream_.async_read_some(buffer_.prepare(kReadChunk),
                                [self = shared_from_this()](error_code error, size_t bytes) {
                                    self->be_idle(false);
                                    // Closed by the client, or idle too long:
                                    // no answer is owed, so nothing to linger for.
                                    if (error) return self->stream_.close();
                                    self->buffer_.commit(bytes);
                                    self->read_head();
                                });
    }
    void be_idle(bool idle) {
        idle_ = idle;
        if (place_) shared_.connections.set_idle(place_, idle);
    }

    // From here the whole request must arrive within `request`.
    void read_head() {
        // A parser reads one message, so each request gets a new one.
        parser_.emplace();
        parser_->header_limit(uint32_t(limits_.header_bytes));
        parser_->body_limit(limits_.body_bytes);
        // Not renewed when the body is read, so head and body share this one deadline.
        stream_.expires_after(limits_.request);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](error_code error, size_t) { self->on_head(error); });
    }

    void on_head(const error_code& error) {
        if (error) return read_failed(error);
        const auto& request = parser_->get();
        head_only_ = request.method() == http::verb::head;
        keep_alive_ = request.keep_alive();
        if (auto refusal = check_head()) {
            // The body, if any, is not read: the connection cannot go on.
            if (!parser_->is_done()) keep_alive_ = false;
            return send(std::move(*refusal), keep_alive_);
        }
        if (parser_->is_done()) return dispatch();
        if (!expects_continue()) return read_body();
        // The client waits for this before it sends the body.
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                          [self = shared_from_this()](error_code error, size_t) {
                              if (error) return self->stream_.close();
                              self->read_body();
                          });
    }
    bool expects_continue() const {
        const auto& request = parser_->get();
        return request.version() >= 11 &&
               host::equal_ignoring_case(text(request[http::field::expect]), "100-continue");
    }
    void read_body() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](error_code error, size_t) {
                             if (error) return self->read_failed(error);
                             self->dispatch();
                         });
    }

    // A request that did not arrive whole: one cut off or too slow is
    // dropped; one that broke a rule is told which.
    void read_failed(const error_code& error) {
        // After a failed read there is no telling where the next request would start, so the
        // connection is not kept.
        keep_alive_ = false;
        if (error == http::error::header_limit)
            return send(json_error(431, "the request's line and headers are over " +
                                            std::to_string(limits_.header_bytes) + " bytes"),
                        false);
        if (error == http::error::body_limit)
            return send(json_error(413, "the request's body is over " +
                                            std::to_string(limits_.body_bytes) + " bytes"),
                        false);
        if (error == http::error::bad_content_length)
            return send(json_error(400, "the request's Content-Length is not one length"), false);
        // Both exceptions are HTTP errors too, but they mean that the client stopped sending,
        // before a request or within one. They go on to `close`, as timeouts and socket errors do.
        if (is_http_error(error) && error != http::error::end_of_stream &&
            error != http::error::partial_message)
            return send(json_error(400, "a malformed request: " + error.message()), false);
        close();
    }

    // The rules a request's line and headers must meet before its body is
    // read; the refusal, or nothing when it may go on (`route_` is found).
    std::optional<HttpResponse> check_head() {
        const auto& request = parser_->get();
        if (size_t(std::distance(request.begin(), request.end())) > limits_.header_fields)
            return json_error(431, "the request has over " + std::to_string(limits_.header_fields) +
                                       " header fields");
        // Two lengths would leave open where the body ends. They can come as two fields or as one
        // list such as "5, 5", so both forms are looked for, even when the numbers agree.
        const auto lengths = request.count(http::field::content_length);
        if (lengths > 1 || (lengths == 1 && text(request[http::field::content_length]).find(',') !=
                                                std::string_view::npos))
            return json_error(400, "the request has more than one Content-Length");
        // A list such as "gzip, chunked" is refused as well, since the whole value is compared.
        if (request.count(http::field::transfer_encoding) > 0 &&
            !host::equal_ignoring_case(text(request[http::field::transfer_encoding]), "chunked"))
            return json_error(400, "the only transfer encoding understood is chunked, alone");
        if (request.count(http::field::host) > 1)
            return json_error(400, "the request has more than one Host header");

        // Stays empty when there is no Host header, which `foreign_host` is left to judge.
        std::optional<std::string_view> host;
        if (auto it = request.find(http::field::host); it != request.end())
            host = text(it->value());
        if (auto foreign = foreign_host(host, shared_.served)) return foreign;

        auto target = parse_target(text(request.target()));
        if (!target) return json_error(400, target.error().message);
        const std::string method(text(request.method_string()));
        // The match holds a pointer to the handler inside the router, and the tail as a copy of
        // its own.
        route_ = shared_.router.find(method, target->path);
        if (!route_.handler) return std::move(route_.refusal);

        std::optional<std::string_view> origin;
        if (auto it = request.find(http::field::origin); it != request.end())
            origin = text(it->value());
        const std::string_view content_type = text(request[http::field::content_type]);
        // `*host` needs a value, so this check has to stay behind the `foreign_host` one.
        if (auto cross = cross_site_change(method, origin, *host, content_type)) return cross;

        // Filled in after the last check, so a refused request leaves nothing here. The strings
        // are copied out of the parser, which the next request replaces; the body follows in
        // `dispatch`.
        request_.method = method;
        request_.target = std::string(text(request.target()));
        request_.path = std::move(target->path);
        request_.query = std::move(target->query);
        request_.tail = std::move(route_.tail);
        request_.content_type = std::string(content_type);
        return std::nullopt;
    }

    // Hands the request to its route and waits, at most `answer`.
    void dispatch() {
        // The deadline for reading ends here; from now on `answer_timer_` bounds the wait.
        stream_.expires_never();
        request_.body = std::move(parser_->get().body());
        const uint64_t id = ++requests_;
        // Set before the route runs, because the route may answer before it returns.
        awaited_ = id;
        answer_timer_.expires_after(limits_.answer);
        // When time is up the client gets a 503 and the connection closes. The route is not
        // interrupted; whatever it answers later is dropped by its number.
        answer_timer_.async_wait([self = shared_from_this(), id](error_code error) {
            if (!error)
                self->answer(id,
                             json_error(503, "the server found no answer to this request within " +
                                                 duration_text(self->limits_.answer)),
                             true);
        });
        // Shared because a std::function must be copyable: all copies of `respond` lead to the
        // same Reply. Those held here go when this function returns, so a route that neither
        // answered nor kept a copy brings on the 500 of the destructor.
        auto reply = std::make_shared<Reply>(weak_from_this(), id);
        Respond respond = [reply](HttpResponse response) { reply->send(std::move(response)); };
        try {
            (*route_.handler)(request_, respond);
        } catch (const std::exception& e) {
            // If the route had answered before it threw, that answer stands and this one is
            // ignored.
            respond(json_error(500, std::string("the server failed on this request: ") + e.what()));
        } catch (...) {
            respond(json_error(500, "the server failed on this request"));
        }
        // The route's reference to the request is good only during its call, which is why longer
        // work must copy what it needs.
        request_ = {};
    }

    void send(HttpResponse answer, bool keep_alive) {
        keep_alive = keep_alive && !leaving_;
        std::optional<host::SharedFile> file;
        if (!answer.body_file.empty()) {
            auto opened = host::open_shared_for_reading(answer.body_file);
            if (opened)
                file = std::move(opened).value();
            else
                answer = json_error(
                    404, "cannot read " + answer.body_file + ": " + opened.error().text());
        }
        if (file && !head_only_) {
            file_response_.emplace();
            head_of(*file_response_, answer, keep_alive);
            file_response_->body() = std::move(*file);
            file_response_->prepare_payload();
            return write(*file_response_, keep_alive);
        }
        response_ = {};
        head_of(response_, answer, keep_alive);
        response_.body() = std::move(answer.body);
        response_.prepare_payload();
        if (file) response_.content_length(file->size);
        if (head_only_) response_.body().clear();
        write(response_, keep_alive);
    }

    // The status line and headers of an answer, with what every answer says
    // about how a browser may use it: never inside a frame (of another
    // site, whose page could trick the designer into clicks), never as
    // another type than the one given.
    template <class Message>
    static void head_of(Message& message, const HttpResponse& answer, bool keep_alive) {
        message.version(11);
        message.result(answer.status >= 100 && answer.status <= 599 ? unsigned(answer.status)
                                                                    : 500u);
        if (!answer.content_type.empty())
            message.set(http::field::content_type, answer.content_type);
        std::string policy;
        for (const auto& [name, value] : answer.headers) {
            if (host::equal_ignoring_case(name, "Content-Security-Policy"))
                policy += value + "; ";
            else
                message.insert(beast::string_view(name), value);
        }
        message.set("Content-Security-Policy", policy + "frame-ancestors 'none'");
        message.set("X-Frame-Options", "DENY");
        message.set("X-Content-Type-Options", "nosniff");
        message.keep_alive(keep_alive);
    }

    template <class Message>
    void write(Message& message, bool keep_alive) {
        stream_.expires_after(limits_.write);
        http::async_write(stream_, message,
                          [self = shared_from_this(), keep_alive](error_code error, size_t) {
                              self->file_response_.reset();
                              if (error) return self->stream_.close();
                              if (!keep_alive) return self->close();
                              self->await_request();
                          });
    }

    // Closes after the client has had a moment to read the answer: what it
    // still sends meanwhile is read and dropped, so that the close does not
    // reset the connection under the answer. Meanwhile it gives way to a
    // new connection as an idle one does.
    void close() {
        be_idle(true);
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLinger);
        buffer_.consume(buffer_.size());
        drain();
    }
    void drain() {
        stream_.async_read_some(buffer_.prepare(kReadChunk),
                                [self = shared_from_this()](error_code error, size_t) {
                                    if (error) return self->stream_.close();
                                    self->drain();
                                });
    }

    beast::tcp_stream stream_;
    Shared& shared_;
    const HttpLimits& limits_;
    uint64_t place_ = 0;    // in the connection table; 0: none (turned away, or gone)
    bool idle_ = false;     // waiting for a request to begin
    bool leaving_ = false;  // gave way: closes when its answer is sent
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRouter::Match route_;
    HttpRequest request_;
    bool head_only_ = false;
    bool keep_alive_ = false;
    uint64_t requests_ = 0;
    uint64_t awaited_ = 0;  // the request whose answer is awaited; 0: none
    asio::steady_timer answer_timer_;
    http::response<http::string_body> response_;
    std::optional<http::response<StreamedFileBody>> file_response_;  // while one is sent
};

// Defined here because it needs the whole of Session. Posting, even from the strand itself, makes
// the answer a later step, so `dispatch` has finished with the request before the next one can
// begin. If the connection is gone, the answer is dropped.
void Reply::deliver(HttpResponse response) {
    if (auto session = session_.lock())
        asio::post(session->executor(),
                   [session, request = request_, response = std::move(response)]() mutable {
                       session->answer(request, std::move(response), false);
                   });
}

}  // namespace

struct HttpServer::Impl {
    explicit Impl(const HttpServerOptions& options)
        : shared{options.limits,
                 {},
                 {},
                 {options.limits.connections_per_client, options.limits.connections}},
          acceptor(io),
          retry_timer(io),
          interrupts(io, SIGINT, SIGTERM) {}

    void accept() {
        // Each accepted socket gets a strand of its own, so connections run side by side while the
        // steps of one do not overlap.
        acceptor.async_accept(asio::make_strand(io), [this](error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) {
                // Out of descriptors, say: wait a moment instead of spinning.
                retry_timer.expires_after(std::chrono::milliseconds(100));
                retry_timer.async_wait([this](error_code e) {
                    if (!e) accept();
                });
                return;
            }
            // One accept is pending at a time: this step starts the next after placing the
            // connection, or the timer does after an error.
            welcome(std::move(socket));
            accept();
        });
    }

    void welcome(tcp::socket socket) {
        error_code error;
        const tcp::endpoint client = socket.remote_endpoint(error);
        if (error) return;
        auto session = std::make_shared<Session>(std::move(socket), shared);
        auto admission =
            shared.connections.admit(client.address(), [weak = std::weak_ptr<Session>(session)] {
                if (auto session = weak.lock()) session->give_way();
            });
        if (admission.id == 0) return session->turn_away(json_error(503, admission.refusal));
        session->start(admission.id);
    }

    Shared shared;
    // Declared after `shared`, so that the connections it still holds end
    // before what they share does.
    asio::io_context io;
    tcp::acceptor acceptor;
    asio::steady_timer retry_timer;
    // Taken from the start, so that Ctrl-C as soon as the address is
    // printed stops the server as any later one does, instead of ending
    // the process before run() waits for it.
    asio::signal_set interrupts;
    tcp::endpoint endpoint;
};

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpServer::~HttpServer() {
    stop();
}

host::Result<std::unique_ptr<HttpServer>> HttpServer::create(HttpServerOptions options) {
    const std::string where = options.bind + ":" + std::to_string(options.port);
    if (options.bind.empty()) return host::Error::plain("no address to listen on was given");
    auto impl = std::make_unique<Impl>(options);
    error_code error;
    tcp::resolver resolver(impl->io);
    // `numeric_service` takes the port as a number, without looking up a service name.
    const auto found = resolver.resolve(options.bind, std::to_string(options.port),
                                        tcp::resolver::numeric_service, error);
    if (error || found.empty())
        return host::Error::plain("cannot listen on " + where +
                                  ": not an address of this machine (" + error.message() + ")");
    // If the name has several addresses, the server listens on the first.
    const tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& acceptor = impl->acceptor;
    acceptor.open(endpoint.protocol(), error);
    // Has to come before `bind`, where the system decides whether the port can be had. After a
    // failure the remaining steps are skipped and `error` still holds the first cause.
    if (!error) error = claim_port_alone(acceptor);
    if (!error) acceptor.bind(endpoint, error);
    if (error == asio::error::address_in_use)
        return host::Error::plain("cannot listen on " + where + ": port " +
                                  std::to_string(options.port) +
                                  " is in use by another program; choose another with --port");
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) return host::Error::plain("cannot listen on " + where + ": " + error.message());

    // Asked of the socket and not taken from the options: for port 0 the system picks a free one,
    // and `port()` and `address()` must give that.
    impl->endpoint = acceptor.local_endpoint();
    impl->shared.served = {options.bind, endpoint.address().is_unspecified(),
                           int(impl->endpoint.port())};
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

// To be called before `run`: a later addition could move routes that connections are reading.
void HttpServer::route(std::string method, std::string path_pattern, Handler handler) {
    impl_->shared.router.add(std::move(method), std::move(path_pattern), std::move(handler));
}

int HttpServer::port() const {
    return impl_->shared.served.port;
}

std::string HttpServer::address() const {
    const std::string& bind = impl_->shared.served.bind;
    const std::string host = bind.find(':') != std::string::npos ? "[" + bind + "]" : bind;
    return "http://" + host + ":" + std::to_string(port()) + "/";
}

// Judged by the address actually bound, so a name such as "localhost" is covered too.
bool HttpServer::loopback_only() const {
    return impl_->endpoint.address().is_loopback();
}

void HttpServer::run() {
    impl_->interrupts.async_wait([this](error_code error, int) {
        if (!error) stop();
    });
    impl_->accept();
    // What escapes a step of a connection (out of memory, say) ends that
    // step only: the thread says so and goes on serving the others.
    auto serve = [this] {
        for (;;) {
            try {
                impl_->io.run();
                return;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "panelhost serve: a connection failed: %s\n", e.what());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < impl_->shared.limits.threads; i++) threads.emplace_back(serve);
    serve();
    for (std::thread& thread : threads) thread.join();
}

// May be called from any thread. It does not wait: steps already running finish, queued ones are
// not started, and `run` returns after joining its threads. Connections still open are let go when
// the io_context is destroyed.
void HttpServer::stop() {
    impl_->io.stop();
}

}  // namespace panelhost::serve
