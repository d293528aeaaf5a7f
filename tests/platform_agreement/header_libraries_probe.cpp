// Compiled, never run: the header-only libraries as the cross compiler
// sees them. A library missing from its include folder, or one that does
// not build for Windows, fails the windows build here.
#include <CLI/CLI.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <string>

int probe(int argc, char** argv) {
    CLI::App app{"probe"};
    std::string name;
    app.add_option("name", name);
    app.parse(argc, argv);
    boost::beast::http::request_parser<boost::beast::http::string_body> parser;
    parser.body_limit(16 * 1024);
    return int(nlohmann::json{{"name", name}}.dump().size());
}
