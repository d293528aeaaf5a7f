/*
 * Turns live windows into outlines, labels and key entries, and draws them. The Layout constructor
 * collects outlines and label wishes per gauge; place() then sorts the wishes by rank, has them
 * placed, and passes those without a place to number(), which writes numbers and key entries.
 * Gauge indices run across all the windows given, so gauge_boxes, shown_ and the gauge fields
 * share one numbering. draw_overlay must come before with_key if the marks are to be in the
 * picture, as with_key copies the picture above the key strip.
 */
#include "panel/overlay_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "core/number_text.h"
#include "panel/gauge_state_label.h"
#include "panel/label_placement.h"
#include "panel/overlay_caption.h"
#include "vocabulary/help_ids.h"

namespace host::panel {
namespace {

using draw::Colour;

constexpr Colour kTooltipColour{0.2, 0.85, 1};
constexpr Colour kClickColour{1, 0.85, 0.1};
constexpr Colour kCoveredColour{1, 0.15, 0.15};
constexpr Colour kKeyColour{1, 1, 1};
constexpr Colour kNotRunningColour{1, 0.55, 0.1};
constexpr Colour kNumberColour{0.1, 0.1, 0.1};

// Both constants enter the column count as well as the positions in with_key, so a change moves
// the entries and the wrapping together.
constexpr double kKeyMargin = 4;      // around the key's entries
constexpr double kKeyColumnGap = 12;  // between its columns

// Which labels are placed first, and so nearest their boxes: the key that
// names a gauge line, then why it shows nothing, then its tooltips.
enum class Rank { key, reason, tooltip };

// A label still waiting for a place. Its rank decides its turn, and later whether number() repeats
// its text in the key.
struct Text {
    LabelWish wish;
    Rank rank;
    std::string text;
    Colour colour;
    size_t gauge;  // an index of the layout's gauges
};

// A gauge line in the overlay's space.
struct Gauge {
    // Both pointers are borrowed from the caller's span and session, which must outlive the
    // Layout.
    const OverlayWindow* window;
    const LiveGauge* live;
};

// Scales a box from picture pixels to the overlay's space and shifts it. With a picture 200 wide
// shown 100 wide at x = 10, a box at x = 40 lands at 10 + 40 * 0.5 = 30. An empty picture counts
// as one pixel, which avoids a division by zero.
Rect moved(const Rect& r, const OverlayWindow& w) {
    const PixelSize picture = w.window->scene->geometry.pixels;
    const double sx = w.onto.width / std::max(1, picture.width);
    const double sy = w.onto.height / std::max(1, picture.height);
    return {w.onto.x + r.x * sx, w.onto.y + r.y * sy, r.width * sx, r.height * sy};
}

class Layout {
  public:
    Layout(const PanelSession& session, std::span<const OverlayWindow> windows) {
        for (const OverlayWindow& w : windows)
            for (size_t i = 0; i < w.window->gauges.size(); ++i) {
                // The window's list holds session-wide gauge indices, while i is the line within
                // the window and indexes drawn.
                const LiveGauge& g = session.gauges()[w.window->gauges[i]];
                gauges_.push_back({&w, &g});
                out_.gauge_boxes.push_back(moved(g.box, w));
                // A gauge that was not drawn gets no area outlines; a line beyond the end of drawn
                // counts as not drawn.
                if (i < w.drawn.size() && w.drawn[i]) areas(gauges_.size() - 1);
            }
        // A second pass, so the outlines of gauges that show nothing come after every area outline
        // and are painted over them.
        for (size_t i = 0; i < gauges_.size(); ++i) reasons_and_key(i);
    }

    OverlayLayout place(bool name_windows) {
        // The sort must be stable: within one rank the labels keep gauge order and, for tooltips,
        // area order, so the same input gives the same layout.
        std::stable_sort(texts_.begin(), texts_.end(),
                         [](const Text& a, const Text& b) { return a.rank < b.rank; });
        std::vector<LabelWish> wishes;
        for (const Text& t : texts_) wishes.push_back(t.wish);
        // places runs parallel to texts_. From here on texts_ must not change, as unplaced keeps
        // pointers into it.
        const std::vector<std::optional<Rect>> places = place_labels(wishes, out_.gauge_boxes);
        // The labels without a place, by gauge in line order: numbered.
        std::map<size_t, std::vector<const Text*>> unplaced;
        for (size_t i = 0; i < texts_.size(); ++i) {
            if (places[i])
                out_.labels.push_back(
                    {*places[i], texts_[i].text, texts_[i].colour, texts_[i].gauge, false});
            else
                unplaced[texts_[i].gauge].push_back(&texts_[i]);
        }
        // Runs once out_.labels is filled, because the numbers have to avoid the labels already
        // placed.
        number(unplaced, name_windows);
        // The result is moved out, so place() can be used once per Layout.
        return std::move(out_);
    }

