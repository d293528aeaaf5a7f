// What a section name means to the simulator's 2-D panel: [Window Titles],
// [Window00] to [Window63], [fltsim], the sections of other parts of the
// simulator whose gauge lines and window idents a 2-D reader checks (the
// virtual cockpit's [VCockpitNN], [Views]) or passes over ([VPaintingNN],
// the model's painted textures, [Default View], [Color]), and names it
// never asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::panel {

inline constexpr int kMaxWindowNumber = 63;

struct SectionName {
    enum class Kind {
        window_titles,
        window,
        fltsim,
        virtual_cockpit,  // [VCockpitNN]
        painting,         // [VPaintingNN]: a texture painted on the model, such as its registration
        views,            // [Views]
        skipped,
        misnumbered_window,  // "Window" and digits, but not 00 to 63 in two digits
        unknown,
    };
    Kind kind = Kind::unknown;
    int window = -1;  // NN of a window section, [VCockpitNN] or [VPaintingNN]
};

// Names are compared without regard to case.
SectionName classify_section(std::string_view name);

// "WindowNN" with two digits, 00 to 63: NN. Used by section names and by
// the keys of [Window Titles].
std::optional<int> window_number(std::string_view name);

// "Window" followed by digits that are not two digits from 00 to 63.
bool is_misnumbered_window(std::string_view name);

// "Window07".
std::string window_name(int number);

// A name a misspelt one probably meant, and whether no other is as near
// (core/nearest_name.h): then it can be put in its place.
struct NearestName {
    std::string name;
    bool clear = false;
};

// The section a misspelt name probably meant, as it is written in files.
std::optional<NearestName> nearest_section_name(std::string_view name);

// The [Window Titles] key a misspelt one probably meant ("Window07").
std::optional<NearestName> nearest_title_key(std::string_view key);

// The nearest of names to a word, as nearest_name finds it.
std::optional<NearestName> nearest_of(std::string_view word, const std::vector<std::string>& names);

// [Window7] and [Window007] with two digits, "Window07", when that is a
// window section; nothing for [Window64].
std::optional<std::string> two_digit_window_name(std::string_view name);

}  // namespace host::panel
