// panelhost click MODULE GAUGE [--params PARAMETERS] [--times N]: the host's
// side of a gauge's set-up and clicks, call by call, numbers with their
// names beside them: what module code sent, and what the host read.
#include <iostream>
#include <optional>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "exit_status.h"
#include "explain/gauge_run.h"
#include "map_at_option.h"
#include "module_input.h"
#include "named_gauge.h"
#include "vocabulary/help_ids.h"

namespace panelhost {
namespace {

// The 1 for times stands when --times is not given; a number that is given has passed
// whole_number(0, 1000).
struct ClickArguments {
    uint32_t map_at = 0;
    std::string file;
    std::string gauge;
    std::optional<std::string> parameters;
    int times = 1;
};

// Prints one set-up or one click, each line beginning with its label. A phase without calls still
// gets a line, and one that was stopped lists the calls it made before it says why.
void print_phase(const std::string& label, const host::explain::Phase& phase) {
    for (const auto& call : phase.calls)
        std::cout << label << ": " << (phase.sent_by_host ? "the host sends " : "")
                  << host::explain::call_numbers(call) << '\n';
    if (phase.calls.empty()) std::cout << label << ": no call\n";
    if (phase.over_budget) std::cout << label << ": stopped: " << *phase.over_budget << '\n';
}

// Runs the gauge first and prints afterwards: the set-ups, then the clicks, then any fault. The
// value returned becomes the exit status.
int click(const ClickArguments& args) {
    auto gauge = open_named_gauge(args.file, args.gauge, {.map_at = args.map_at});
    if (!gauge) {
        report_failure(std::cerr, "click", gauge.error());
        return kBadInput;
    }
    auto run =
        host::explain::run_gauge(gauge->module, gauge->header(), args.parameters, args.times);
    if (!run) {
        report_failure(std::cerr, "click", run.error());
        return kBadInput;
    }
    // Labels count from 1, so setups[0] is printed as "set-up 1".
    for (size_t i = 0; i < run->setups.size(); ++i) {
        const std::string label = "set-up " + std::to_string(i + 1);
        // Without a service callback there are no calls to list, but the face and tooltip below
        // are still printed, since the host reads them either way.
        if (!run->has_service_callback) {
            std::cout << label << ": no service_callback: no code runs\n";
        } else {
            print_phase(label, run->setups[i]);
        }
        const uint32_t tooltip = run->setups[i].tooltip;
        std::cout << label << ": the host reads face " << run->setups[i].face << ", "
                  << (tooltip == host::vocabulary::kNoHelpId
                          ? "no tooltip (0)"
                          : "tooltip " + host::vocabulary::help_id_label(tooltip))
                  << '\n';
    }
    // A gauge without a mouse-rectangle list takes no click at all: the
    // set-ups are shown, and asking for a click is what cannot be done.
    if (!run->has_mouse_rects && !run->clicks.empty()) {
        // Reached only when the run holds clicks, so a run without them shows the set-ups of such
        // a gauge and does not fail here.
        report_failure(std::cerr, "click",
                       host::Error::in(args.file, "gauge " + args.gauge +
                                                      " has no mouse rectangles, so nothing "
                                                      "in it can be clicked"));
        return kBadInput;
    }
    for (size_t i = 0; i < run->clicks.size(); ++i) {
        const std::string label = "click " + std::to_string(i + 1);
        print_phase(label, run->clicks[i]);
        // Repeated under every click, so that no list of calls is taken for all that the click
        // does.
        if (run->unknown_area)
            std::cout << label << ": what else a click does is not known: " << *run->unknown_area
                      << '\n';
    }
    // Reported last, so that the calls recorded in the run are printed before the fault; the
    // status is then kBadInput even though there was output.
    if (run->fault) {
        report_failure(std::cerr, "click", host::Error::in(args.file, *run->fault));
        return kBadInput;
    }
    return kNothingFound;
}

}  // namespace

void add_click_command(CLI::App& app, int& status) {
    auto args = std::make_shared<ClickArguments>();
    auto* command = app.add_subcommand(
        "click",
        "Set a gauge up and click it as the simulator does, and list every call its code makes "
        "to the simulator (its services), in order, with names beside the numbers: what a "
        "module's author needs to see.");
    add_module_argument(*command, args->file);
    // The shared helper leaves GAUGE optional, and this command has nothing to run without it.
    add_gauge_argument(*command, args->gauge)->required();
    add_parameters_option(*command, args->parameters);
    // The check is made during parsing, so "1001" or "ten" is refused before the callback runs.
    command->add_option("--times", args->times, "how many clicks, from 0 to 1000 (1 if not given)")
        ->type_name("N")
        ->check(whole_number(0, 1000));
    add_map_at_option(*command, args->map_at);
    // The callback's copy of the shared pointer keeps the arguments alive until parsing is done;
    // status belongs to the caller and must last as long.
    command->callback([args, &status] { status = click(*args); });
}

}  // namespace panelhost
