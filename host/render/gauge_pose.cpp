/*
 * Turns a gauge header and a set of simulator values into a GaugePose by running the gauge's own
 * code through a GaugeDriver. pose_gauge creates the driver, runs the set-up of a gauge that is
 * not classic, then reads the face and walks the element tree for needles. Each needle goes from
 * value to reading to direction, and the first failure ends the whole pose. The result points into
 * the header's records, so the header must outlive it.
 */
#include "render/gauge_pose.h"

#include "core/address.h"
#include "runtime/gauge_driver.h"

namespace host::render {

// The toggle module writes its chosen face and tooltip into the module's
// own first element and first MouseRect, shared by every instance.
void restore_built_records(const GaugeHeaderRecord& header) {
    if (!header.elements.empty())
        write_word(header.elements.front().address + layout::element::resource_id,
                   header.elements.front().resource_id);
    if (!header.mouse_rects.empty())
        write_word(header.mouse_rects.front().address + layout::mouse_rect::help_id,
                   header.mouse_rects.front().help_id);
}

namespace {

Status pose_needles(const GaugeDriver& gauge, const ElementRecord& element,
                    const GaugeInputs& inputs, std::vector<NeedlePose>& poses) {
    if (element.is_needle()) {
        auto pose = pose_needle(gauge, element, inputs.value_of(element.source.token));
        if (!pose) return pose.error();
        poses.push_back(*pose);
    }
    // A needle's pose is stored before those of its children, which gives `needles` its
    // element-tree order.
    for (const ElementRecord& child : element.children)
        if (Status s = pose_needles(gauge, child, inputs, poses); !s) return s;
    return {};
}

}  // namespace

Result<NeedlePose> pose_needle(const GaugeDriver& gauge, const ElementRecord& needle,
                               double value) {
    auto reading = gauge.reading(needle, value);
    if (!reading) return reading.error();
    // The direction comes from the reading, not from the simulator value, so an error here names
    // the reading that the calibration table could not place.
    auto direction = needle_direction(needle, *reading);
    if (!direction)
        return Error::at("NeedleElement", needle.address,
                         "reading " + std::to_string(*reading) + ": " + direction.error().message)
            .within(gauge.module().file(), gauge.header().gauge_name);
    return NeedlePose{&needle, value, *reading, *direction};
}

Result<GaugePose> pose_gauge(GaugeModule& module, const GaugeHeaderRecord& header,
                             const GaugeInputs& inputs) {
    // Posing runs the gauge's code; another author's module is only read.
    if (header.is_layout_800()) restore_built_records(header);
    auto gauge = GaugeDriver::create(module.image(), header, inputs.parameters);
    if (!gauge) return gauge.error();
    if (Status face = gauge->require_face(); !face) return face.error();
    GaugePose pose{.header = &header};
    // A layout-800 gauge's face is the one its set-up chooses.
    if (!gauge->classic()) {
        GaugePhase set_up = gauge->set_up(module.host());
        if (set_up.failure) return *set_up.failure;
        pose.tooltip = gauge->tooltip();
        pose.set_up_calls = std::move(set_up.calls);
    }
    // Read only after set-up, which can replace the first element's resource_id; an earlier read
    // would give the built face.
    pose.face = *gauge->face();
    for (const ElementRecord& element : header.elements)
        if (Status s = pose_needles(*gauge, element, inputs, pose.needles); !s) return s.error();
    return pose;
}

}  // namespace host::render
