/*
 * Models the hole's lower edge as a parabola, against which points are tested.
 */
#include "windscreen.h"

double glareshield_top(const LayoutWindow& window, double x) {
    if (window.windscreen == 0) return 0;
    const double half = window.width / 2.0;
    const double t = (x - half) / half;  // -1 at the left edge, 1 at the right
    // A windscreen of 100 gives 55 mid-window, 100 at either side.
    return window.windscreen * (0.55 + 0.45 * t * t);
}

bool in_windscreen(const LayoutWindow& window, double x, double y) {
    return y < glareshield_top(window, x);
}
