// panelhost set, add and remove: panel.cfg edited from the command line,
// through the same edits, checks and writing as panel --fix and the live
// page (host/panel/config_file_edit.h). Each prints the unified diff of
// what it wrote and the file's new digest, which --if-unchanged takes.
//
//     panelhost set PANEL Window00 gauge07 x=412 y=96
//     panelhost set PANEL Window00 window_pos=0.1,0.2 title="Main panel"
//     panelhost add gauge PANEL Window00 "Sarvek_Instr!GPS_Toggle, 412, 96, 19, 19"
//     panelhost add window PANEL file=gps.bmp size_mm=300,200 --title GPS
//     panelhost remove PANEL Window00 gauge07
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "config/document_edits.h"
#include "config/panel_sections.h"
#include "edit_json.h"
#include "exit_status.h"
#include "json_output.h"
#include "module_input.h"
#include "panel/config_file_edit.h"
#include "panel/drawn_widths.h"
#include "path_argument.h"
#include "platform/path_display.h"
#include "platform/program_folder.h"

namespace panelhost {
namespace {

namespace panel = host::panel;

// One set of options serves all the edit commands. What words means depends on the command: set,
// add gauge and remove take the section from words[0], while add window takes every word as a key.
// Only set fills gauge_folders, and only add window fills title; set takes a title as title=TEXT
// among its words.
struct EditOptions {
    std::string panel;
    std::vector<std::string> words;
    std::vector<std::string> gauge_folders;
    std::string if_unchanged;
    std::string title;
    bool dry_run = false;
    bool json = false;
};

// Adds what the edit commands share. PANEL is added before the words because CLI11 fills
// positionals in the order they were added: the first word is the panel and the rest go into
// words. The words are not marked required, so each command that needs some counts them itself and
// can say what is missing.
void add_edit_options(CLI::App* command, EditOptions& options, const char* words,
                      const char* words_help) {
    add_panel_argument(*command, options.panel);
    command->add_option(words, options.words, words_help)->type_name("");
    command
        ->add_option("--if-unchanged", options.if_unchanged,
                     "write only if panel.cfg is still as it was when its digest (SHA-256) was "
                     "taken: the digest the edit before printed, or sha256sum gives")
        ->type_name("DIGEST");
    command->add_flag("--dry-run", options.dry_run, "print what would change, write nothing");
    command->add_flag("--json", options.json, "say what was done as JSON, for scripts");
}

// NAME=VALUE: the name, and everything after the first "=".
host::Result<std::pair<std::string, std::string>> assignment(const std::string& word) {
    // Only the first "=" splits the word, so "title=A=B" gives the name title and the value "A=B".
    // "x=" gives an empty value, while "=5" is refused because it has no name.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
        return host::Error::plain("'" + word + "' is not NAME=VALUE");
    return std::pair{word.substr(0, equals), word.substr(equals + 1)};
}

// With --json the document is all that is printed. Otherwise the diff comes first, then one line
// saying what became of the file, then the backup if one was kept.
void print_edit(const panel::FileEdit& edit, const std::string& command, bool json) {
    if (json) {
        std::cout << json_document(file_edit_json(edit)) << "\n";
        return;
    }
    std::cout << edit.diff;
    const std::string file = host::display_path(edit.path);
    const std::string who = "panelhost " + command + ": ";
    // Tested before written, so a dry run that would change nothing says just that and does not
    // speak of a write held back.
    if (edit.after == edit.before)
        std::cout << who << file << ": nothing to change\n";
    else if (!edit.written)
        std::cout << who << "--dry-run: nothing was written to " << file << "\n";
    else
        std::cout << who << "wrote " << file << " (digest " << edit.digest_after << ")\n";
    if (edit.backup)
        std::cout << who << "kept " << file << " as it was before today's first change in "
                  << host::display_path(*edit.backup) << "\n";
}

// Runs one edit command: the edits made from the file as read, written
// with the checks every edit gets.
void run_edits(const EditOptions& options, const std::string& command, int& status,
               const panel::EditsFrom& make) {
    // The callback make gets the document as edit_config_file read it and returns the edits. The
    // command line is therefore turned into edits against the file's present content, and commands
    // that need the document, such as add window, can look things up in it.
    panel::FileEditOptions file_options;
    // An empty string means the option was not given, so the condition is left unset and no digest
    // is asked for.
    if (!options.if_unchanged.empty()) file_options.if_unchanged = options.if_unchanged;
    file_options.dry_run = options.dry_run;
    auto edit = panel::edit_config_file(options.panel, make, file_options);
    // On failure nothing is printed to stdout, not even a diff; the message goes to stderr under
    // the command's name.
    if (!edit) {
        report_failure(std::cerr, command, edit.error());
        status = kBadInput;
        return;
    }
    print_edit(*edit, command, options.json);
    // Success is kNothingFound whether the file was changed, left as it was or only tried with
    // --dry-run, so a script has to read the output to tell these apart.
    status = kNothingFound;
}

// Turns the words into edits in the order given. A second word without "=" is the key of a gauge
// line, and the assignments after it set parts of that line; otherwise they set keys of the window
// itself.
host::Result<std::vector<panel::Edit>> set_edits(const panel::PanelDocument& document,
                                                 const EditOptions& options) {
    if (options.words.empty())
        return host::Error::plain("name the section: Window00, then KEY=VALUE or a gauge line");
    const std::string& section = options.words[0];
    std::vector<panel::Edit> edits;
    const bool gauge_line =
        options.words.size() > 1 && options.words[1].find('=') == std::string::npos;
    // The index of the first assignment. "Window00 gauge07 x=412 y=96" gives 2 and two gauge field
    // edits; "Window00 window_pos=0.1,0.2" gives 1 and one key edit.
    const std::size_t first = gauge_line ? 2 : 1;
    // Catches a section alone (1 word, first is 1) as well as a section and gauge key with nothing
    // after them (2 words, first is 2).
    if (options.words.size() <= first) return host::Error::plain("nothing to set: give NAME=VALUE");
    for (std::size_t i = first; i < options.words.size(); ++i) {
        auto pair = assignment(options.words[i]);
        // One bad word gives up the whole command: the edits gathered so far are dropped, so a
        // mistyped line is not carried out in part.
        if (!pair) return pair.error();
        const auto& [name, value] = *pair;
        if (gauge_line) {
            // Only names that are parts of a gauge line are taken here, so a window key such as
            // visible=0 after a gauge key is an error.
            const auto field = panel::gauge_field_named(name);
            if (!field)
                return host::Error::plain("'" + name +
                                          "' is not a part of a gauge line: module, gauge, x, y, "
                                          "w, h or parameters");
            edits.push_back(panel::SetGaugeField{
                section, options.words[1], *field, panel::Expected::anything(), value, {}});
        } else if (name == "title") {
            // For a window, title has an edit of its own and is not written as a key of the
            // section. This test comes after the gauge line case, so title=TEXT after a gauge key
            // is refused as an unknown part.
            edits.push_back(panel::SetTitle{section, panel::Expected::anything(), value});
        } else {
            edits.push_back(panel::SetKey{section, name, panel::Expected::anything(), value});
        }
    }
    // A height without a width keeps the width the gauge is drawn with.
    return panel::with_drawn_widths(document, std::move(edits),
                                    {options.panel, options.gauge_folders, host::program_folder()});
}

void add_set(CLI::App& app, int& status) {
    auto options = std::make_shared<EditOptions>();
    auto* command = app.add_subcommand(
        "set",
        "Set keys of a window (KEY=VALUE, title=TEXT) or parts of a gauge line (module, gauge, x, "
        "y, w, h, parameters) in panel.cfg, changing nothing else.");
    add_edit_options(command, *options, "CHANGES",
                     "the window section, for a gauge line its key, then NAME=VALUE for each "
                     "part to set: Window00 gauge07 x=412 y=96, or Window00 window_pos=0.1,0.2 "
                     "visible=0 title=Main");
    add_gauge_folders_option(*command, options->gauge_folders,
                             "a folder of modules, for the width a gauge line keeps when only its "
                             "height is set; give it once for each folder");
    // The outer lambda runs during parsing, after add_set has returned, so it copies the shared
    // pointer. The inner one may capture by reference, because it is used only while run_edits is
    // running.
    command->callback([options, &status] {
        run_edits(*options, "set", status,
                  [&](const panel::PanelDocument& d) { return set_edits(d, *options); });
    });
}

void add_add(CLI::App& app, int& status) {
    auto* add = app.add_subcommand("add", "Add a gauge line or a window section to panel.cfg.");
    // add does nothing by itself: exactly one of gauge and window must follow it.
    add->require_subcommand(1);

    // gauge and window each get their own EditOptions, so the words and flags of one are not bound
    // to the variables of the other.
    auto gauge = std::make_shared<EditOptions>();
    auto* gauge_command = add->add_subcommand(
        "gauge",
        "Add a gauge line to a window under the lowest free gaugeNN, written as its other lines "
        "are.");
    add_edit_options(gauge_command, *gauge, "LINE",
                     "the window section, then the gauge line as panel.cfg writes it after "
                     "gaugeNN=: Window00 \"Sarvek_Instr!GPS_Toggle, 412, 96, 19, 19, "
                     "tGPS_PANEL\"");
    gauge_command->callback([gauge, &status] {
        run_edits(*gauge, "add gauge", status,
                  [&](const panel::PanelDocument&) -> host::Result<std::vector<panel::Edit>> {
                      // Two words are the least that can work: the section and at least one word
                      // of the gauge line.
                      if (gauge->words.size() < 2)
                          return host::Error::plain(
                              "give the section and the gauge line: Window00 "
                              "\"Module!Gauge, x, y, w, h\"");
                      // A gauge line typed without quotes arrives as several words, which are
                      // joined again with single spaces: "Sarvek_Instr!GPS_Toggle," "412," "96"
                      // becomes "Sarvek_Instr!GPS_Toggle, 412, 96". A quoted line is one word and
                      // stays as it is.
                      std::string line;
                      for (std::size_t i = 1; i < gauge->words.size(); ++i)
                          line += (i > 1 ? " " : "") + gauge->words[i];
                      // The section and the joined line become one edit here; a line that cannot
                      // be turned into one ends the command with that error.
                      auto added = panel::gauge_line_value(gauge->words[0], line);
                      if (!added) return added.error();
                      return std::vector<panel::Edit>{*added};
                  });
    });

    auto window = std::make_shared<EditOptions>();
    auto* window_command = add->add_subcommand(
        "window", "Add a window section, numbered next after the windows the simulator loads.");
    add_edit_options(window_command, *window, "KEYS",
                     "the window's keys, KEY=VALUE each: file=gps.bmp size_mm=300,200 "
                     "window_pos=0.7,0.1 visible=0");
    window_command
        ->add_option("--title", window->title,
                     "its title, in [Window Titles]: the name in the simulator's view menu")
        ->type_name("TEXT");
    window_command->callback([window, &status] {
        run_edits(
            *window, "add window", status,
            [&](const panel::PanelDocument& document) -> host::Result<std::vector<panel::Edit>> {
                // Worked out from the document inside the callback, because the number depends on
                // the windows the file holds when the edit is made.
                const std::optional<int> number = panel::next_window_number(document);
                panel::AddWindow added{number, {}};
                // Every word has to be KEY=VALUE, as no section is named here. The keys keep the
                // order they were given in, and no words at all gives a section without keys.
                for (const std::string& word : window->words) {
                    auto pair = assignment(word);
                    if (!pair) return pair.error();
                    added.keys.push_back(*pair);
                }
                std::vector<panel::Edit> edits{added};
                // The title edit names the new section by its number, so it can be made only when
                // there is one. It follows the AddWindow edit in the list and is made with
                // Expected::absent(), where set uses Expected::anything().
                if (!window->title.empty() && number)
                    edits.push_back(panel::SetTitle{panel::window_name(*number),
                                                    panel::Expected::absent(), window->title});
                return edits;
            });
    });
}

void add_remove(CLI::App& app, int& status) {
    auto options = std::make_shared<EditOptions>();
    auto* command =
        app.add_subcommand("remove", "Remove a line (a gauge line or a key) from panel.cfg.");
    add_edit_options(command, *options, "LINE",
                     "the window section and the key of the line: Window00 gauge07");
    command->callback([options, &status] {
        run_edits(
            *options, "remove", status,
            [&](const panel::PanelDocument&) -> host::Result<std::vector<panel::Edit>> {
                // Exactly two words, so that a third, such as another key, is refused and not
                // silently passed over.
                if (options->words.size() != 2)
                    return host::Error::plain("give the section and the key: Window00 gauge07");
                return std::vector<panel::Edit>{panel::RemoveLine{
                    options->words[0], options->words[1], panel::Expected::anything()}};
            });
    });
}

}  // namespace

// Each command keeps the reference to status in its callback and writes to it only when CLI11 runs
// that callback, so status must outlive the parsing of app.
void add_edit_commands(CLI::App& app, int& status) {
    add_set(app, status);
    add_add(app, status);
    add_remove(app, status);
}

}  // namespace panelhost
