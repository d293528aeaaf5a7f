#include "panel/window_renderer.h"

#include <algorithm>

#include "render/gauge_painter.h"
#include "vocabulary/help_ids.h"

namespace host::panel {
namespace {

namespace layout_rect = layout::mouse_rect;

struct ClickArea {
    Rect rect;
    uint32_t help_id = 0;
    bool clickable = false;
};

// The gauge's rectangles in window pixels; (0, 0, 0, 0) is the whole gauge.
std::vector<ClickArea> areas_of(const std::vector<MouseRectRecord>& rects, const Rect& gauge,
                                PixelSize own, const render::GaugePose& pose) {
    std::vector<ClickArea> areas;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MouseRectRecord& r = rects[i];
        if (r.rect_kind != layout_rect::kind_parent && r.rect_kind != layout_rect::kind_child)
            continue;
        Rect area = gauge;
        if (r.box != Box{}) {
            const double sx = gauge.width / own.width, sy = gauge.height / own.height;
            area = {gauge.x + r.box.x * sx, gauge.y + r.box.y * sy, r.box.width * sx,
                    r.box.height * sy};
        }
        const uint32_t help = i == 0 && pose.tooltip ? *pose.tooltip : r.help_id;
        areas.push_back({area, help, r.rect_kind == layout_rect::kind_child && r.click_flags != 0});
    }
    return areas;
}

double overlap_share(const Rect& a, const Rect& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    if (w <= 0 || h <= 0 || a.width <= 0 || a.height <= 0) return 0;
    return w * h / (a.width * a.height);
}

void plate(cairo_t* c, PixelSize size) {
    cairo_set_source_rgb(c, 0.42, 0.43, 0.45);
    cairo_paint(c);
    cairo_set_source_rgb(c, 0.25, 0.26, 0.28);
    cairo_set_line_width(c, 2);
    cairo_rectangle(c, 1, 1, size.width - 2, size.height - 2);
    cairo_stroke(c);
}

void struck_out(cairo_t* c, const Rect& r) {
    cairo_save(c);
    cairo_set_source_rgb(c, 0.9, 0.1, 0.1);
    cairo_set_line_width(c, 2);
    cairo_rectangle(c, r.x, r.y, r.width, r.height);
    cairo_move_to(c, r.x, r.y);
    cairo_line_to(c, r.x + r.width, r.y + r.height);
    cairo_move_to(c, r.x + r.width, r.y);
    cairo_line_to(c, r.x, r.y + r.height);
    cairo_stroke(c);
    cairo_restore(c);
}

void caption(cairo_t* c, double x, double y, const std::string& text, double r, double g,
             double b) {
    cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c, 9);
    cairo_text_extents_t e;
    cairo_text_extents(c, text.c_str(), &e);
    cairo_set_source_rgba(c, 0, 0, 0, 0.7);
    cairo_rectangle(c, x, y, e.x_advance + 4, 12);
    cairo_fill(c);
    cairo_set_source_rgb(c, r, g, b);
    cairo_move_to(c, x + 2, y + 9.5);
    cairo_show_text(c, text.c_str());
}

void outline(cairo_t* c, const ClickArea& area, bool covered) {
    cairo_save(c);
    const Rect& r = area.rect;
    if (covered)
        cairo_set_source_rgb(c, 1, 0.15, 0.15);
    else if (area.clickable)
        cairo_set_source_rgb(c, 1, 0.85, 0.1);
    else
        cairo_set_source_rgb(c, 0.2, 0.85, 1);
    cairo_set_line_width(c, covered ? 2 : 1);
    if (!area.clickable) {
        const double dash[] = {3, 2};
        cairo_set_dash(c, dash, 2, 0);
    }
    cairo_rectangle(c, r.x + 0.5, r.y + 0.5, std::max(0.0, r.width - 1),
                    std::max(0.0, r.height - 1));
    cairo_stroke(c);
    cairo_restore(c);
}

}  // namespace

Result<WindowPicture> draw_window(const WindowContent& content, bool overlay) {
    const PixelSize size = content.geometry.pixels;
    auto picture = render::make_surface(size.width, size.height);
    if (!picture) return picture.error();
    render::Context context(cairo_create(picture->get()));
    cairo_t* c = context.get();
    if (content.background) {
        cairo_set_source_surface(c, content.background, 0, 0);
        cairo_paint(c);
    } else {
        plate(c, size);
    }

    WindowPicture window{nullptr, {}, {}, {}};
    std::vector<std::vector<ClickArea>> areas(content.gauges.size());
    for (size_t i = 0; i < content.gauges.size(); ++i) {
        const PlacedGauge& g = content.gauges[i];
        auto drawn = [&]() -> Result<DrawnGauge> {
            auto pose = render::pose_gauge(*g.module, *g.header, g.inputs);
            if (!pose) return pose.error();
            auto own = render::gauge_size(*g.module, *pose);
            if (!own) return own.error();
            const Rect rect = gauge_rect(content.geometry, *own, g.x, g.y, g.w, g.h);
            if (Status s = render::draw_gauge(c, *g.module, *pose, rect.x, rect.y, rect.width,
                                              rect.height);
                !s)
                return s;
            auto rects = g.module->mouse_rects(*g.header);
            if (!rects) return rects.error();
            areas[i] = areas_of(*rects, rect, *own, *pose);
            return DrawnGauge{rect, std::move(pose).value()};
        }();
        if (!drawn) {
            window.problems.push_back({i, drawn.error()});
            window.gauges.push_back(std::nullopt);
            // Without its own size the gauge's box is as its line gives it.
            const Rect rect = gauge_rect(content.geometry, {1, 1}, g.x, g.y, g.w.value_or(20),
                                         g.h ? g.h : g.w.value_or(20));
            struck_out(c, rect);
            continue;
        }
        window.gauges.push_back(std::move(drawn).value());
    }

    // A gauge drawn later lies on top of an earlier one's click area.
    std::vector<std::vector<bool>> is_covered(areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        is_covered[i].assign(areas[i].size(), false);
        for (size_t a = 0; a < areas[i].size(); ++a) {
            if (!areas[i][a].clickable) continue;
            for (size_t j = i + 1; j < window.gauges.size(); ++j) {
                if (!window.gauges[j]) continue;
                const double share = overlap_share(areas[i][a].rect, window.gauges[j]->rect);
                if (share <= 0) continue;
                window.covered.push_back({i, areas[i][a].rect, j, share});
                is_covered[i][a] = true;
                break;
            }
        }
    }

    if (overlay) {
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t a = 0; a < areas[i].size(); ++a) {
                const ClickArea& area = areas[i][a];
                outline(c, area, is_covered[i][a]);
                if (!vocabulary::is_help_id(area.help_id)) continue;
                // The number alone where the whole label would run into
                // the next gauge's.
                std::string label = vocabulary::help_id_label(area.help_id);
                if (label.size() * 6 > area.rect.width + 24) label = std::to_string(area.help_id);
                caption(c, area.rect.x, area.rect.y + area.rect.height + 1, label, 0.2, 0.85, 1);
            }
        for (size_t i = 0; i < content.gauges.size(); ++i)
            if (window.gauges[i])
                caption(c, window.gauges[i]->rect.x, window.gauges[i]->rect.y - 13,
                        content.gauges[i].label, 1, 1, 1);
    }
    cairo_surface_flush(picture->get());
    window.picture = std::move(picture).value();
    return window;
}

}  // namespace host::panel
