/*
 * Gathers what would make a layout undrawable into a list of plain lines, adding to one vector
 * instead of stopping at the first problem. Windows are taken in table order: background file,
 * bitmap size and screen proportions come first, then the gauges, flattened out of their groups so
 * that gauges of different groups are compared too. The layout is only read.
 */
#include "layout_check.h"

#include <cmath>
#include <set>

namespace {

// How far a window's on-screen size may stray from its bitmap's shape
// before its gauges visibly lose their aspect.
constexpr double kAspectTolerancePixels = 0.5;

bool overlap(const PanelGauge& a, const PanelGauge& b) {
    // Strict comparisons let gauges share an edge: one spanning x 0 to 10 and one starting at 10
    // do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string where(const PanelGauge& g) {
    return g.gauge + " at " + std::to_string(g.x) + ", " + std::to_string(g.y);
}

void check_screen(const PanelLayout& layout, const LayoutWindow& w,
                  std::vector<std::string>& faults) {
    const ScreenBox& s = w.screen;
    if (s.w <= 0 || s.h <= 0) {
        faults.push_back(w.ident + ": window_size gives the window no size on the screen");
        return;
    }
    // On the screen it is placed for, the window must keep its bitmap's
    // proportions: then width decides the scale and height agrees with it.
    const double shown_width = s.w * layout.screen_width;
    const double shown_height = s.h * layout.screen_height;
    // An 800 x 200 bitmap shown 400 wide should be 100 high, give or take half a pixel. The
    // arithmetic is floating point because the caller passes on even a bitmap of zero width.
    const double height_for_width = shown_width * w.height / w.width;
    if (std::fabs(height_for_width - shown_height) > kAspectTolerancePixels) {
        faults.push_back(w.ident + ": shown " + std::to_string(shown_width) + " x " +
                         std::to_string(shown_height) + ", not in the bitmap's proportions");
    }
}

}  // namespace

std::vector<std::string> layout_faults(const PanelLayout& layout) {
    std::vector<std::string> faults;
    std::set<std::string> files;
    for (const LayoutWindow& w : layout.windows) {
        if (!files.insert(w.file).second) faults.push_back(w.file + ": background used twice");
        if (w.width <= 0 || w.height <= 0) faults.push_back(w.ident + ": empty bitmap");
        check_screen(layout, w, faults);
        std::vector<const PanelGauge*> gauges;
        for (const GaugeGroup& group : w.groups) {
            for (const PanelGauge& g : group.gauges) gauges.push_back(&g);
        }
        for (size_t i = 0; i < gauges.size(); ++i) {
            const PanelGauge& g = *gauges[i];
            if (g.w <= 0 || g.h <= 0 || g.x < 0 || g.y < 0 || g.x + g.w > w.width ||
                g.y + g.h > w.height) {
                faults.push_back(w.ident + ": " + where(g) + " is not inside the window");
            }
            // Comparing only with earlier gauges reports a pair once, the later gauge named first.
            for (size_t j = 0; j < i; ++j) {
                if (overlap(g, *gauges[j])) {
                    faults.push_back(w.ident + ": " + where(g) + " overlaps " + where(*gauges[j]));
                }
            }
        }
    }
    return faults;
}
