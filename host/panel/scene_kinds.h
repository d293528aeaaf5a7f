// The kinds of finding that loading and drawing a panel's scene give, in
// the manner of finding_kinds.h: stable short names for scripts.
#pragma once

#include <string_view>

namespace host::panel::kinds {

inline constexpr std::string_view kModuleNotFound = "module-not-found";
inline constexpr std::string_view kModuleInTwoPlaces = "module-in-two-places";
inline constexpr std::string_view kModuleUnloadable = "module-unloadable";
// Another author's module, read without running a byte of it.
inline constexpr std::string_view kModuleNotRun = "module-not-run";
inline constexpr std::string_view kGaugeNotInModule = "gauge-not-in-module";
inline constexpr std::string_view kGaugeFailed = "gauge-failed";  // its code failed while drawn
// A layout-800 gauge that runs and whose mouse_rects is null: no tooltip,
// no click. (Another author's display gauges are so often without one that
// a note for each read-only one would be noise.)
inline constexpr std::string_view kGaugeWithoutMouseRects = "gauge-without-mouse-rects";
inline constexpr std::string_view kBackgroundUnreadable = "background-unreadable";
// Only a background for another screen (file_1024=) and no size_mm=.
inline constexpr std::string_view kWindowNotDrawn = "window-not-drawn";
// What the tool assumes of a window, and what it lacks.
inline constexpr std::string_view kWindowPlate = "window-plate";    // its colour
inline constexpr std::string_view kIdentAssumed = "ident-assumed";  // no ident=: taken for 0
inline constexpr std::string_view kWindowUntitled = "window-untitled";
inline constexpr std::string_view kClickCovered = "click-covered";  // by a gauge drawn later
// Where a gauge box lies against its window, a window against the screen.
inline constexpr std::string_view kGaugePastWindow = "gauge-past-window";  // an edge, by units
inline constexpr std::string_view kGaugeOutsideWindow = "gauge-outside-window";  // never seen
inline constexpr std::string_view kGaugeNegativePosition = "gauge-negative-position";
inline constexpr std::string_view kGaugeLargerThanWindow = "gauge-larger-than-window";
inline constexpr std::string_view kWindowPastScreen = "window-past-screen";
// A gauge line without w or h whose gauge's own size is not known.
inline constexpr std::string_view kGaugeSizeAssumed = "gauge-size-assumed";
inline constexpr std::string_view kIdentWithoutWindow = "ident-without-window";
inline constexpr std::string_view kWindowNeverOpened = "window-never-opened";
// A button whose click hides its own window, and no button elsewhere
// shows that window again.
inline constexpr std::string_view kButtonHidesItsWindow = "button-hides-its-window";
// A gauge line's parameter string: what `panelhost explain` warns about in it,
// and a string on a gauge that is not handed one.
inline constexpr std::string_view kParameterWarning = "parameter-warning";
inline constexpr std::string_view kParametersNotRead = "parameters-not-read";

}  // namespace host::panel::kinds
