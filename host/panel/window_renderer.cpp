#include "panel/window_renderer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "draw/canvas.h"
#include "panel/label_placement.h"
#include "panel/overlay_caption.h"
#include "render/gauge_painter.h"
#include "vocabulary/help_ids.h"

namespace host::panel {
namespace {

using draw::Colour;

constexpr Colour kTooltipColour{0.2, 0.85, 1};
constexpr Colour kClickColour{1, 0.85, 0.1};
constexpr Colour kCoveredColour{1, 0.15, 0.15};
constexpr Colour kKeyColour{1, 1, 1};
constexpr Colour kNotRunningColour{1, 0.55, 0.1};

void struck_out(draw::Canvas& c, const Rect& r) {
    c.stroke(draw::Path()
                 .rectangle(r.x, r.y, r.width, r.height)
                 .line(r.x, r.y, r.x + r.width, r.y + r.height)
                 .line(r.x + r.width, r.y, r.x, r.y + r.height),
             {{0.9, 0.1, 0.1}, 2});
}

void outline(draw::Canvas& c, const Rect& r, Colour colour, double width, bool dashed) {
    draw::Stroke stroke{colour, width};
    if (dashed) stroke.dash = {3, 2};
    c.stroke(draw::Path().rectangle(r.x + 0.5, r.y + 0.5, std::max(0.0, r.width - 1),
                                    std::max(0.0, r.height - 1)),
             stroke);
}

// Which labels are placed first, and so nearest their boxes: the key that
// names a gauge line, then why it shows nothing, then its tooltips.
enum class Rank { key, reason, tooltip };

// The overlay of a window, gathered in the order it is drawn: outlines, and
// captions, which are placed all together (label_placement.h) before any is
// drawn, so that none covers another.
class Overlay {
  public:
    void outline(const Rect& box, Colour colour, double width, bool dashed) {
        marks_.emplace_back(Outline{box, colour, width, dashed});
    }
    void caption(const Rect& box, LabelSide side, std::string text, Colour colour, Rank rank) {
        const LabelWish wish{box, side, caption_width(text), kCaptionHeight};
        marks_.emplace_back(Caption{wish, rank, std::move(text), colour, {}});
    }

    void draw(draw::Canvas& c, PixelSize picture) {
        place_captions(picture);
        for (const Mark& m : marks_) {
            if (const auto* o = std::get_if<Outline>(&m))
                panel::outline(c, o->box, o->colour, o->width, o->dashed);
            else if (const auto* k = std::get_if<Caption>(&m))
                draw_caption(c, k->place.x, k->place.y, k->text, k->colour);
        }
    }

  private:
    struct Outline {
        Rect box;
        Colour colour;
        double width;
        bool dashed;
    };
    struct Caption {
        LabelWish wish;
        Rank rank;
        std::string text;
        Colour colour;
        Rect place;  // once placed
    };
    using Mark = std::variant<Outline, Caption>;

    void place_captions(PixelSize picture) {
        std::vector<Caption*> captions;
        for (Mark& m : marks_)
            if (auto* k = std::get_if<Caption>(&m)) captions.push_back(k);
        std::stable_sort(captions.begin(), captions.end(),
                         [](const Caption* a, const Caption* b) { return a->rank < b->rank; });
        std::vector<LabelWish> wishes;
        for (const Caption* k : captions) wishes.push_back(k->wish);
        const std::vector<Rect> places = place_labels(wishes, picture);
        for (size_t i = 0; i < captions.size(); ++i) captions[i]->place = places[i];
    }

