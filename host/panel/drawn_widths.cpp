/*
 * Goes through the edits and fills in implied_width on height edits whose gauge line has no width.
 * A width set by another edit in the list is preferred; otherwise a running panel session is
 * asked. That session is started at the first edit that needs it and reused for the rest, and a
 * failure to load or start it fails the whole call.
 */
#include "panel/drawn_widths.h"

#include <cmath>
#include <memory>

#include "config/ini_line.h"
#include "config/panel_sections.h"
#include "config/value_fields.h"
#include "config/window_keys.h"
#include "core/ascii_case.h"
#include "panel/panel_session.h"

namespace host::panel {
namespace {

bool same_line(const SetGaugeField& a, const SetGaugeField& b) {
    return equal_ignoring_case(a.section, b.section) && equal_ignoring_case(a.key, b.key);
}

// A height edit of a line without a width, which needs one.
bool needs_width(const PanelDocument& document, const SetGaugeField& edit) {
    // An edit that already carries an implied width is left as it is, and so is one whose window
    // or gauge the document does not hold.
    if (edit.field != GaugeField::height || edit.implied_width) return false;
    const auto window_number_of = window_number(edit.section);
    const auto gauge_number = gauge_key_number(edit.key);
    if (!window_number_of || !gauge_number) return false;
    const PanelWindow* window = document.config().window(*window_number_of);
    const GaugeEntry* entry = window ? window->gauge(*gauge_number) : nullptr;
    return entry && !entry->width;
}

}  // namespace

Result<std::vector<Edit>> with_drawn_widths(const PanelDocument& document, std::vector<Edit> edits,
                                            const SceneSource& source) {
    std::unique_ptr<PanelSession> session;
    for (Edit& edit : edits) {
        auto* height = std::get_if<SetGaugeField>(&edit);
        if (!height || !needs_width(document, *height)) continue;
        // The whole list is searched, so the width edit may come before or after the height. With
        // several, the last readable one wins: 50 then 60 gives 60. One that is not a whole number
        // is passed over.
        for (const Edit& other : edits)
            if (const auto* width = std::get_if<SetGaugeField>(&other);
                width && width->field == GaugeField::width && same_line(*width, *height))
                if (auto number = read_whole_number(trim(width->value)); number.value)
                    height->implied_width = *number.value;
        if (height->implied_width) continue;
        if (!session) {
            auto scene = PanelScene::load(source);
            if (!scene) return scene.error();
            auto started = PanelSession::start(std::move(scene).value(), {});
            if (!started) return started.error();
            session = std::move(started).value();
        }
        for (const LiveGauge& gauge : session->gauges()) {
            if (!equal_ignoring_case(gauge.window->name, height->section) ||
                !equal_ignoring_case(gauge.line->entry->key.text, height->key))
                continue;
            // The box is divided by the window's scale and rounded: 150 wide at 1.5 pixels per
            // unit gives 100. The check on per_unit keeps the division from zero.
            const double per_unit = gauge.window->geometry.pixels_per_unit_x();
            if (gauge.drawn() && per_unit > 0)
                height->implied_width = int32_t(std::lround(gauge.box.width / per_unit));
        }
        if (!height->implied_width)
            return Error::in(document.config().file,
                             "[" + height->section + "] " + height->key +
                                 " has no width and is not drawn here, so the width it would keep "
                                 "is not known: set w with h");
    }
    return edits;
}

}  // namespace host::panel
