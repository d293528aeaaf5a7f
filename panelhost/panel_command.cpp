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

#include "arguments.h"
#include "commands.h"
#include "core/utf8_path.h"
#include "draw/png.h"
#include "edit_json.h"
#include "exit_status.h"
#include "json_output.h"
#include "map_at_option.h"
#include "module_input.h"
#include "panel/config_file_edit.h"
#include "panel/fix_plan.h"
#include "panel/panel_pictures.h"
#include "panel/panel_run.h"
#include "path_argument.h"
#include "pixel_size_option.h"
#include "platform/content_digest.h"
#include "platform/path_display.h"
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
    // Kept as typed and parsed in run, so a bad setting ends as an error of the command.
    std::vector<std::string> values;
    // Empty when --screen is not given; the run options then keep their own default.
    std::string screen;
    bool json = false;
    // Has an effect only together with output, since the pictures alone use it.
    bool overlay = false;
    bool fix = false;
    bool dry_run = false;
    uint32_t map_at = 0;
};

// panel --fix: every finding's one fix, written as the edit commands
// write (host/panel/config_file_edit.h) to the panel.cfg the run read,
// refused if it changed since; a fix that would touch the bytes of one
// before it is not applied, and said.
host::Result<panel::FileEdit> apply_fixes(const panel::PanelRun& run, bool dry_run,
                                          std::ostream& out) {
    const panel::PanelScene& scene = run.session->scene();
    std::vector<panel::Finding> findings;
    for (const panel::ReportFinding& f : run.report.findings) findings.push_back(f.finding);
    // The plan is made against the document the run holds, so the findings and the edits refer to
    // the same bytes.
    const panel::FixPlan plan = panel::plan_fixes(scene.document(), findings);
    // A skipped fix is told and does not stop the others; plan.edits is still applied below.
    for (const panel::UnappliedFix& skipped : plan.not_applied)
        out << "panelhost panel: not fixed: " << skipped.finding.file << ":" << skipped.finding.line
            << ":" << skipped.finding.column << ": " << skipped.why << "\n";
    panel::FileEditOptions file_options;
    // Hashes the bytes held in memory, not the file as it is now. A digest taken from the file
    // here would accept a change saved since the run, and the edits would land on bytes they were
    // not planned for.
    file_options.if_unchanged = host::sha256_hex(scene.document().bytes());
    file_options.dry_run = dry_run;
    // The callback ignores the document it is handed, because the edits are already planned;
    // if_unchanged is what ties them to the file being edited.
    return panel::edit_config_file(
        scene.config_path(),
        [&](const panel::PanelDocument&) -> host::Result<std::vector<panel::Edit>> {
            return plan.edits;
        },
        file_options);
}

// Every window into DIR/<section>.png and the screen as the flight starts
// into DIR/start.png, drawn from the session as the report describes it.
host::Result<report::Pictures> write_pictures(const panel::PanelSession& session,
                                              const panel::PanelReport& report,
                                              const std::string& folder, bool overlay) {
    std::error_code error;
    const fs::path at = host::path_of(folder);
    fs::create_directories(at, error);
    // The result of create_directories is not looked at; this test decides. A folder that was
    // there before passes, while a file of that name or a folder that could not be made fails.
    if (!fs::is_directory(at, error))
        return host::Error::in(folder, "cannot make the output folder");
    // Laid out for the screen size the report carries, so the pictures and the report describe the
    // same screen.
    const panel::ScreenLayout layout =
        panel::screen_layout(session, panel::PixelSize{report.screen_width, report.screen_height});
    auto drawn = panel::draw_panel_pictures(session, layout, overlay);
    if (!drawn) return drawn.error();
    report::Pictures written;
    for (const auto& [section, picture] : drawn->windows) {
        // A section called Window00 becomes Window00.png. The name is joined as a filesystem path
        // and turned back to UTF-8 for the writer and the report.
        const std::string path = host::utf8_of(at / host::path_of(section + ".png"));
        // The first picture that cannot be saved ends the work; those saved before it stay in the
        // folder.
        if (auto saved = host::draw::write_png(picture, path); !saved) return saved.error();
        written.windows[section] = path;
    }
    const std::string path = host::utf8_of(at / "start.png");
    if (auto saved = host::draw::write_png(*drawn->start, path); !saved) return saved.error();
    written.start = path;
    return written;
}

