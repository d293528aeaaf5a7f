/*
 * Loads modules from the dist directory and passes single calls into them to measure, each under a
 * label of table, row and column and with the code range of the module it enters. The toggle
 * module goes first: service codes, default clicks, then clicks by string, where the recording
 * host's calls are compared with the literal reference's log. The analog modules follow, routine
 * by routine and then needle by needle. A module's recording host is installed before its code is
 * called, and a load, lookup, install or comparison that fails ends the process through stop.
 */
#include "run_scenarios.h"

#include <cstdio>
#include <string>
#include <vector>

#include "click_strings.h"
#include "literal_commands.h"
#include "measure.h"
#include "records/gauge_records.h"
#include "runtime/classic_driver.h"
#include "runtime/needle_driver.h"
#include "runtime/recording_host.h"
#include "runtime/serviced_driver.h"
#include "scenarios.h"

namespace bench {
namespace {

using host::Status;

struct Built {
    host::LoadedModule image;
    host::ModuleRecords records;
};

// Exits with status 2. The scenarios therefore never go on with a module that is only partly
// usable.
[[noreturn]] void stop(const std::string& what) {
    std::fprintf(stderr, "gauge_bench: %s\n", what.c_str());
    std::exit(2);
}

// Both results are checked before either is moved out, so a Built always holds an image together
// with the records read from it.
Built load(const std::string& dist, const std::string& module) {
    auto image = host::load_module(dist + "/" + module + ".gau");
    if (!image) stop(image.error().text());
    auto records = host::read_module_records(*image);
    if (!records) stop(records.error().text());
    return {std::move(image).value(), std::move(records).value()};
}

// The reference points into built.records, so the Built must outlive its use. The first gauge with
// a matching name wins.
const host::GaugeHeaderRecord& gauge_named(const Built& built, const std::string& name) {
    for (const auto& header : built.records.gauges) {
        if (header.gauge_name == name) return header;
    }
    stop(built.image.file() + ": no gauge named " + name);
}

host::GaugeInstance instance(const Built& built, const std::string& name,
                             std::optional<std::string> parameters) {
    auto created = host::GaugeInstance::create(gauge_named(built, name), std::move(parameters));
    if (!created) stop(created.error().text());
    return std::move(created).value();
}

// Drops the value and keeps the error, so that calls with different result types all hand measure
// a Status.
template <class T>
Status status_of(const host::Result<T>& result) {
    if (!result) return result.error();
    return {};
}

// The module's events of the last click, as the recording host saw them,
// must be the literal reference's: the two count the same work.
void expect_same_events(const host::RecordingHost& host, const literal::EventLog& log,
                        const std::string& what) {
    std::vector<literal::Event> module_events;
    for (const host::ServiceCall& call : host.calls()) {
        // The literal log holds events only, so a click that reaches another service has no
        // counterpart there and stops the run.
        if (call.slot != host::ServiceSlot::send_event)
            stop(what + ": the click called " + call.service);
        module_events.push_back({call.arguments.at(0), call.arguments.at(1)});
    }
    // The sizes are compared first because the loop indexes both lists: with 3 module events and a
    // count of 2, same is already false and log.events[2] is never read. A dropped event also
    // counts as a mismatch.
    bool same = log.dropped == 0 && module_events.size() == log.count;
    for (size_t i = 0; same && i < module_events.size(); ++i) {
        same = module_events[i].event_id == log.events[i].event_id &&
               module_events[i].value == log.events[i].value;
    }
    if (!same)
        stop(what + ": the module sent " + std::to_string(module_events.size()) +
             " events, the literal reference " + std::to_string(log.count + log.dropped) +
             ", or other ones");
}

void measure_service_callback(const Built& toggles) {
    const std::string range = code_range(toggles.image);
    host::GaugeInstance gauge = instance(toggles, kParameterisedGauge, "tGPS_PANEL");
    for (uint32_t code : kOtherServiceCodes) {
        measure({kEntryTable, "service_callback", "code " + std::to_string(code)}, range,
                [&] { return gauge.notify(code); });
    }
    for (const InstallString& string : kInstallStrings) {
        // One instance serves both columns, so the first pass is its first code 2 and the second
        // pass a repeat. Each string gets a new instance, or its first install would already be a
        // later one.
        host::GaugeInstance fresh = instance(toggles, kParameterisedGauge, string.parameters);
        for (const char* column : {kFirstInstall, kLaterInstall}) {
            measure({kEntryTable, std::string("service_callback, ") + string.name, column}, range,
                    [&] { return fresh.notify(kInstallServiceCode); });
        }
    }
}

void measure_clicks(const Built& toggles, host::RecordingHost& host) {
    const std::string range = code_range(toggles.image);
    for (const char* name : {kParameterisedGauge, kSeatGauge}) {
        host::GaugeInstance gauge = instance(toggles, name, std::nullopt);
        measure({kDefaultClickTable, name, "no parameters"}, range,
                [&] { return status_of(gauge.click(kChildClickFlags)); });
    }

    static literal::EventLog log;  // too large for the stack
    auto click_both = [&](const std::string& row, const std::string& column,
                          const std::string& text) {
        host::GaugeInstance gauge = instance(toggles, kParameterisedGauge, text);
        // Also discards what the default clicks above recorded, since the comparison takes every
        // recorded call as belonging to this click.
        host.clear_calls();
        measure({kClickTable, row, column}, range,
                [&] { return status_of(gauge.click(kChildClickFlags)); });
        log = {};
        // The reference is compiled into the benchmark and lies outside the module's range, hence
        // kAllCode.
        measure({kLiteralTable, row, column}, kAllCode, [&] {
            literal::run_click_commands(text.c_str(), log);
            return Status{};
        });
        // Runs after both measured calls, so the comparison is part of neither.
        expect_same_events(host, log, row + ", " + column + " bytes");
    };
    click_both(kOneByteClick, "1", kOneByteClick);
    for (const ClickStringKind& kind : kClickStringKinds) {
        for (size_t length : kClickStringLengths) {
            click_both(kind.name, std::to_string(length), click_string(kind, length));
        }
    }
}

void measure_classic_gauge(const Built& analog) {
    const std::string range = code_range(analog.image);
    host::ClassicGauge gauge(analog.records.gauges.at(0));
    // In the order of a gauge's life, so that kill follows install.
    for (int r = 0; r < int(host::layout::kClassicRoutineNames.size()); ++r) {
        // One gauge object goes through all the routines. The column is the bare file name:
        // dist/Tavelin_Oil.gau gives Tavelin_Oil.gau, and a name without a slash stays whole,
        // because npos + 1 is 0.
        const auto routine = host::layout::ClassicRoutine(r);
        measure({kEntryTable, std::string(host::layout::routine_name(routine)),
                 analog.image.file().substr(analog.image.file().rfind('/') + 1)},
                range, [&] { return status_of(gauge.call(routine, 0)); });
    }
}

void measure_needles(const Built& analog, const std::string& module) {
    const std::string range = code_range(analog.image);
    const auto& needles = analog.records.gauges.at(0).elements.at(0).children;
    for (const NeedleCase& needle : kNeedles) {
        // kNeedles lists the needles of all analog modules, and an index is only meaningful within
        // its own module: 1 is the second child in Tavelin_Oil.
        if (module != needle.module) continue;
        const host::ElementRecord& record = needles.at(size_t(needle.needle));
        // Three readings per needle: oil_pressure_callback is read at 16384, at -5 and at
        // not-a-number.
        const std::pair<const char*, double> readings[] = {
            {kInScale, needle.in_scale},
            {kBeyondScale, needle.beyond_scale},
            {kNotANumber, __builtin_nan("")},
        };
        for (const auto& [column, value] : readings) {
            measure({kEntryTable, needle.name, column}, range,
                    [&] { return status_of(host::read_needle(record, value)); });
        }
    }
}

}  // namespace

void run_scenarios(const std::string& dist) {
    {
        // The block ends the toggle module and its host before an analog module is loaded. The
        // host is declared second and so destroyed first, while the image it points to still
        // exists.
        const Built toggles = load(dist, kToggleModule);
        host::RecordingHost host(&toggles.image);
        if (auto installed = host.install(toggles.image); !installed)
            stop(installed.error().text());
        measure_service_callback(toggles);
        measure_clicks(toggles, host);
    }
    for (const char* module : kAnalogModules) {
        const Built analog = load(dist, module);
        host::RecordingHost host(&analog.image);
        if (auto installed = host.install(analog.image); !installed) stop(installed.error().text());
        measure_classic_gauge(analog);
        measure_needles(analog, module);
    }
}

}  // namespace bench
