// What panel_bench measures, listed once for the run and for the report:
// panelhost's own work on the example panel, the host's code rather than
// the modules'.
#pragma once

namespace bench::panel {

// The modules a panel loads, each measured loading on its own.
inline const char* const kModules[] = {"Tavelin_Airspeed_MPH", "Tavelin_Oil", "Sarvek_Instr"};

// The gauge drawn alone: the airspeed indicator at its own size.
inline const char* const kDialModule = "Tavelin_Airspeed_MPH";
inline const char* const kDialGauge = "Tavelin_Airspeed_MPH.gau";

// The window a live preview redraws: the example panel's main window.
inline const char* const kPanelFolder = "examples/jet_panel";
inline constexpr int kWindow = 0;

// Airspeeds in knots: the first drawing of each kind, then the next frame
// with a new needle value, the one measured.
inline constexpr double kFirstValue = 80;
inline constexpr double kNewValue = 100;

// Labels of the measurements.
inline const char* const kTable = "panelhost";
inline const char* const kLoad = "load";
inline const char* const kDialFirst = "gauge, first drawing";
inline const char* const kDialFrame = "gauge, new value";
inline const char* const kSceneLoad = "panel scene";
inline const char* const kWindowFirst = "window, first drawing";
inline const char* const kWindowFrame = "window, new value";
inline const char* const kWindowOverlayFrame = "window, new value, overlay";
inline const char* const kWindowServedFrame = "window, new value, PNG written";
inline const char* const kBaseline = "background decoded, PNG written";

}  // namespace bench::panel
