// The kinds of finding the reader gives, each a stable short name that
// scripts and explanations can rely on (Finding::kind).
#pragma once

#include <string_view>

namespace host::panel::kinds {

// The file's lines and sections.
inline constexpr std::string_view kLineUnreadable = "line-unreadable";  // not [x], key=value or //
inline constexpr std::string_view kKeyOutsideSection = "key-outside-section";
inline constexpr std::string_view kSectionUnclosed = "section-unclosed";  // "[Window01" without "]"
inline constexpr std::string_view kSectionRepeated = "section-repeated";  // only the first is read
inline constexpr std::string_view kSectionUnknown = "section-unknown";
inline constexpr std::string_view kWindowMisnumbered =
    "window-misnumbered";  // [Window7], [Window64]

// Keys of any section.
inline constexpr std::string_view kKeyRepeated = "key-repeated";  // only the first is read
inline constexpr std::string_view kKeyUnknown = "key-unknown";    // with "did you mean" when near
inline constexpr std::string_view kKeyOverridden = "key-overridden";  // window_size, window_pos win

// Values of window keys.
inline constexpr std::string_view kValueEmpty = "value-empty";
inline constexpr std::string_view kValueMalformed = "value-malformed";  // not a number
inline constexpr std::string_view kValueCount = "value-count";          // too few or too many
inline constexpr std::string_view kSizeNotPositive = "size-not-positive";
inline constexpr std::string_view kRatioNotPositive = "ratio-not-positive";
inline constexpr std::string_view kFractionOutOfRange = "fraction-out-of-range";
inline constexpr std::string_view kPositionUnknown = "position-unknown";
inline constexpr std::string_view kFlagOutOfRange = "flag-out-of-range";
inline constexpr std::string_view kColorOutOfRange = "color-out-of-range";
inline constexpr std::string_view kBackgroundEmpty = "background-empty";  // file= names no bitmap
inline constexpr std::string_view kWindowSizeOneValue = "window-size-one-value";  // height assumed
inline constexpr std::string_view kIdentNegative = "ident-negative";
// A name the tool has no number for: a warning with "did you mean" when it
// is one edit from a known name, otherwise a note.
inline constexpr std::string_view kIdentUnknownName = "ident-unknown-name";

// Gauge lines.
inline constexpr std::string_view kGaugeMisnumbered = "gauge-misnumbered";  // gauge1, gauge100
inline constexpr std::string_view kGaugeEmpty = "gauge-empty";
inline constexpr std::string_view kGaugeNoModule = "gauge-no-module";
inline constexpr std::string_view kGaugeNoGaugeName = "gauge-no-gauge-name";  // "Module!"
inline constexpr std::string_view kGaugeDottedUnclear =
    "gauge-dotted-unclear";  // "A.B.C" without "!": where it splits
inline constexpr std::string_view kGaugeNoPosition = "gauge-no-position";  // x or y missing
inline constexpr std::string_view kGaugeNumberEmpty = "gauge-number-empty";
inline constexpr std::string_view kGaugeNumberMalformed = "gauge-number-malformed";
inline constexpr std::string_view kGaugeSizeNegative = "gauge-size-negative";
inline constexpr std::string_view kGaugeWidthFromAspect =
    "gauge-width-from-aspect";  // an empty width before a height
inline constexpr std::string_view kParameterComment = "parameter-comment";  // "//" after parameters

// A window as a whole.
inline constexpr std::string_view kWindowUnsized = "window-unsized";  // no file= and no size_mm=
inline constexpr std::string_view kWindowNoHeight = "window-no-height";
inline constexpr std::string_view kWindowOffScreen = "window-off-screen";

// The windows as a set, and the panel.
inline constexpr std::string_view kWindowPastGap = "window-past-gap";  // never loaded
// A command for it reaches every window of the ident: the tool's assumption.
inline constexpr std::string_view kIdentShared = "ident-shared";
inline constexpr std::string_view kTitleWithoutWindow = "title-without-window";
inline constexpr std::string_view kViewIdentWithoutWindow = "view-ident-without-window";
inline constexpr std::string_view kAliasEmpty = "alias-empty";
inline constexpr std::string_view kAliasBesideWindows = "alias-beside-windows";
inline constexpr std::string_view kPanelWithoutWindows = "panel-without-windows";

}  // namespace host::panel::kinds