  private:
    void caption(size_t gauge, const Rect& box, LabelSide side, std::string text, Colour colour,
                 Rank rank) {
        // The width is measured here, before the text is moved into the entry below.
        const LabelWish wish{
            box,       side, caption_width(text), kCaptionHeight, gauges_[gauge].window->region,
            int(gauge)};
        texts_.push_back({wish, rank, std::move(text), colour, gauge});
    }

    void areas(size_t gauge) {
        const LiveGauge& g = *gauges_[gauge].live;
        for (size_t a = 0; a < g.areas.size(); ++a) {
            const MouseArea& area = g.areas[a];
            // A missing flag counts as not covered, so a short area_covered list is harmless.
            const bool covered = a < g.area_covered.size() && g.area_covered[a];
            const Colour colour = covered          ? kCoveredColour
                                  : area.clickable ? kClickColour
                                                   : kTooltipColour;
            const Rect box = moved(area.in_window, *gauges_[gauge].window);
            // Solid lines mark click areas and dashed ones plain tooltip areas; a covered area is
            // also thicker, so it differs by more than colour.
            out_.outlines.push_back({box, colour, covered ? 2.0 : 1.0, !area.clickable});
            if (!vocabulary::is_help_id(area.help_id)) continue;
            // The number alone where the whole label would run into the
            // next gauge's.
            std::string label = vocabulary::help_id_label(area.help_id);
            // Allows six pixels a letter and 24 pixels beyond the box. For a box 80 wide the limit
            // is 104: 17 letters (102) stay, 18 (108) fall back to the number.
            if (label.size() * 6 > box.width + 24) label = std::to_string(area.help_id);
            caption(gauge, box, LabelSide::below, std::move(label), kTooltipColour, Rank::tooltip);
        }
    }

    void reasons_and_key(size_t gauge) {
        const Gauge& at = gauges_[gauge];
        const LiveGauge& g = *at.live;
        const Rect& box = out_.gauge_boxes[gauge];
        const size_t line = g.index_in_window;
        const bool shown = g.running() && line < at.window->drawn.size() && at.window->drawn[line];
        // Called for gauges in ascending order, so shown_[gauge] matches the index that number()
        // looks up later.
        shown_.push_back(shown);
        if (!shown) {
            out_.outlines.push_back({box, kNotRunningColour, 2, true});
            caption(gauge, box, LabelSide::below, std::string(not_running_label(g.state)),
                    kNotRunningColour, Rank::reason);
        }
        // The key label is wished for even when the gauge shows nothing, in the colour of its
        // reason. It is added after the reason, but its rank puts it first.
        caption(gauge, box, LabelSide::above, g.line->label, shown ? kKeyColour : kNotRunningColour,
                Rank::key);
    }

    // Each gauge with labels that found no place gets a number, placed in
    // or beside its box by the same rule, and an entry in the key.
    void number(const std::map<size_t, std::vector<const Text*>>& unplaced, bool name_windows) {
        std::vector<LabelWish> wishes;
        std::vector<size_t> numbered;
        // The map iterates by ascending gauge index, so numbers follow line order and count just
        // the gauges that need one: if gauges 2 and 7 have unplaced labels, they become 1 and 2.
        for (const auto& [gauge, texts] : unplaced) {
            const std::string text = std::to_string(numbered.size() + 1);
            wishes.push_back({out_.gauge_boxes[gauge], LabelSide::inside, caption_width(text),
                              kCaptionHeight, gauges_[gauge].window->region, int(gauge)});
            numbered.push_back(gauge);
        }
        // Placed after every other label, around them.
        std::vector<Rect> taken;
        for (const OverlayLabel& l : out_.labels) taken.push_back(l.place);
        const std::vector<std::optional<Rect>> places =
            place_labels(wishes, out_.gauge_boxes, taken);
        for (size_t n = 0; n < numbered.size(); ++n) {
            const size_t gauge = numbered[n];
            const std::optional<Rect>& place = places[n];
            const LiveGauge& g = *gauges_[gauge].live;
            const std::string number = std::to_string(n + 1);
            if (place) out_.labels.push_back({*place, number, kNumberColour, gauge, true});
            std::string entry = number + "  ";
            if (name_windows) entry += g.window->name + " ";
            entry += g.line->label;
            std::string said;
            // The key text is skipped because the entry already holds the gauge's label. If
            // nothing but the key label went unplaced, the entry ends there, without a colon.
            for (const Text* t : unplaced.at(gauge))
                if (t->rank != Rank::key) said += (said.empty() ? "" : "; ") + t->text;
            if (!said.empty()) entry += ": " + said;
            // With no number on the picture, the rounded box position is the reader's one link
            // from the entry to the gauge.
            if (!place) {
                const Rect& box = out_.gauge_boxes[gauge];
                entry += " (its box at " + number_text(std::round(box.x)) + ", " +
                         number_text(std::round(box.y)) + ")";
            }
            out_.key.push_back({entry, shown_[gauge] ? kKeyColour : kNotRunningColour, gauge});
        }
    }

