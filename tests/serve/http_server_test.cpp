// The HTTP server as a route sees it: whatever a route does with its
// answer (gives it at once, from another thread, late, twice, never, or
// throws instead) the client gets one answer with a status and a message,
// and a slow route holds up no other connection. And which route a request
// reaches.
#include "serve/http_server.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "serve/http_router.h"

namespace panelhost::serve {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using namespace std::chrono_literals;

// Runs a real server on a loopback port and checks what a client reads back, then checks the
// router alone with no server. A server test registers its routes, calls start() to run the server
// on a second thread, and calls get() from the test's thread; the route gets a Respond, which it
// may use there or hand to a helper thread. The table-driven tests take one row per case, so a new
// behaviour is mostly a new row. TearDown stops the server before it joins the helpers.
struct Answer {
    int status = 0;
    std::string body;
};

class HttpServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HttpServerOptions options;
        // Several tests depend on this limit: the 100 ms and 400 ms delays have to stay below it
        // to be answered by their routes, and the never_answers row looks for "within 500 ms" in
        // the message.
        options.limits.answer = 500ms;
        auto created = HttpServer::create(options);
        ASSERT_TRUE(created) << created.error().text();
        server_ = std::move(*created);
    }
    // Stopping comes first because run() has to return before its thread can be joined. A test
    // that never called start() leaves running_ not joinable, and joining it would throw. The
    // helpers are walked without the mutex, so no route may still be calling elsewhere() by then.
    void TearDown() override {
        server_->stop();
        if (running_.joinable()) running_.join();
        for (std::thread& t : helpers_) t.join();
    }
    void start() {
        running_ = std::thread([this] { server_->run(); });
    }
    // Runs `work` on a thread of the test's own, as a panel thread would.
    void elsewhere(std::function<void()> work) {
        // Routes append here while other requests may be doing the same; an unguarded emplace_back
        // could reallocate the vector under another thread.
        std::lock_guard lock(mutex_);
        helpers_.emplace_back(std::move(work));
    }

    // Opens a connection of its own for each call and blocks until the whole response is read, so
    // several threads can call it at once. A failed connect, write or read throws. Version 11
    // means HTTP/1.1, which requires the Host header.
    Answer get(const std::string& target) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), uint16_t(server_->port())});
        http::request<http::empty_body> request{http::verb::get, target, 11};
        request.set(http::field::host, "127.0.0.1:" + std::to_string(server_->port()));
        http::write(socket, request);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        return {int(response.result_int()), response.body()};
    }

    // Members are destroyed in reverse order, so the answers in kept_ are released while the
    // server object still exists.
    std::unique_ptr<HttpServer> server_;
    std::thread running_;
    std::mutex mutex_;
    std::vector<std::thread> helpers_;
    std::vector<Respond> kept_;  // answers a route holds on to and never gives
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The expected text need only occur somewhere in the answer.
struct RouteCase {
    const char* name;
    std::function<void(HttpServerTest&, Respond)> route;
    int status;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the row as
// raw bytes.
void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class RouteAnswers : public HttpServerTest, public ::testing::WithParamInterface<RouteCase> {
  public:
    // The cast holds because the rows run only under RouteAnswers. It is also needed for access: a
    // derived class may reach protected members only through its own type, not through
    // HttpServerTest&. Holding the Respond keeps it from being destroyed unanswered, which is the
    // separate lets_go_of_its_answer case.
    static void keep(HttpServerTest& test, Respond respond) {
        static_cast<RouteAnswers&>(test).kept_.push_back(std::move(respond));
    }
    // Returns before the answer exists; the copy of respond in the lambda keeps it usable after
    // the route has ended.
    static void later(HttpServerTest& test, Respond respond) {
        static_cast<RouteAnswers&>(test).elsewhere([respond] {
            std::this_thread::sleep_for(100ms);
            respond({202, "text/plain", "later", {}, {}});
        });
    }
};

const RouteCase kRouteCases[] = {
    {"at_once",
     [](HttpServerTest&, Respond r) {
         r({200, "text/plain", "now", {}, {}});
     },
     200, "now"},
    {"from_another_thread", &RouteAnswers::later, 202, "later"},
    {"twice",
     [](HttpServerTest&, Respond r) {
         r({201, "text/plain", "first", {}, {}});
         // This call must have no effect: the client still sees 201 and "first".
         r({500, "text/plain", "second", {}, {}});
     },
     201, "first"},
    {"throws", [](HttpServerTest&, Respond) { throw std::runtime_error("the route broke"); }, 500,
     "the route broke"},
    {"throws_something_else", [](HttpServerTest&, Respond) { throw 42; }, 500, "failed"},
    {"answers_then_throws",
     [](HttpServerTest&, Respond r) {
         r({200, "text/plain", "answered", {}, {}});
         // The answer is already given, so the exception must not turn the 200 into a 500.
         throw std::runtime_error("after");
     },
     200, "answered"},
    {"lets_go_of_its_answer", [](HttpServerTest&, Respond) {}, 500, "gave no answer"},
    {"never_answers", &RouteAnswers::keep, 503, "within 500 ms"},
    {"quotes_bytes_that_are_not_text",
     [](HttpServerTest&, Respond r) { r(json_error(404, "no file \xff\xfe here")); }, 404,
     "no file \\xFF\\xFE here"},
    {"status_out_of_range",
     [](HttpServerTest&, Respond r) {
         // 7 is no three-digit HTTP status; the client is to get 500 instead, with the body "odd"
         // unchanged.
         r({7, "text/plain", "odd", {}, {}});
     },
     500, "odd"},
};

TEST_P(RouteAnswers, TheClientGetsOneAnswer) {
    const RouteCase& c = GetParam();
    server_->route("GET", "/route", [this, &c](const HttpRequest&, Respond respond) {
        c.route(*this, std::move(respond));
    });
    start();
    const Answer answer = get("/route");
    EXPECT_EQ(answer.status, c.status);
    std::string text = answer.body;
    if (answer.body.front() == '{') {
        // Parsing without exceptions turns bad JSON into a value that is not an object, which the
        // assertion reports along with the body. It also undoes JSON's escaping, so a backslash
        // doubled in the body compares as the single one in the expected text.
        const auto json = nlohmann::json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(json.is_object()) << answer.body;
        text = json["error"];
    }
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    // The server goes on answering.
    EXPECT_EQ(get("/route").status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteAnswers, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The timing is what proves it. The fast requests begin about 50 ms after the slow ones, whose
// answers take 400 ms, so a server blocked by a slow route would keep them waiting about 350 ms,
// over the 300 ms allowed.
TEST_F(HttpServerTest, ASlowRouteHoldsUpNoOtherConnection) {
    server_->route("GET", "/slow", [this](const HttpRequest&, Respond respond) {
        elsewhere([respond] {
            std::this_thread::sleep_for(400ms);
            respond({200, "text/plain", "slow", {}, {}});
        });
    });
    server_->route("GET", "/fast", [](const HttpRequest&, Respond respond) {
        respond({200, "text/plain", "fast", {}, {}});
    });
    start();
    std::vector<std::thread> slow_clients;
    for (int i = 0; i < 8; i++)
        slow_clients.emplace_back([this] { EXPECT_EQ(get("/slow").body, "slow"); });
    std::this_thread::sleep_for(50ms);
    const auto begun = std::chrono::steady_clock::now();
    for (int i = 0; i < 8; i++) EXPECT_EQ(get("/fast").body, "fast");
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 300ms);
    for (std::thread& t : slow_clients) t.join();
}

// start() is never called: creating the first server is enough to take the port, so the second
// create() must fail rather than a later run().
TEST_F(HttpServerTest, APortInUseIsRefusedByNumber) {
    HttpServerOptions options;
    options.port = server_->port();
    auto second = HttpServer::create(options);
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().text().find("port " + std::to_string(server_->port()) + " is in use"),
              std::string::npos)
        << second.error().text();
}

struct RouterCase {
    const char* name;
    const char* method;
    const char* path;
    const char* route;  // the pattern that answers; "" for none
    const char* tail;
    int refusal;  // when no route answers
};

const RouterCase kRouterCases[] = {
    {"exact", "GET", "/api/panel", "/api/panel", "", 0},
    {"exact_before_prefix", "GET", "/api/state", "/api/state", "", 0},
    {"longest_prefix", "GET", "/api/gauge/3.png", "/api/gauge/*", "3.png", 0},
    {"shorter_prefix", "GET", "/api/other", "/api/*", "other", 0},
    {"prefix_alone", "GET", "/api/gauge/", "/api/gauge/*", "", 0},
    {"head_is_get", "HEAD", "/api/panel", "/api/panel", "", 0},
    {"other_method", "POST", "/api/panel", "", "", 405},
    {"no_route", "GET", "/nothing", "", "", 404},
    {"prefix_needs_its_slash", "GET", "/api", "", "", 404},
};

void PrintTo(const RouterCase& c, std::ostream* out) {
    *out << c.name;
}

class RouterFinds : public ::testing::TestWithParam<RouterCase> {};

TEST_P(RouterFinds, TheRouteForTheRequest) {
    const RouterCase& c = GetParam();
    HttpRouter router;
    std::string answered;
    for (const char* pattern : {"/api/*", "/api/panel", "/api/state", "/api/gauge/*"})
        router.add("GET", pattern,
                   [&answered, pattern](const HttpRequest&, Respond) { answered = pattern; });
    const HttpRouter::Match match = router.find(c.method, c.path);
    if (*c.route) {
        // Has to stop the test on failure, since the next line dereferences the handler. The empty
        // request and Respond passed there are fine because these handlers use neither.
        ASSERT_NE(match.handler, nullptr);
        (*match.handler)({}, {});
        EXPECT_EQ(answered, c.route);
        EXPECT_EQ(match.tail, c.tail);
    } else {
        EXPECT_EQ(match.handler, nullptr);
        EXPECT_EQ(match.refusal.status, c.refusal);
        EXPECT_NE(match.refusal.body.find(c.path), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, RouterFinds, ::testing::ValuesIn(kRouterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace panelhost::serve
