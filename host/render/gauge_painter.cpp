/*
 * Paints a posed gauge through cairo by scaling the face's pixel grid to the requested box and
 * walking the element tree. The walk takes needle directions from the pose in sequence, so it must
 * visit needles in the order in which the pose lists them: depth first, a parent before its
 * children. Bitmaps come from the module, which keeps them between drawings.
 */
#include "render/gauge_painter.h"

#include <numbers>

namespace host::render {
namespace {

// One Painter must serve the whole gauge, because next_needle runs on from one top-level element
// to the next.
struct Painter {
    cairo_t* context;
    GaugeModule& module;
    const GaugePose& pose;
    size_t next_needle = 0;

    // Pixel (px, py) of the bitmap lands on the centre of pixel `position`
    // of the gauge, so pixel centres meet whatever the turn.
    void paint(cairo_surface_t* bitmap, Point position, Point pivot, double turn_degrees) {
        // Cairo applies the last transform to the bitmap first: pivot to origin, then turn, then
        // move to position. With pivot (10, 4) and position (50, 60), bitmap point (10.5, 4.5)
        // goes to (0, 0) and ends at (50.5, 60.5) at any angle.
        cairo_save(context);
        cairo_translate(context, position.x + 0.5, position.y + 0.5);
        cairo_rotate(context, turn_degrees * std::numbers::pi / 180.0);
        cairo_translate(context, -(pivot.x + 0.5), -(pivot.y + 0.5));
        cairo_set_source_surface(context, bitmap, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
        cairo_paint(context);
        cairo_restore(context);
    }

    Status element(const ElementRecord& e, bool first) {
        // The first element takes its bitmap from the pose, since set-up may have chosen another
        // face than the record names.
        const uint32_t id = first ? pose.face : e.resource_id;
        auto bitmap = module.bitmap(id);
        if (!bitmap) return bitmap.error();
        // Static images stay at 0. A needle posed at 90 degrees also gets 0, and one posed
        // straight up, at 0, gets -90.
        double turn = 0;
        if (e.is_needle()) {
            // Needles are matched by address, so the pose must have been made from these same
            // records, not from a copy.
            if (next_needle >= pose.needles.size() || pose.needles[next_needle].needle != &e)
                return Error::in(module.file(), "gauge \"" + pose.header->gauge_name +
                                                    "\": the pose does not match its needles");
            // Needle bitmaps point along +x, which is 90 degrees clockwise
            // from straight up.
            turn = pose.needles[next_needle++].direction.degrees - 90.0;
        }
        paint(*bitmap, e.position, e.pivot, turn);
        // paint() has restored the context by now, so a child's position is in the gauge's pixels
        // and does not turn with its parent.
        for (const ElementRecord& child : e.children)
            if (Status s = element(child, false); !s) return s;
        return {};
    }
};

}  // namespace

Result<PixelSize> gauge_size(GaugeModule& module, const GaugePose& pose) {
    auto face = module.bitmap(pose.face);
    if (!face) return face.error();
    return PixelSize{surface_width(*face), surface_height(*face)};
}

Status draw_gauge(cairo_t* context, GaugeModule& module, const GaugePose& pose, double x, double y,
                  double width, double height) {
    auto size = gauge_size(module, pose);
    if (!size) return size.error();
    cairo_save(context);
    cairo_translate(context, x, y);
    // The axes scale separately: a 200 by 100 face in a 100 by 100 box gets 0.5 and 1.0, so
    // proportions are not kept.
    cairo_scale(context, width / size->width, height / size->height);
    Painter painter{context, module, pose};
    Status drawn;
    // Such a pose shows the face bitmap alone, at the origin; positions, pivots and further
    // elements are not used.
    if (pose.first_frame_only) {
        auto face = module.bitmap(pose.face);
        if (!face) return face.error();
        cairo_set_source_surface(context, *face, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
        cairo_paint(context);
        cairo_restore(context);
        return {};
    }
    bool first = true;
    for (const ElementRecord& e : pose.header->elements) {
        drawn = painter.element(e, first);
        first = false;
        // Leaves the loop instead of returning, so that the restore below still runs.
        if (!drawn) break;
    }
    cairo_restore(context);
    return drawn;
}

Result<Surface> render_gauge(GaugeModule& module, const GaugePose& pose, PixelSize size) {
    auto picture = make_surface(size.width, size.height);
    if (!picture) return picture.error();
    Context context(cairo_create(picture->get()));
    if (Status s = draw_gauge(context.get(), module, pose, 0, 0, size.width, size.height); !s)
        return s;
    cairo_surface_flush(picture->get());
    return picture;
}

}  // namespace host::render
