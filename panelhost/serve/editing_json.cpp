/*
 * Describes the panel's windows and gauges in the form the page's edits need. Windows follow the
 * order of the report, gauges that of the session, and the position in each array is what ties an
 * item to its counterpart there.
 */
#include "editing_json.h"

#include "config/gauge_line_writer.h"

namespace panelhost::serve {
namespace {

using nlohmann::json;
namespace panel = host::panel;

}  // namespace

json gauge_fields_json(const panel::GaugeEntry& entry) {
    json fields = json::object();
    for (const panel::GaugeField field :
         {panel::GaugeField::module, panel::GaugeField::gauge, panel::GaugeField::x,
          panel::GaugeField::y, panel::GaugeField::width, panel::GaugeField::height,
          panel::GaugeField::parameters}) {
        // An unwritten part becomes null and not an empty string, so the page can tell a part that
        // is absent from one that is written but empty.
        const auto text = panel::GaugeLineWriter::current(entry, field);
        fields[std::string(panel::gauge_field_name(field))] = text ? json(*text) : json(nullptr);
    }
    return fields;
}

json editing_json(const panel::PanelSession& session, const panel::PanelReport& report) {
    json windows = json::array();
    for (const panel::ReportWindow& w : report.windows) {
        const panel::SceneWindow* scene = w.loaded ? session.scene().window(w.number) : nullptr;
        if (!scene) {
            // The null holds the window's place: if the second of three were skipped, the third
            // would be taken for the second.
            windows.push_back(nullptr);
            continue;
        }
        windows.push_back(
            {{"units",
              {{"width", scene->geometry.units_wide}, {"height", scene->geometry.units_high}}}});
    }
    json gauges = json::array();
    // No gauge is skipped, since the index in this array serves as the gauge's id.
    for (const panel::LiveGauge& g : session.gauges())
        gauges.push_back({{"section", g.window->name},
                          {"key", g.line->entry->key.text},
                          {"fields", gauge_fields_json(*g.line->entry)}});
    return {{"windows", windows}, {"gauges", gauges}};
}

}  // namespace panelhost::serve
