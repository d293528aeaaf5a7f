// panelhost panel: loads a panel folder as the simulator would (its
// panel.cfg, the modules it names, the windows' backgrounds), reports what
// is wrong with the lines where it is, shows which button opens which
// window, and with -o draws every window and the screen as the flight
// starts.
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands.h"
#include "core/utf8_path.h"
#include "draw/png.h"
#include "exit_status.h"
#include "json_output.h"
#include "module_input.h"
#include "panel/panel_pictures.h"
#include "panel/panel_run.h"
#include "path_argument.h"
#include "pixel_size_option.h"
#include "platform/program_folder.h"
#include "render/value_settings.h"
#include "report/report_json.h"
#include "report/report_text.h"

namespace panelhost {
namespace {

namespace fs = std::filesystem;
namespace panel = host::panel;
using nlohmann::json;

struct PanelOptions {
    std::string panel;
    std::string output;
    std::vector<std::string> gauge_folders;
    std::vector<std::string> values;
    std::string screen;
    bool json = false;
    bool overlay = false;
};

// Every window into DIR/<section>.png and the screen as the flight starts
// into DIR/start.png, drawn from the session as the report describes it.
host::Result<report::Pictures> write_pictures(const panel::PanelSession& session,
                                              const panel::PanelReport& report,
                                              const std::string& folder, bool overlay) {
    std::error_code error;
    const fs::path at = host::path_of(folder);
    fs::create_directories(at, error);
    if (!fs::is_directory(at, error))
        return host::Error::in(folder, "cannot make the output folder");
    const panel::ScreenLayout layout =
        panel::screen_layout(session, panel::PixelSize{report.screen_width, report.screen_height});
    auto drawn = panel::draw_panel_pictures(session, layout, overlay);
    if (!drawn) return drawn.error();
    report::Pictures written;
    for (const auto& [section, picture] : drawn->windows) {
        const std::string path = host::utf8_of(at / host::path_of(section + ".png"));
        if (auto saved = host::draw::write_png(picture, path); !saved) return saved.error();
        written.windows[section] = path;
    }
    const std::string path = host::utf8_of(at / "start.png");
    if (auto saved = host::draw::write_png(*drawn->start, path); !saved) return saved.error();
    written.start = path;
    return written;
}

host::Status run(const PanelOptions& options, int& status) {
    panel::RunOptions run_options;
    for (const std::string& text : options.values) {
        auto setting = host::render::parse_value_setting(text);
        if (!setting) return host::Error::plain("--value " + setting.error().message);
        run_options.session.values[setting->token] = setting->number;
    }
    if (!options.screen.empty()) {
        auto screen = parse_pixel_size("--screen", options.screen, kLeastScreenSide);
        if (!screen) return screen.error();
        run_options.screen = *screen;
    }
    auto run = panel::run_panel({options.panel, options.gauge_folders, host::program_folder()},
                                run_options);
    if (!run) return run.error();
    const panel::PanelReport& report = run->report;

    report::Pictures pictures;
    if (!options.output.empty()) {
        auto drawn = write_pictures(*run->session, report, options.output, options.overlay);
        if (!drawn) return drawn.error();
        pictures = std::move(drawn).value();
    }
    if (options.json) {
        json document = report::report_json(report);
        document["pictures"] = pictures.windows;
        document["start_picture"] = pictures.start ? json(*pictures.start) : json(nullptr);
        std::cout << json_document(document) << "\n";
    } else {
        report::print_report(std::cout, report, pictures);
    }
    status = report.counted_findings() > 0 ? kFindings : kNothingFound;
    return {};
}

}  // namespace

void add_panel_command(CLI::App& app, int& status) {
    auto options = std::make_shared<PanelOptions>();
    auto* command = app.add_subcommand(
        "panel",
        "Load a panel folder as the simulator would: report its problems with their lines, show "
        "which button opens which window, and draw every window.");
    command->add_option("panel", options->panel, "the panel folder, or its panel.cfg")
        ->transform(path_argument())->required();
    command->add_option("-o,--output", options->output,
                        "draw each window into DIR/<section>.png and the screen at start into "
                        "DIR/start.png")
        ->transform(path_argument());
    command
        ->add_option("--gauges", options->gauge_folders,
                     "a folder of modules, looked in after the panel folder (repeatable)")
        ->transform(path_argument())
        ->allow_extra_args(false);
    command
        ->add_option("--value", options->values,
                     "NAME=V: the simulator value the needles read (name or token number)")
        ->allow_extra_args(false);
    command->add_option("--screen", options->screen,
                        "WxH: the simulator's screen in pixels, on which window_pos and "
                        "window_size place the windows (1280x800 if not given)");
    command->add_flag("--json", options->json, "the report as JSON");
    command->add_flag("--overlay", options->overlay,
                      "outline every mouse rectangle with its tooltip in the pictures");
    command->callback([options, &status] {
        if (auto done = run(*options, status); !done) {
            report_failure(std::cerr, "panel", done.error());
            status = kBadInput;
        }
    });
}

}  // namespace panelhost