// Carries out the command in a fixed order: parse the settings, run the panel, apply fixes, draw,
// report. The exit status is set only when everything went through; on an error it is left for the
// caller to set.
host::Status run(const PanelOptions& options, int& status) {
    panel::RunOptions run_options;
    for (const std::string& text : options.values) {
        auto setting = host::render::parse_value_setting(text);
        if (!setting) return host::Error::plain("--value " + setting.error().message);
        // Stored by token, so the last setting wins: 1 and then 2 for the same token leaves 2.
        run_options.session.values[setting->token] = setting->number;
    }
    if (!options.screen.empty()) {
        auto screen = parse_pixel_size("--screen", options.screen, kLeastScreenSide);
        if (!screen) return screen.error();
        run_options.screen = *screen;
    }
    const panel::SceneSource source{options.panel, options.gauge_folders, host::program_folder(),
                                    options.map_at};
    auto run = panel::run_panel(source, run_options);
    if (!run) return run.error();
    // With --fix the report is the one of the file it leaves.
    std::optional<panel::FileEdit> fixed;
    if (options.fix) {
        // With --json, standard output must hold the document and nothing else, so the notes on
        // skipped fixes go to the error stream and the diff below is not printed.
        auto edit = apply_fixes(*run, options.dry_run, options.json ? std::cerr : std::cout);
        if (!edit) return edit.error();
        if (!options.json) std::cout << edit->diff;
        // When nothing was written the first run still describes the file, so it is kept and the
        // panel is not read twice.
        if (edit->written) {
            // The first run's modules go before the second maps its own, at
            // the same addresses with --map-at.
            run = host::Error::plain("read anew");
            // If this second run fails, its error is returned with the fixes already written to
            // the file.
            run = panel::run_panel(source, run_options);
            if (!run) return run.error();
        }
        fixed = std::move(edit).value();
    }
    // Bound only after the fixing step, because that step may replace run, and a reference taken
    // earlier would point into the run that is gone.
    const panel::PanelReport& report = run->report;

    // Stays empty without -o, and both forms of the report take it that way.
    report::Pictures pictures;
    if (!options.output.empty()) {
        auto drawn = write_pictures(*run->session, report, options.output, options.overlay);
        if (!drawn) return drawn.error();
        pictures = std::move(drawn).value();
    }
    if (options.json) {
        json document = report::report_json(report);
        document["pictures"] = pictures.windows;
        // The key is there in either case, null when no start picture was written, so a script can
        // read it without a test; "fixed" appears only with --fix.
        document["start_picture"] = pictures.start ? json(*pictures.start) : json(nullptr);
        if (fixed) document["fixed"] = file_edit_json(*fixed);
        std::cout << json_document(document) << "\n";
    } else {
        // A dry run fills in fixed as well, so its presence alone does not mean that the file was
        // written.
        if (fixed && fixed->written)
            std::cout << "panelhost panel: wrote " << host::display_path(fixed->path) << " (digest "
                      << fixed->digest_after << ")\n";
        if (fixed && fixed->backup)
            std::cout << "panelhost panel: kept " << host::display_path(fixed->path)
                      << " as it was before today's first change in "
                      << host::display_path(*fixed->backup) << "\n";
        report::print_report(std::cout, report, pictures);
    }
    // Counts the report bound above: after a --fix that wrote, only what is still wrong in the new
    // file counts, while a dry run answers for the file as it stands.
    status = report.counted_findings() > 0 ? kFindings : kNothingFound;
    return {};
}

}  // namespace

// The callback keeps a reference to status, so the caller's variable must outlive the parsing of
// the command line.
void add_panel_command(CLI::App& app, int& status) {
    // Shared because the options are bound to these fields by reference and the callback runs
    // during parsing, after this function has returned; the callback's copy of the pointer keeps
    // them alive.
    auto options = std::make_shared<PanelOptions>();
    auto* command = app.add_subcommand(
        "panel",
        "Read a panel folder as the simulator does: where each module is found, each window, "
        "what a click on each button does, and every problem in panel.cfg at its line; with -o, "
        "draw every window and the screen as the flight starts.");
    add_panel_argument(*command, options->panel);
    command
        ->add_option("-o,--output", options->output,
                     "draw each window into FOLDER (Window00.png, ...) and the screen as the "
                     "flight starts into FOLDER/start.png")
        ->type_name("FOLDER")
        ->transform(path_argument());
    add_gauge_folders_option(*command, options->gauge_folders,
                             "a folder of modules the panel names, such as the simulator's Gauges "
                             "folder, looked in after the panel folder; give it once for each "
                             "folder");
    add_values_option(*command, options->values);
    add_screen_option(*command, options->screen);
    command->add_flag("--json", options->json, "the report as JSON, for scripts");
    command->add_flag("--overlay", options->overlay,
                      "outline every click and tooltip area (mouse rectangle) in the pictures");
    command->add_flag("--fix", options->fix,
                      "make every fix a finding offers in panel.cfg (a misspelt name, a missing "
                      "]), keeping the day's first copy beside it, print what changed, then "
                      "report on the file as it is now");
    // CLI11 looks up the name given to needs at once and throws if it does not know it, so --fix
    // has to be added before this flag.
    command
        ->add_flag("--dry-run", options->dry_run,
                   "with --fix: print what would change, write nothing")
        ->needs("--fix");
    add_map_at_option(*command, options->map_at);
    command->callback([options, &status] {
        // An error is printed here and becomes kBadInput, which keeps a panel that could not be
        // processed apart from one that was read and has findings.
        if (auto done = run(*options, status); !done) {
            report_failure(std::cerr, "panel", done.error());
            status = kBadInput;
        }
    });
}

}  // namespace panelhost
