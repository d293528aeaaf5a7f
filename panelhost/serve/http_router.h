// Which route answers a request: by method and path, an exact path first,
// then the longest "/prefix/*" that the path starts with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http_message.h"

namespace panelhost::serve {

class HttpRouter {
  public:
    // `pattern` is an exact path ("/api/panel") or a prefix ending in a
    // star ("/panel/*"), whose match the handler finds as the request's tail.
    void add(std::string method, std::string pattern, Handler handler);

    struct Match {
        const Handler* handler = nullptr;  // null: `refusal` answers
        std::string tail;
        HttpResponse refusal;  // 404 for no route, 405 for another method's
    };
    // A HEAD is answered by the GET route.
    Match find(std::string_view method, std::string_view path) const;

  private:
    struct Route {
        std::string method;
        std::string path;  // without the star
        bool prefix = false;
        Handler handler;
    };
    // The best route for the path among those of one method, or any.
    const Route* best(std::optional<std::string_view> method, std::string_view path) const;

    std::vector<Route> routes_;
};

}  // namespace panelhost::serve
