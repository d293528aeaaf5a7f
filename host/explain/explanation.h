// What a gauge instance with a parameter string does, in words, and what
// in the string is probably not what the designer meant. The done part is
// the module's own behaviour, from running it (run_gauge); the warnings
// come from further experiments with the same code, never from a copy of
// its rules, and never change what is reported as done.
//
//     auto module = host::load_module("Sarvek_Instr.gau");
//     auto records = host::read_module_records(*module);
//     host::explain::Explainer explainer(*module);
//     auto explained = explainer.explain(*header, "oGPS_PANLE");
//     // done:     {"click", "open window 0 (MAIN_PANEL)"}, ...
//     // warnings: {1, 9, "'GPS_PANLE' is not a window name: ...; did you mean GPS_PANEL?"}
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"
#include "explain/gauge_run.h"
#include "explain/module_snapshot.h"
#include "explain/parameter_language.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace host::explain {

// One thing the gauge does: a label ("face", "tooltip", "at start", "later
// set-ups", "click", "click 2") and what, in words.
struct DoneLine {
    std::string label;
    std::string text;
    bool operator==(const DoneLine&) const = default;
};

// Something in the parameter string that is probably a mistake, at a
// 0-based column of the string, `length` characters long (at least 1).
struct Warning {
    size_t column = 0;
    size_t length = 1;
    std::string message;
    // The one fix, when there is one: the text the `length` characters at
    // `column` become (a name clearly meant, a space that hides it gone).
    std::optional<std::string> replacement = std::nullopt;
    bool operator==(const Warning&) const = default;
};

struct Explanation {
    GaugeRun run;
    std::vector<DoneLine> done;
    std::vector<Warning> warnings;  // in column order
};

// The done lines of a run: face and tooltip after set-up, what the first
// set-up sends (a window closed at start), what later set-ups send, and what
// each click sends, one line per call; clicks that all send the same are
// described once ("click"), otherwise each ("click 1", "click 2").
std::vector<DoneLine> describe_run(const GaugeRun& run);

// Explains gauges of one module, probing the parameter language once for
// each distinct pair of service callback and click function. The module
// must outlive the explainer; each explanation leaves it as it was.
class Explainer {
  public:
    // With `start`, every experiment begins from that image of the module
    // (the module as loaded, before a panel's set-ups wrote into its
    // records), so that what is learned does not depend on what ran
    // before; the module is put back as it was found afterwards.
    explicit Explainer(const LoadedModule& module, const ModuleSnapshot* start = nullptr)
        : module_(module), start_(start) {}

    Result<Explanation> explain(const GaugeHeaderRecord& header,
                                std::optional<std::string> parameters, int clicks = 1);

    // The language of the code the gauge runs, probed on first use. Fails
    // for a gauge that runs no code (a fixed-event gauge).
    Result<const ParameterLanguage*> language(const GaugeHeaderRecord& header);

  private:
    const LoadedModule& module_;
    const ModuleSnapshot* start_;
    std::map<std::pair<uint32_t, uint32_t>, ParameterLanguage> languages_;
};

// One explanation, probing afresh.
Result<Explanation> explain_gauge(const LoadedModule& module, const GaugeHeaderRecord& header,
                                  std::optional<std::string> parameters, int clicks = 1);

}  // namespace host::explain
