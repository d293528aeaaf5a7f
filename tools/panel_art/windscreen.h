// The hole at the top of a window through which the outside view shows:
// the background's pure black. The glareshield's upper edge bounds it,
// rising in a gentle arch towards the middle.
#pragma once

#include "panel_layout.h"

// How far down the hole reaches at column x; 0 for a window without one.
double glareshield_top(const LayoutWindow& window, double x);
bool in_windscreen(const LayoutWindow& window, double x, double y);
