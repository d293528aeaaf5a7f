// panelhost serve: the panel live in a browser, driven by the real modules.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "core/utf8_path.h"
#include "exit_status.h"
#include "module_input.h"
#include "path_argument.h"
#include "pixel_size_option.h"
#include "platform/broken_pipe.h"
#include "platform/browser.h"
#include "platform/program_folder.h"
#include "serve/panel_server.h"

namespace panelhost {
namespace {

namespace fs = std::filesystem;

// The defaults here are the ones in force when an option is not given, and the help text shows
// those of port and bind.
struct ServeArguments {
    std::string panel;
    std::vector<std::string> gauges;
    int port = 8390;
    std::string bind = "127.0.0.1";
    bool open = false;
    bool read_only = false;
    std::string web;
    std::string screen;  // empty: the default screen
};

// The page's files: beside the program when installed, else in the source
// tree (a build that ships only installed, the Windows one, names none, and
// the folder beside the program is the one said to be missing).
std::string find_web_folder(const std::string& given) {
    // A folder given by hand is taken unchecked and with no fallback; run_serve looks for
    // index.html in whichever folder comes back.
    if (!given.empty()) return given;
    std::error_code ec;
    const std::string source_tree = PANELHOST_WEB_DIR;
    if (const std::optional<std::string> installed = host::program_folder()) {
        const fs::path web = host::path_of(*installed) / "panelhost-web";
        if (fs::exists(web / "index.html", ec) || source_tree.empty()) return host::utf8_of(web);
    }
    return source_tree;
}

// A browser that does not open is no reason to stop: the user gets the address to open by hand,
// and serving goes on.
void open_browser(const std::string& url) {
    if (auto opened = host::open_in_browser(url); !opened)
        std::cerr << "panelhost serve: " << opened.error().text() << "; open " << url
                  << " yourself\n";
}

// Arguments are checked first, then the server is created, its address announced, and run()
// entered until serving ends. A failure at any of these steps is reported and returns kBadInput.
int run_serve(const ServeArguments& a) {
    serve::ServeOptions options;
    // Passed to the file checks so that they do not throw: a path that cannot be examined counts
    // as not being a folder or file, and is handled by the branches below.
    std::error_code ec;
    const fs::path panel = host::path_of(a.panel);
    // A folder is served as it is; for a file it is the folder around it. "panels/c/panel.cfg"
    // gives "panels/c", while a bare "panel.cfg" has an empty parent and gives ".".
    options.folder = fs::is_directory(panel, ec)   ? a.panel
                     : panel.parent_path().empty() ? std::string(".")
                                                   : host::utf8_of(panel.parent_path());
    for (const std::string& folder : a.gauges) {
        if (!fs::is_directory(host::path_of(folder), ec)) {
            report_failure(std::cerr, "serve",
                           host::Error::in(folder, "not a folder of gauge modules"));
            return kBadInput;
        }
    }
    options.source.scene = {a.panel, a.gauges, host::program_folder()};
    // With no --screen, the screen in the run options is left as it was constructed.
    if (!a.screen.empty()) {
        auto screen = parse_pixel_size("--screen", a.screen, kLeastScreenSide);
        if (!screen) {
            report_failure(std::cerr, "serve", screen.error());
            return kBadInput;
        }
        options.source.options.screen = *screen;
    }
    if (a.bind.empty()) {
        report_failure(
            std::cerr, "serve",
            host::Error::plain("--bind '' names no address; give one such as 127.0.0.1"));
        return kBadInput;
    }
    options.bind = a.bind;
    options.port = a.port;
    options.read_only = a.read_only;
    options.web_folder = find_web_folder(a.web);
    if (!fs::is_regular_file(host::path_of(options.web_folder) / "index.html", ec)) {
        report_failure(
            std::cerr, "serve",
            host::Error::in(options.web_folder, "the page's files (index.html) are not there"));
        return kBadInput;
    }

    // options is moved from here, so the messages below take their values from the arguments or
    // the server.
    auto server = serve::PanelServer::create(std::move(options));
    if (!server) {
        report_failure(std::cerr, "serve", server.error());
        return kBadInput;
    }
    host::ignore_broken_connections();
    // Asked of the server and not put together from the arguments, since --port 0 leaves the
    // choice of port to it.
    const std::string url = (*server)->address();
    if (!(*server)->loopback_only())
        std::cerr << "panelhost serve: warning: " << a.bind
                  << " is not a loopback address: anyone who can reach " << url
                  << " can run the panel's gauge code\n";
    // Written and flushed before run(), which does not return until serving ends; the browser is
    // opened before it for the same reason.
    std::cout << "panelhost serve: " << url << " (" << a.panel << "; Ctrl-C stops)" << std::endl;
    if (a.open) open_browser(url);
    if (host::Status served = (*server)->run(); !served) {
        report_failure(std::cerr, "serve", served.error());
        return kBadInput;
    }
    // Ctrl+C, or a request to end: said, so that the console does not
    // leave the designer guessing whether the page is still served.
    std::cout << "panelhost serve: stopped" << std::endl;
    return kNothingFound;
}

}  // namespace

void add_serve_command(CLI::App& app, int& status) {
    // Parsing happens after this function returns, and the options write into this object by
    // reference. The callback's copy of the pointer keeps it alive until then; status is held by
    // plain reference, so the caller's variable must outlive the parse.
    auto arguments = std::make_shared<ServeArguments>();
    auto* command = app.add_subcommand(
        "serve",
        "Show the panel live in your web browser, run by the real modules: click the buttons, "
        "move the needles, place and size gauges (written back into panel.cfg), and see every "
        "change to panel.cfg, a background or a module at once. Ctrl+C stops it.");
    add_panel_argument(*command, arguments->panel);
    add_gauge_folders_option(*command, arguments->gauges,
                             "a folder of modules the panel names, such as the simulator's Gauges "
                             "folder, looked in after the panel folder; give it once for each "
                             "folder");
    // The range is checked while parsing, so 65536 is refused before run_serve is called.
    command
        ->add_option("--port", arguments->port,
                     "the port the page is served on (http://127.0.0.1:PORT/); 0 picks a free one")
        ->type_name("N")
        ->check(whole_number(0, 65535))
        ->capture_default_str();
    command
        ->add_option("--bind", arguments->bind,
                     "the address to listen on; any but this computer's own (loopback) lets "
                     "other computers reach the page")
        ->type_name("ADDRESS")
        ->capture_default_str();
    add_screen_option(*command, arguments->screen);
    command->add_flag("--open", arguments->open, "open the page in the desktop's browser");
    command->add_flag("--read-only", arguments->read_only,
                      "serve without edit mode: the page changes no file");
    // The empty group name keeps this option out of the help text, though it is still accepted.
    command->add_option("--web", arguments->web, "The folder of the page's files")
        ->transform(path_argument())
        ->group("");
    // Runs only when the serve subcommand was given, after its options are filled in; otherwise
    // status is left alone.
    command->callback([arguments, &status] { status = run_serve(*arguments); });
}

}  // namespace panelhost
