/*
 * Goes through the session's gauges and turns what is wrong with their parameter strings into
 * findings placed in the panel's config. A gauge that is not running, or has no text in its
 * string, is passed over. A string the gauge is not handed, or that the explainer cannot work on,
 * gives one finding at its start; otherwise each warning of the explainer gives its own, with a
 * fix where the warning offers a replacement that fits. The explainers live only as long as one
 * call and are shared by the gauges of a module.
 */
#include "panel/parameter_findings.h"

#include <algorithm>
#include <map>
#include <memory>

#include "explain/explanation.h"
#include "panel/scene_kinds.h"
#include "config/text_columns.h"

namespace host::panel {

namespace {

// The gauge line's parameter string with the warning's text replaced; the
// spaces after its comma stay as they are (SetGaugeField).
Fix parameters_fix(const LiveGauge& live, const explain::Warning& warning) {
    const GaugeEntry& entry = *live.line->entry;
    std::string fixed = entry.parameters->text;
    // Needs column and length to lie within the string, which parameter_findings checks before it
    // calls: replace throws when the column is past the end.
    fixed.replace(warning.column, warning.length, *warning.replacement);
    const auto without_blanks = [](std::string text) {
        // For a text of blanks only, find_first_not_of gives npos; min brings that down to the
        // size, so substr returns an empty string instead of throwing.
        return text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    };
    return Fix{{SetGaugeField{live.window->name, entry.key.text, GaugeField::parameters,
                              Expected::value(without_blanks(entry.parameters->text)),
                              without_blanks(fixed), std::nullopt}}};
}

}  // namespace

std::vector<Finding> parameter_findings(const PanelSession& session) {
    const PanelConfig& config = session.scene().config();
    std::vector<Finding> findings;
    std::map<const render::GaugeModule*, std::unique_ptr<explain::Explainer>> explainers;
    for (const LiveGauge& live : session.gauges()) {
        {
            const SceneGauge& gauge = *live.line;
            const GaugeEntry& entry = *gauge.entry;
            if (!live.running() || !entry.parameters || entry.parameters->text.empty()) continue;
            const std::string& parameters = entry.parameters->text;
            const std::string who = entry.key.text + " (" + gauge.header->gauge_name + ")";
            if (!gauge.header->is_layout_800()) {
                // The host hands parameter strings to layout-800 gauges only.
                findings.push_back(config.finding_at(
                    entry.parameters->at, Severity::warning, std::string(kinds::kParametersNotRead),
                    who + " has a layout-" + std::to_string(gauge.header->header_version) +
                        " header: the host does not hand it the parameter string"));
                continue;
            }
            // Indexing puts a null pointer in the map on a module's first gauge; the reference
            // lets the next lines fill that same slot.
            auto& explainer = explainers[gauge.module];
            if (!explainer)
                explainer = std::make_unique<explain::Explainer>(gauge.module->image(),
                                                                 &gauge.module->as_loaded());
            auto explained = explainer->explain(*gauge.header, parameters);
            if (!explained) {
                findings.push_back(config.finding_at(entry.parameters->at, Severity::warning,
                                                     std::string(kinds::kParametersNotRead),
                                                     who + ": " + explained.error().message));
                continue;
            }
            for (const explain::Warning& warning : explained->warnings) {
                // The warning's column counts bytes of the string; the
                // finding's, characters of the line.
                SourcePos at = entry.parameters->at;
                // With one two-byte character before it, a warning at byte 5 moves the position by
                // 4 characters.
                at.column +=
                    character_count(std::string_view(parameters)
                                        .substr(0, std::min(warning.column, parameters.size())));
                Finding finding =
                    config.finding_at(at, Severity::warning, std::string(kinds::kParameterWarning),
                                      who + ": " + warning.message);
                // In a string of 10 bytes, column 8 with length 2 gets a fix; with length 3 the
                // finding is still given, but without one.
                if (warning.replacement && warning.column + warning.length <= parameters.size())
                    finding.fix = parameters_fix(live, warning);
                findings.push_back(std::move(finding));
            }
        }
    }
    return findings;
}

}  // namespace host::panel
