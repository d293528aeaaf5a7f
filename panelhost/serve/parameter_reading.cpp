/*
 * Has a module's explainer read a parameter string for one gauge and returns its findings as JSON.
 * The gauge must exist, run and have a header of the right layout, checked in that order;
 * otherwise the answer is an error. Explainers are kept per module between calls, for one
 * generation of the panel.
 */
#include "parameter_reading.h"

namespace panelhost::serve {

using nlohmann::json;
namespace panel = host::panel;

host::Result<json> ParameterReader::read(const panel::PanelSession& session, uint64_t generation,
                                         size_t gauge, const std::string& parameters) {
    // The kept explainers were built from the old generation's modules and hold on to their data,
    // so they must go before any lookup below.
    if (generation != generation_) {
        // Another reading of the panel: its modules are others.
        explainers_.clear();
        generation_ = generation;
    }
    if (gauge >= session.gauges().size())
        return host::Error::plain("no gauge " + std::to_string(gauge));
    const panel::LiveGauge& live = session.gauges()[gauge];
    const panel::SceneGauge& line = *live.line;
    // Names the gauge in the errors: "gauge03 (Sarvek_Instr!GPS_Toggle)", or "gauge03
    // (Sarvek_Instr)" for the bare-module form.
    const std::string who = line.entry->key.text + " (" + line.entry->module.text +
                            (line.entry->gauge ? "!" + line.entry->gauge->text : "") + ")";
    // Also guards the uses of module and header below, either of which may be null.
    if (!live.running() || !line.module || !line.header)
        return host::Error::plain(who +
                                  " does not run here, so its parameter string cannot be "
                                  "read by its code");
    if (!line.header->is_layout_800())
        return host::Error::plain(who + " has a layout-" +
                                  std::to_string(line.header->header_version) +
                                  " header: the host does not hand it the parameter string");
    // A reference into the map: the first lookup inserts an empty pointer, and filling it here
    // stores the explainer for later calls and for other gauges of the same module.
    auto& explainer = explainers_[line.module];
    if (!explainer)
        explainer = std::make_unique<host::explain::Explainer>(line.module->image(),
                                                               &line.module->as_loaded());
    auto explained = explainer->explain(*line.header, parameters);
    if (!explained) return host::Error::plain(who + ": " + explained.error().message);
    json done = json::array(), warnings = json::array();
    for (const host::explain::DoneLine& d : explained->done)
        done.push_back({{"label", d.label}, {"text", d.text}});
    for (const host::explain::Warning& w : explained->warnings)
        warnings.push_back({{"column", w.column},
                            {"length", w.length},
                            {"message", w.message},
                            {"replacement", w.replacement ? json(*w.replacement) : json(nullptr)}});
    return json{
        {"gauge", gauge}, {"parameters", parameters}, {"done", done}, {"warnings", warnings}};
}

}  // namespace panelhost::serve
