// The parts of a panel.cfg that a live panel needs: the window sections in
// the order the simulator reads them, their keys, their gauge lines and the
// window titles. Keys and section names are read without regard to case.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace panelhost::serve {

struct GaugeLine {
    int line = 0;         // 1-based line number in the file
    std::string key;      // "gauge03"
    std::string module;   // "Sarvek_Instr"
    std::string gauge;    // "GPS_Toggle"; empty for the bare-module form
    int x = 0, y = 0;
    std::optional<int> width, height;
    std::optional<std::string> parameters;  // everything after h, as it stands
};

struct WindowSection {
    int number = 0;        // NN of [WindowNN]
    std::string name;      // "Window03", as written
    int line = 0;
    std::map<std::string, std::string> keys;  // lower-case key -> value
    std::map<std::string, int> key_lines;
    std::vector<GaugeLine> gauges;

    const std::string* find(const std::string& key) const;
};

struct Finding {
    int line = 0;  // 0: about the file as a whole
    std::string text;
};

struct PanelFile {
    std::string path;
    std::map<int, std::string> titles;   // WindowNN -> title
    std::vector<WindowSection> windows;  // ordered by number
    std::vector<Finding> findings;       // lines that could not be read
};

host::Result<PanelFile> read_panel_file(const std::string& path);

}  // namespace panelhost::serve
