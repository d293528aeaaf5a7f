#include "explain/explanation.h"

#include <algorithm>

#include "config/ini_line.h"
#include "explain/parameter_warnings.h"
#include "records/record_layout.h"
#include "vocabulary/help_ids.h"

namespace host::explain {
namespace {

std::string tooltip_words(uint32_t tooltip) {
    return tooltip == vocabulary::kNoHelpId ? "none" : vocabulary::help_id_label(tooltip);
}

// "160 (as built)" or "100 (was 160)".
template <class Words>
std::string compared(uint32_t now, uint32_t as_built, Words words) {
    return words(now) + (now == as_built ? " (as built)" : " (was " + words(as_built) + ")");
}

// One line per call, with a phase that the budget ended told as such.
// `unknown`: what else the phase may do, which this host cannot tell.
void add_calls(std::vector<DoneLine>& done, const std::string& label, const Phase& phase,
               const std::string& prefix = "",
               const std::optional<std::string>& unknown = std::nullopt) {
    std::vector<HostCall> calls = phase.calls;
    if (phase.over_budget && !calls.empty()) calls.pop_back();  // the run that went on too long
    for (const HostCall& call : calls) done.push_back({label, prefix + call_words(call)});
    if (phase.over_budget) done.push_back({label, *phase.over_budget});
    const bool nothing = calls.empty() && !phase.over_budget;
    if (unknown)
        done.push_back({label, (nothing ? "not known: " : "perhaps more: ") + *unknown});
    else if (nothing)
        done.push_back({label, "nothing"});
}

// Face and tooltip are left out of the comparison, so clicks that differ only in those still count
// as alike.
bool same_effect(const Phase& a, const Phase& b) {
    return a.calls == b.calls && a.over_budget == b.over_budget;
}

}  // namespace

std::vector<DoneLine> describe_run(const GaugeRun& run) {
    std::vector<DoneLine> done;
    auto number = [](uint32_t n) { return std::to_string(n); };
    done.push_back({"face", compared(run.face(), run.face_as_built, number)});
    done.push_back({"tooltip", compared(run.tooltip(), run.tooltip_as_built, tooltip_words)});

    if (!run.setups.empty()) add_calls(done, "at start", run.setups.front());
    if (run.setups.size() > 1) {
        Phase later;
        for (size_t i = 1; i < run.setups.size(); ++i) {
            const Phase& p = run.setups[i];
            later.calls.insert(later.calls.end(), p.calls.begin(), p.calls.end());
            if (p.over_budget) later.over_budget = p.over_budget;
        }
        add_calls(done, "later set-ups", later);
    }

    const bool all_alike = std::all_of(run.clicks.begin(), run.clicks.end(), [&](const Phase& p) {
        return same_effect(p, run.clicks.front());
    });
    for (size_t i = 0; i < run.clicks.size(); ++i) {
        if (all_alike && i > 0) break;
        const Phase& click = run.clicks[i];
        const std::string label = all_alike ? "click" : "click " + std::to_string(i + 1);
        if (!run.has_mouse_rects) {
            done.push_back({label, "nothing: the gauge has no mouse rectangles"});
            continue;
        }
        add_calls(done, label, click, click.sent_by_host ? "the host sends " : "",
                  run.unknown_area);
    }
    if (run.fault) done.push_back({"fault", *run.fault});
    return done;
}

Result<const ParameterLanguage*> Explainer::language(const GaugeHeaderRecord& header) {
    uint32_t click_fn = 0;
    for (const MouseRectRecord& rect : header.mouse_rects)
        if (rect.rect_kind == layout::mouse_rect::kind_child) click_fn = rect.click_fn;
    if (header.service_callback == 0 && click_fn == 0)
        return Error::in(module_.file(),
                         "gauge " + header.gauge_name + " runs no code: it reads no parameters");
    const auto key = std::make_pair(header.service_callback, click_fn);
    if (auto found = languages_.find(key); found != languages_.end()) {
        // The gauge that probed it could not try its own face; this one may.
        RestoreOnExit as_found(module_);
        if (start_) start_->restore();
        if (Status s = complete_faces(found->second, module_, header); !s) return s.error();
        return &found->second;
    }
    RestoreOnExit as_found(module_);
    if (start_) start_->restore();
    auto probed = probe_language(module_, header);
    // A failed probe is not stored, so the next call with the same key probes again.
    if (!probed) return probed.error();
    // Adding to a std::map does not move its other entries, so the pointer handed out stays valid
    // as long as the Explainer lives.
    return &languages_.emplace(key, std::move(probed).value()).first->second;
}

namespace {

// A "//" in the string: written so in panel.cfg, it is a comment to the
// file's reader, and whether the simulator hands the gauge what follows is
// not documented, as panel warns at the line. A note is safe after a
// comment marker of the gauge's own that is not "/".
std::optional<Warning> panel_cfg_comment(const std::string& parameters,
                                         const ParameterLanguage* language) {
    const auto comment = panel::value_comment_start(parameters);
    if (!comment) return std::nullopt;
    std::string advice = "put the note on a line of its own";
    for (char marker : language ? language->comment_markers : "")
        if (marker != '/') {
            advice = "write the note after '" + std::string(1, marker) + "' instead";
            break;
        }
    return Warning{.column = *comment,
                   .length = parameters.size() - *comment,
                   .message =
                       "in panel.cfg a '//' ends the value as a comment, and whether the "
                       "simulator hands the gauge what follows is not documented; " +
                       advice};
}

}  // namespace

Result<Explanation> Explainer::explain(const GaugeHeaderRecord& header,
                                       std::optional<std::string> parameters, int clicks) {
    RestoreOnExit as_found(module_);
    if (start_) start_->restore();
    auto run = run_gauge(module_, header, parameters, clicks);
    if (!run) return run.error();
    Explanation explanation;
    explanation.done = describe_run(*run);
    if (parameters && !run->fault) {
        const ParameterLanguage* language = nullptr;
        if (run->has_service_callback || run->has_click_fn) {
            auto probed = this->language(header);
            if (!probed) return probed.error();
            language = *probed;
        }
        auto warnings = find_warnings(module_, header, language, *run, *parameters);
        if (!warnings) return warnings.error();
        explanation.warnings = std::move(warnings).value();
        if (auto comment = panel_cfg_comment(*parameters, language))
            explanation.warnings.push_back(std::move(*comment));
        std::stable_sort(explanation.warnings.begin(), explanation.warnings.end(),
                         [](const Warning& a, const Warning& b) { return a.column < b.column; });
    }
    explanation.run = std::move(run).value();
    return explanation;
}

// Without a start image the experiments begin from the module as it stands. The probed language is
// dropped on return, so for several gauges of one module a single Explainer saves repeated
// probing.
Result<Explanation> explain_gauge(const LoadedModule& module, const GaugeHeaderRecord& header,
                                  std::optional<std::string> parameters, int clicks) {
    return Explainer(module).explain(header, std::move(parameters), clicks);
}

}  // namespace host::explain
