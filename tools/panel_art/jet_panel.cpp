// The example jet panel: every window, every gauge and every placard. The
// generator writes both panel.cfg and the backgrounds from this one table, so
// a gauge moved here moves its mount and its label with it.
#include "jet_panel.h"

namespace {

// Names take the form module!gauge and must match what the test gathers from the README tables, or
// it fails. The airspeed dial is mounted twice, here on the main panel and again in $VC_Panel.
constexpr const char* kAirspeed = "Tavelin_Airspeed_MPH!Tavelin_Airspeed_MPH.gau";
constexpr const char* kOil = "Tavelin_Oil!Tavelin_Oil.gau";

// A Sarvek_Instr button at its faces' own size.
PanelGauge button(const char* name, int x, int y, const char* parameters, const char* label,
                  LabelSide side = LabelSide::below) {
    return {
        std::string("Sarvek_Instr!") + name, x, y, 19, 19, parameters, label, Mount::recess, side};
}

// The screen box is left, top, width and height as fractions of the 1280 by 800 screen given in
// make_jet_panel. A 1024 by 300 bitmap stretched to 1280 wide is 375 high, and 375 / 800 is
// 0.46875; the top, 0.53125, is what remains. In the parameter strings t toggles, o opens and c
// closes the window whose ident follows, with several run together, so renaming an ident means
// changing each string that holds it. This window alone sets windscreen, where its background must
// be pure black.
LayoutWindow main_panel() {
    return {
        .comment =
            "The instrument panel along the bottom of the screen; its top edge is the windscreen.",
        .title = "Main Panel",
        .ident = "MAIN_PANEL",
        .file = "main_panel.bmp",
        .width = 1024,
        .height = 300,
        .screen = {0, 0.53125, 1, 0.46875},
        .visible = true,
        .art = WindowArt::main_panel,
        .windscreen = 22,
        .groups =
            {
                {"Flight and engine dials.",
                 "",
                 {{kAirspeed, 37, 120, 91, 91, "", "AIRSPEED", Mount::bezel},
                  {kOil, 168, 96, 115, 115, "", "OIL", Mount::bezel}}},
                {"The master caution light is a hot spot: a click toggles the overhead with its "
                 "annunciators.",
                 "",
                 {{"Sarvek_Instr!Invisible_Toggle", 551, 29, 19, 19, "tOVERHEAD_PANEL",
                   "MASTER CAUTION", Mount::lamp}}},
                {"Each button opens and closes one window. The overhead starts closed; the ADF "
                 "button only opens the radio stack.",
                 "WINDOWS",
                 {button("GPS_Toggle", 343, 96, "tGPS_PANEL", "GPS"),
                  button("Radios_Toggle", 395, 96, "tRADIO_STACK_PANEL", "RADIO"),
                  button("Throttle_Toggle", 447, 96, "tTHROTTLE_PANEL", "THROTTLE"),
                  button("Overhead_Toggle", 499, 96, "aOVERHEAD_PANELtOVERHEAD_PANEL", "OVHD"),
                  button("ADF_Indicator_Toggle", 551, 96, "oRADIO_STACK_PANEL # shows the ADF head",
                         "ADF")}},
                {"Window sets: IFR opens the GPS and the radios, VFR closes them, CLEAR closes "
                 "every "
                 "sub-window for the landing, and HIDE toggles this panel itself.",
                 "VIEW",
                 {button("IFR_Panel_Toggle", 636, 96, "oGPS_PANELoRADIO_STACK_PANEL", "IFR"),
                  button("VFR_Panel_Toggle", 688, 96, "cGPS_PANELcRADIO_STACK_PANEL", "VFR"),
                  button("Landing_View_Toggle", 740, 96,
                         "cGPS_PANELcRADIO_STACK_PANELcOVERHEAD_PANELcTHROTTLE_PANEL", "CLEAR"),
                  button("Show_Yoke", 792, 96, "tMAIN_PANEL", "HIDE")}},
                {"Three step-decrease or three step-increase events per click.",
                 "STEP",
                 {button("Left_Taxi_Toggle", 343, 172, "p-3", "DEC 3"),
                  button("Right_Taxi_Toggle", 395, 172, "p3", "INC 3")}},
                {"The simulator's own ATC window, kneeboard and map; these buttons take no "
                 "parameters.",
                 "SIM",
                 {button("ATC_Toggle", 471, 172, "", "ATC"),
                  button("Kneeboard_Toggle", 523, 172, "", "KNEEBD"),
                  button("Map_Toggle", 575, 172, "", "MAP")}},
                {"No parameters: each click toggles the main panel, as these buttons do by "
                 "default, "
                 "then moves the seat three steps.",
                 "SEAT",
                 {button("Seat_Up_Toggle", 651, 172, "", "UP"),
                  button("Seat_Down_Toggle", 703, 172, "", "DOWN")}},
            },
    };
}

// The fields must stay in the order LayoutWindow declares them, as designated initialisers
// require; those left out, such as comment and windscreen, take their defaults. The screen box
// enlarges the bitmap evenly: 0.3 of 1280 is 384 and 0.36 of 800 is 288, both 1.2 times the
// bitmap's 320 by 240. The close button sits at width less 27, which leaves 8 to the right of its
// 19 pixels; the other sub-windows keep to the same spot.
LayoutWindow gps_window() {
    return {
        .title = "GPS",
        .ident = "GPS_PANEL",
        .file = "gps.bmp",
        .width = 320,
        .height = 240,
        .screen = {0.02, 0.22, 0.3, 0.36},
        .visible = false,
        .art = WindowArt::gps_unit,
        .groups =
            {
                {"Closes this window.",
                 "",
                 {button("Close_Subpanel", 293, 7, "cGPS_PANEL", "CLOSE", LabelSide::left)}},
                {"NAV swaps the GPS for the radio stack; MAIN brings the main panel back when it "
                 "has been hidden.",
                 "",
                 {button("VOR_Indicator_Toggle", 26, 206, "oRADIO_STACK_PANELcGPS_PANEL", "NAV",
                         LabelSide::right),
                  button("Compass_Toggle", 86, 206, "oMAIN_PANEL", "MAIN", LabelSide::right)}},
            },
    };
}

// Drawn at 1.2 times its bitmap, 360 by 312 on the 1280 by 800 screen. The lower buttons stand at
// 231 and end at 250, 10 above the window's foot, so their labels go to the right instead of
// below.
LayoutWindow radio_stack() {
    return {
        .title = "Radio Stack",
        .ident = "RADIO_STACK_PANEL",
        .file = "radio_stack.bmp",
        .width = 300,
        .height = 260,
        .screen = {0.7, 0.21, 0.28125, 0.39},
        .visible = true,
        .art = WindowArt::radio_stack,
        .groups =
            {
                {"Closes this window.",
                 "",
                 {button("Close_Subpanel", 273, 7, "cRADIO_STACK_PANEL", "CLOSE",
                         LabelSide::left)}},
                {"GPS toggles the GPS window, shown with the GPS face and tooltip; A/THR opens the "
                 "throttle quadrant.",
                 "",
                 {button("Nav_Instruments_Toggle", 16, 231, "b160hTOGGLE_GPS_WINDOWtGPS_PANEL",
                         "GPS", LabelSide::right),
                  button("Autopilot_Toggle", 86, 231, "oTHROTTLE_PANEL", "A/THR",
                         LabelSide::right)}},
            },
    };
}

// The visible flag is true although the window is to start closed: the closing comes from the
// first part of the OVHD button's parameters in main_panel, so the two must be changed together.
// The window is shown at its bitmap's own size, since 0.46875 of 1280 is 600 and 0.2 of 800 is
// 160.
LayoutWindow overhead() {
    return {
        .comment =
            "Open in this file, but the main panel's OVHD button closes it as the flight starts; "
            "Shift+4 or that button shows it.",
        .title = "Overhead",
        .ident = "OVERHEAD_PANEL",
        .file = "overhead.bmp",
        .width = 600,
        .height = 160,
        .screen = {0.265625, 0, 0.46875, 0.2},
        .visible = true,
        .art = WindowArt::overhead,
        .groups =
            {
                {"Closes this window.",
                 "",
                 {button("Close_Subpanel", 573, 7, "cOVERHEAD_PANEL", "CLOSE", LabelSide::left)}},
                {"Opens and closes the throttle quadrant with its fuel levers.",
                 "",
                 {button("Fuel_Zoom", 263, 100, "tTHROTTLE_PANEL", "LEVERS")}},
            },
    };
}

// Starts hidden; THROTTLE on the main panel, A/THR on the radio stack and LEVERS on the overhead
// bring it up. Its screen box is 264 by 312, again 1.2 times the bitmap in both directions.
LayoutWindow throttle_quadrant() {
    return {
        .title = "Throttle Quadrant",
        .ident = "THROTTLE_PANEL",
        .file = "throttle.bmp",
        .width = 220,
        .height = 260,
        .screen = {0.396875, 0.45, 0.20625, 0.39},
        .visible = false,
        .art = WindowArt::throttle_quadrant,
        .groups =
            {
                {"Closes this window.",
                 "",
                 {button("Close_Subpanel", 193, 7, "cTHROTTLE_PANEL", "CLOSE", LabelSide::left)}},
                {"Opens and closes the overhead with the electrical panel.",
                 "",
                 {button("Electricity_Toggle", 16, 231, "tOVERHEAD_PANEL", "ELEC",
                         LabelSide::right)}},
            },
    };
}

// The values are matched to PanelLayout's members by position, so their order matters. The order
// of the windows matters too: the overhead's comment promises Shift+4, which holds while it is
// fourth in the list, and the test takes the main panel to be first. In $VC_Panel the airspeed
// dial measures 182, twice its 91 on the main panel, and carries no label.
PanelLayout make_jet_panel() {
    return {
        {"Tavelin Jet example panel: every Sarvek_Instr button and both Tavelin dials.",
         "Written by tools/panel_art from its layout table; edit the table, not this file."},
        1280,
        800,
        {main_panel(), gps_window(), radio_stack(), overhead(), throttle_quadrant()},
        {"$VC_Panel", 512, {{kAirspeed, 20, 20, 182, 182, "", "", Mount::bezel}}},
        "VIEW_FORWARD_DIR=10.0, 0.0, 0.0",
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. To try a changed layout, copy it first, as the read-back test does.
const PanelLayout& jet_panel() {
    static const PanelLayout layout = make_jet_panel();
    return layout;
}