    std::vector<Mark> marks_;
};

void overlay_areas(Overlay& overlay, const LiveGauge& g) {
    for (size_t a = 0; a < g.areas.size(); ++a) {
        const MouseArea& area = g.areas[a];
        const bool covered = a < g.area_covered.size() && g.area_covered[a];
        const Colour colour = covered          ? kCoveredColour
                              : area.clickable ? kClickColour
                                               : kTooltipColour;
        overlay.outline(area.in_window, colour, covered ? 2 : 1, !area.clickable);
        if (!vocabulary::is_help_id(area.help_id)) continue;
        // The number alone where the whole label would run into the next
        // gauge's.
        std::string label = vocabulary::help_id_label(area.help_id);
        if (label.size() * 6 > area.in_window.width + 24) label = std::to_string(area.help_id);
        overlay.caption(area.in_window, LabelSide::below, std::move(label), kTooltipColour,
                        Rank::tooltip);
    }
}

// The gauges over the background or plate; which of them showed.
std::vector<bool> draw_gauges(draw::Canvas& c, const PanelSession& session,
                              const LiveWindow& window) {
    draw_backdrop(c, *window.scene);
    std::vector<bool> drawn;
    for (size_t id : window.gauges) {
        const LiveGauge& g = session.gauges()[id];
        bool shown = false;
        if (g.drawn()) {
            const render::GaugePose pose = g.pose();
            shown = bool(render::draw_gauge(c, *g.line->module, pose, g.box.x, g.box.y, g.box.width,
                                            g.box.height));
        }
        // What the simulator cannot run is not there; what failed here is
        // struck out.
        if (!shown && g.state == NotRunning::stopped) struck_out(c, g.box);
        drawn.push_back(shown);
    }
    return drawn;
}

void draw_overlay(draw::Canvas& c, const PanelSession& session, const LiveWindow& window,
                  const std::vector<bool>& drawn) {
    Overlay overlay;
    for (size_t i = 0; i < window.gauges.size(); ++i) {
        const LiveGauge& g = session.gauges()[window.gauges[i]];
        if (drawn[i]) overlay_areas(overlay, g);
        if (g.running() && drawn[i]) continue;
        overlay.outline(g.box, kNotRunningColour, 2, true);
        overlay.caption(g.box, LabelSide::below, std::string(not_running_label(g.state)),
                        kNotRunningColour, Rank::reason);
    }
    for (size_t i = 0; i < window.gauges.size(); ++i) {
        const LiveGauge& g = session.gauges()[window.gauges[i]];
        overlay.caption(g.box, LabelSide::above, g.line->label,
                        g.running() && drawn[i] ? kKeyColour : kNotRunningColour, Rank::key);
    }
    overlay.draw(c, window.scene->geometry.pixels);
}

}  // namespace

void draw_backdrop(draw::Canvas& c, const SceneWindow& window) {
    if (window.drawing == WindowDrawing::background) {
        c.paint(*window.background);
        return;
    }
    if (window.drawing != WindowDrawing::plate) return;
    c.fill(window.plate_colour);
    // The grey of a window that names no colour is framed, so that it reads
    // as the tool's stand-in.
    if (window.window->background_color) return;
    const PixelSize size = window.geometry.pixels;
    c.stroke(draw::Path().rectangle(1, 1, size.width - 2, size.height - 2),
             {{0.25, 0.26, 0.28}, 2});
}

std::string_view not_running_label(NotRunning state) {
    switch (state) {
        case NotRunning::running:
            return "running";
        case NotRunning::module_not_found:
            return "module not found";
        case NotRunning::gauge_not_found:
            return "gauge not found";
        case NotRunning::xml:
            return "XML";
        case NotRunning::not_run:
            return "not run";
        case NotRunning::stopped:
            return "stopped";
    }
    return "";
}

Result<draw::Image> draw_window(const PanelSession& session, const LiveWindow& window,
                                bool overlay) {
    const SceneWindow& scene = *window.scene;
    const PixelSize size = scene.geometry.pixels;
    if (scene.drawing == WindowDrawing::none)
        return Error::in(session.scene().config_path(),
                         scene.name + " is not drawn: " + scene.not_drawn.value_or(""));
    auto picture = draw::Image::blank(size.width, size.height);
    if (!picture) return picture.error();
    {
        draw::Canvas canvas(*picture);
        const std::vector<bool> drawn = draw_gauges(canvas, session, window);
        if (overlay) draw_overlay(canvas, session, window, drawn);
    }
    return picture;
}

}  // namespace host::panel