    std::vector<Gauge> gauges_;
    std::vector<bool> shown_;  // by gauge: it showed something of its own
    std::vector<Text> texts_;
    OverlayLayout out_;
};

}  // namespace

OverlayLayout lay_out_overlay(const PanelSession& session, std::span<const OverlayWindow> windows,
                              bool name_windows) {
    return Layout(session, windows).place(name_windows);
}

// One flag per gauge line, in the order of window.gauges, as OverlayWindow::drawn expects.
std::vector<bool> drawable_gauges(const PanelSession& session, const LiveWindow& window) {
    std::vector<bool> drawn;
    for (size_t id : window.gauges) drawn.push_back(session.gauges()[id].drawn());
    return drawn;
}

// Outlines go first so that labels stay readable on top of them.
void draw_overlay(draw::Canvas& c, const OverlayLayout& layout) {
    for (const OverlayOutline& o : layout.outlines) {
        draw::Stroke stroke{o.colour, o.width};
        if (o.dashed) stroke.dash = {3, 2};
        const Rect& r = o.box;
        // A stroke is centred on its path, so the half pixel inset keeps a one pixel line inside
        // the box: a box from 0 to 10 is stroked along 0.5 and 9.5. Boxes narrower than a pixel
        // shrink to zero, not below.
        c.stroke(draw::Path().rectangle(r.x + 0.5, r.y + 0.5, std::max(0.0, r.width - 1),
                                        std::max(0.0, r.height - 1)),
                 stroke);
    }
    for (const OverlayLabel& l : layout.labels) {
        if (l.number)
            draw_number(c, l.place.x, l.place.y, l.text, l.colour);
        else
            draw_caption(c, l.place.x, l.place.y, l.text, l.colour);
    }
}

// Widths and dashes repeat what areas() and reasons_and_key() put in the outlines; change them
// together.
std::vector<OverlayLegendEntry> overlay_legend() {
    using Mark = OverlayLegendEntry::Mark;
    return {
        {"tooltip-area", Mark::outline, kTooltipColour, 1, true,
         "a tooltip area, its tooltip below it"},
        {"click-area", Mark::outline, kClickColour, 1, false, "a click area"},
        {"covered-click-area", Mark::outline, kCoveredColour, 2, false,
         "a click area that a gauge drawn later covers, so a click never reaches it"},
        {"shows-nothing", Mark::outline, kNotRunningColour, 2, true,
         "a gauge line that shows nothing of its own, and why, below it"},
        {"gauge-key", Mark::label, kKeyColour, 1, false,
         "a gauge line's key (gauge03), above its gauge"},
        {"key-number", Mark::number, kNumberColour, 1, false,
         "a gauge whose labels find no place beside it: they are in the key by its number"},
    };
}

Result<draw::Image> with_key(const draw::Image& picture, const OverlayLayout& layout) {
    if (layout.key.empty()) return picture;
    double widest = 0;
    for (const OverlayKeyEntry& e : layout.key) widest = std::max(widest, caption_width(e.text));
    const double column = widest + kKeyColumnGap;
    const double usable = std::max(double(picture.width()), widest + 2 * kKeyMargin);
    // The last column needs no gap after it, hence the gap added back. With a widest entry of 100
    // and a picture 400 wide, (400 - 8 + 12) / 112 gives 3 columns.
    const size_t columns =
        std::max<size_t>(1, size_t((usable - 2 * kKeyMargin + kKeyColumnGap) / column));
    // Rounds up: 7 entries in 3 columns take 3 rows, and the strip is then 8 + 3 * 13 = 47 pixels
    // high.
    const size_t rows = (layout.key.size() + columns - 1) / columns;
    const int width = int(std::ceil(usable));
    const int height =
        picture.height() + int(std::ceil(2 * kKeyMargin + double(rows) * (kCaptionHeight + 1)));
    auto out = draw::Image::blank(width, height);
    if (!out) return out.error();
    {
        // The inner scope ends the canvas before the image is returned.
        draw::Canvas c(*out);
        c.paint(picture);
        c.fill_rectangle(0, picture.height(), width, height - picture.height(), {0.1, 0.1, 0.12});
        for (size_t i = 0; i < layout.key.size(); ++i) {
            // Entries run down each column first: with 3 rows, entry index 4 goes to the second
            // column, second row.
            const double x = kKeyMargin + double(i / rows) * column;
            const double y =
                picture.height() + kKeyMargin + double(i % rows) * (kCaptionHeight + 1);
            draw_caption(c, x, y, layout.key[i].text, layout.key[i].colour);
        }
    }
    return out;
}

}  // namespace host::panel
