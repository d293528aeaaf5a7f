// Finds the file of a module a panel names ("Sarvek_Instr" in
// "gauge03=Sarvek_Instr!GPS_Toggle, ..."): Module.gau in each place of the
// search in turn, the first that holds it winning, as the simulator looks
// in the aircraft's panel folder before its Gauges folder. File names are
// matched without regard to case, as Windows matches them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::panel {

struct SearchPlace {
    std::string folder;
    std::string role;  // "panel folder", "--gauges", "beside panelhost"
};

struct ModuleSearch {
    std::string module;                // as the panel names it
    std::vector<std::string> tried;    // every path looked at, in order
    std::optional<std::string> found;  // the path that won
    // Other places that hold a file of that name too: the simulator takes
    // the first, which may not be the one the designer is editing.
    std::vector<std::string> also_found;
};

class ModuleResolver {
  public:
    explicit ModuleResolver(std::vector<SearchPlace> places) : places_(std::move(places)) {}
    const std::vector<SearchPlace>& places() const { return places_; }
    ModuleSearch find(std::string_view module) const;

  private:
    std::vector<SearchPlace> places_;
};

}  // namespace host::panel
