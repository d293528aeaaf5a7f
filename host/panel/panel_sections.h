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

// The section a misspelt name probably meant, as it is written in files.
std::optional<std::string> nearest_section_name(std::string_view name);

// The [Window Titles] key a misspelt one probably meant ("Window07").
std::optional<std::string> nearest_title_key(std::string_view key);

}  // namespace host::panel
