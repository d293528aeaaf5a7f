// The description of a panel that both its panel.cfg and its background art
// are made from: the windows, their placement on the screen, and every gauge
// with the placard printed beside it.
#pragma once

#include <string>
#include <vector>

// What the background shows under a gauge, so that it looks mounted.
enum class Mount {
    recess,  // a darker square a little larger than the button
    bezel,   // a round ring with screws, a little wider than the dial
    lamp,    // an annunciator lens carrying the label; the gauge over it draws nothing
};

// Where a gauge's placard is printed, from the edge of its mount.
enum class LabelSide { below, above, left, right };

struct PanelGauge {
    std::string gauge;       // Module!Gauge as panel.cfg names it
    int x, y, w, h;          // in the window's size_mm units, which are bitmap pixels
    std::string parameters;  // handed to the gauge as it stands; empty for none
    std::string label;       // printed on the panel beside the gauge; empty for none
    Mount mount = Mount::recess;
    LabelSide label_side = LabelSide::below;
};

// Gauges that do one job together: the designer's comment above their lines
// in panel.cfg, and the title of the plate they share on the panel (none
// when empty).
struct GaugeGroup {
    std::string comment;
    std::string plate_title;
    std::vector<PanelGauge> gauges;
};

// Which drawing a window's background carries besides its gauges' mounts.
enum class WindowArt { main_panel, gps_unit, radio_stack, overhead, throttle_quadrant };

struct ScreenBox {
    double x, y, w, h;  // fractions of the screen, as window_pos and window_size
};

struct LayoutWindow {
    std::string comment = {};  // the designer's note above the section; empty for none
    std::string title;         // in [Window Titles] and on the window's title placard
    std::string ident;         // what the buttons open, close and toggle
    std::string file;          // the background bitmap, in the panel folder
    int width, height;         // the bitmap in pixels, and size_mm
    ScreenBox screen;
    bool visible;  // open when the flight starts
    WindowArt art;
    int windscreen = 0;  // depth in pixels of the hole above the glareshield; 0 for none
    std::vector<GaugeGroup> groups;
};

// A gauge drawn on a texture of the 3-D cockpit, which a 2-D panel ignores.
struct VirtualCockpit {
    std::string texture;
    int size;
    std::vector<PanelGauge> gauges;
};

struct PanelLayout {
    std::vector<std::string> header;    // comment lines at the top of panel.cfg
    int screen_width, screen_height;    // the screen the windows are placed for, in pixels
    std::vector<LayoutWindow> windows;  // [Window00], [Window01], ... in this order
    VirtualCockpit virtual_cockpit;
    std::string views;  // the [Views] section's one line
};
