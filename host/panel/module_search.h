// What a search for one module of a panel found: where it looked, which
// module won and of what kind, what else of that name it saw, and for XML
// gauges the gauge names they hold. ModuleResolver fills it in; the panel
// scene and the report read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::panel {

// What a module is on disk, in the order the kinds are tried in one place
// (module_resolver.h says why).
enum class ModuleKind {
    gau,         // Module.gau: a C gauge module, a Windows DLL
    dll,         // Module.dll: the same, as later simulator versions accept it
    xml_folder,  // Module/: a folder of XML gauges, one Gauge.xml per gauge
    cabinet,     // Module.cab: the files of such a folder packed in a cabinet
};

// Stable short names for scripts: "gau", "dll", "xml-folder", "cabinet".
constexpr std::string_view module_kind_name(ModuleKind kind) {
    switch (kind) {
        case ModuleKind::gau:
            return "gau";
        case ModuleKind::dll:
            return "dll";
        case ModuleKind::xml_folder:
            return "xml-folder";
        case ModuleKind::cabinet:
            return "cabinet";
    }
    return "unknown";
}

// What the module is, in a designer's words: "a folder of XML gauges".
constexpr std::string_view module_kind_phrase(ModuleKind kind) {
    switch (kind) {
        case ModuleKind::gau:
            return "a gauge module";
        case ModuleKind::dll:
            return "a gauge module (DLL)";
        case ModuleKind::xml_folder:
            return "a folder of XML gauges";
        case ModuleKind::cabinet:
            return "a cabinet of XML gauges";
    }
    return "a module";
}

// Whether the module is code the host loads (.gau, .dll), rather than XML
// gauges that are read as files.
constexpr bool holds_code(ModuleKind kind) {
    return kind == ModuleKind::gau || kind == ModuleKind::dll;
}

struct SearchPlace {
    std::string folder;
    std::string role;  // "panel folder", "--gauges", "beside panelhost"
    // A place the simulator never looks in (beside panelhost), after the
    // others: looked in only when none of them holds the module, so that a
    // copy lying there is never reported as a second one the simulator sees.
    bool fallback = false;
};

struct ModuleFile {
    ModuleKind kind = ModuleKind::gau;
    std::string path;  // each part as it is spelt on disk
};

struct ModuleSearch {
    std::string module;  // as the panel names it
    // Why the name was not looked for at all: it climbs out of the search
    // places or names no module ("is an absolute path; ..."). Then nothing
    // was tried.
    std::optional<std::string> refused;
    std::vector<std::string> tried;   // every path looked at, in order
    std::optional<ModuleFile> found;  // the module that won
    // Other modules of that name, in the order seen: in later places, or of
    // later kinds in the same place. The simulator takes the first, which
    // may not be the one the designer is editing.
    std::vector<ModuleFile> also_found;
    // For an XML folder or cabinet that won: the gauges it holds, each an
    // XML file's name without ".xml", sorted; or why they could not be
    // listed, naming the file.
    std::vector<std::string> gauges;
    std::optional<std::string> gauges_unreadable;
};

}  // namespace host::panel
