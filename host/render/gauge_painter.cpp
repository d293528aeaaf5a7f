/*
 * Draws one gauge in a given pose by walking its element tree depth first, each parent before its
 * children, so later elements cover earlier ones. draw_gauge scales the canvas from face bitmap
 * pixels to the requested box, and Painter carries the canvas, the pose and a running needle index
 * through the recursion. The pose must list its needles in the order of that walk. render_gauge
 * does the same on a blank image of its own.
 */
#include "render/gauge_painter.h"

namespace host::render {
namespace {

struct Painter {
    draw::Canvas& canvas;
    GaugeModule& module;
    const GaugePose& pose;
    size_t next_needle = 0;

    // Pixel (px, py) of the bitmap lands on the centre of pixel `position`
    // of the gauge, so pixel centres meet whatever the turn.
    void paint(const draw::Image& bitmap, Point position, Point pivot, double turn_degrees) {
        // The transforms act on the bitmap from the last to the first. With pivot (3, 4) and
        // position (50, 60), the point (3.5, 4.5) goes to the origin, is turned there, and lands
        // on (50.5, 60.5).
        canvas.save();
        canvas.translate(position.x + 0.5, position.y + 0.5);
        canvas.rotate(turn_degrees);
        canvas.translate(-(pivot.x + 0.5), -(pivot.y + 0.5));
        canvas.paint(bitmap);
        canvas.restore();
    }

    Status element(const ElementRecord& e, bool first) {
        // Only the first top-level element takes its bitmap from the pose; children are always
        // passed false.
        const uint32_t id = first ? pose.face : e.resource_id;
        auto bitmap = module.bitmap(id);
        if (!bitmap) return bitmap.error();
        double turn = 0;
        if (e.is_needle()) {
            // Needles are matched by address, so the pose must point at the header's own element
            // records, not at equal copies.
            if (next_needle >= pose.needles.size() || pose.needles[next_needle].needle != &e)
                return Error::in(module.file(), "gauge \"" + pose.header->gauge_name +
                                                    "\": the pose does not match its needles");
            // Needle bitmaps point along +x, which is 90 degrees clockwise
            // from straight up.
            turn = pose.needles[next_needle++].direction.degrees - 90.0;
        }
        // The canvas is restored before the children are drawn, so a child's position is in gauge
        // pixels and does not turn with its parent.
        paint(**bitmap, e.position, e.pivot, turn);
        for (const ElementRecord& child : e.children)
            if (Status s = element(child, false); !s) return s;
        return {};
    }
};

}  // namespace

Result<PixelSize> gauge_size(GaugeModule& module, const GaugePose& pose) {
    auto face = module.bitmap(pose.face);
    if (!face) return face.error();
    return PixelSize{(*face)->width(), (*face)->height()};
}

Status draw_gauge(draw::Canvas& canvas, GaugeModule& module, const GaugePose& pose, double x,
                  double y, double width, double height) {
    auto size = gauge_size(module, pose);
    if (!size) return size.error();
    canvas.save();
    canvas.translate(x, y);
    // The axes scale separately: a 150 by 150 face in a 300 by 150 box is stretched 2 to 1.
    canvas.scale(width / size->width, height / size->height);
    Painter painter{canvas, module, pose};
    Status drawn;
    // Here the face is painted alone at the gauge's origin, with no element's position or pivot
    // applied.
    if (pose.first_frame_only) {
        auto face = module.bitmap(pose.face);
        if (face) canvas.paint(**face);
        canvas.restore();
        if (!face) return face.error();
        return {};
    }
    bool first = true;
    for (const ElementRecord& e : pose.header->elements) {
        drawn = painter.element(e, first);
        first = false;
        // Leaves the loop rather than the function, so that the restore below still runs; elements
        // already painted stay on the canvas.
        if (!drawn) break;
    }
    canvas.restore();
    return drawn;
}

Result<draw::Image> render_gauge(GaugeModule& module, const GaugePose& pose, PixelSize size) {
    auto picture = draw::Image::blank(size.width, size.height);
    if (!picture) return picture.error();
    {
        // The inner block ends the canvas before the picture it draws on is returned.
        draw::Canvas canvas(*picture);
        if (Status s = draw_gauge(canvas, module, pose, 0, 0, size.width, size.height); !s)
            return s;
    }
    return picture;
}

}  // namespace host::render
