/*
 * Works out what a gauge shows for given inputs: its face, tooltip and needle directions. Layout
 * 800 gauges are set up by running their own code on a new instance, and the face and tooltip are
 * read back from it; for other gauges the face comes from the first element's record and each
 * needle is posed from the input value of its source token. The resulting pose points at the
 * header and its needle elements, so those records must outlive it and stay where they are.
 */
#include "render/gauge_pose.h"

#include "core/address.h"
#include "runtime/call_stop_words.h"
#include "runtime/module_call.h"
#include "runtime/needle_driver.h"
#include "runtime/serviced_driver.h"

namespace host::render {
namespace {


}  // namespace

// The toggle module writes its chosen face and tooltip into the module's
// own first element and first MouseRect, shared by every instance.
void restore_built_records(const GaugeHeaderRecord& header) {
    // The decoded records still hold the values read at load, and these are written back over the
    // module's memory. For an element at 0x10003000 the word goes to 0x10003004; for a MouseRect
    // at 0x10004000, to 0x10004018. Empty lists have nothing to restore.
    if (!header.elements.empty())
        write_word(header.elements.front().address + layout::element::resource_id,
                   header.elements.front().resource_id);
    if (!header.mouse_rects.empty())
        write_word(header.mouse_rects.front().address + layout::mouse_rect::help_id,
                   header.mouse_rects.front().help_id);
}

namespace {

// Adds a needle before descending to its children, which is the order the painter's needle counter
// relies on.
Status pose_needles(const ElementRecord& element, const GaugeInputs& inputs,
                    std::vector<NeedlePose>& poses) {
    if (element.is_needle()) {
        auto pose = pose_needle(element, inputs.value_of(element.source.token));
        if (!pose) return pose.error();
        poses.push_back(*pose);
    }
    for (const ElementRecord& child : element.children)
        if (Status s = pose_needles(child, inputs, poses); !s) return s;
    return {};
}

Result<GaugePose> run_set_up(GaugeModule& module, const GaugeHeaderRecord& header,
                             const GaugeInputs& inputs) {
    // This must precede the new instance, or it would start from the face and tooltip an earlier
    // one chose.
    restore_built_records(header);
    module.host().start("set-up");
    auto instance = GaugeInstance::create(header, inputs.parameters);
    if (!instance) return instance.error();
    if (Status s = instance->set_up(); !s) return s;
    // Read after set_up(), which may have changed both identifiers.
    auto face = instance->first_resource_id();
    if (!face) return face.error();
    auto tooltip = instance->first_help_id();
    if (!tooltip) return tooltip.error();
    return GaugePose{&header, *face, *tooltip, {}, module.host().take()};
}

}  // namespace

// Turns the input value into the needle's reading, then the reading into a direction, and keeps
// all three. A failure in the second step is reported with the reading that caused it.
Result<NeedlePose> pose_needle(const ElementRecord& needle, double value) {
    auto reading = read_needle(needle, value);
    if (!reading) return reading.error();
    auto direction = needle_direction(needle, *reading);
    if (!direction)
        return Error::at("NeedleElement", needle.address,
                         "reading " + std::to_string(*reading) + ": " + direction.error().message);
    return NeedlePose{&needle, value, *reading, *direction};
}

Result<GaugePose> pose_gauge(GaugeModule& module, const GaugeHeaderRecord& header,
                             const GaugeInputs& inputs) {
    // Posing runs the gauge's code; another author's module is only read.
    if (Status runnable = module.image().require_runnable(); !runnable) return runnable.error();
    // The lambda brings the failures of both routes to one place, where the file and gauge name
    // are added.
    auto pose = [&]() -> Result<GaugePose> {
        if (header.elements.empty())
            return Error::plain("gauge \"" + header.gauge_name + "\" has no element to draw");
        if (header.is_layout_800()) return run_set_up(module, header, inputs);
        GaugePose classic{&header, header.elements.front().resource_id, {}, {}, {}};
        for (const ElementRecord& element : header.elements)
            if (Status s = pose_needles(element, inputs, classic.needles); !s) return s;
        return classic;
    }();
    // A recorded stop of module code replaces the error that the failed step returned.
    if (!pose) {
        // Module code that faulted or never returned is told as explain
        // tells it, with the addresses as in the file.
        const Error error =
            last_call_stop()
                ? Error::plain("the gauge's code " + stop_words(module.image(), *last_call_stop()))
                : pose.error();
        return error.within(module.file(), "gauge \"" + header.gauge_name + "\"");
    }
    return pose;
}

}  // namespace host::render
