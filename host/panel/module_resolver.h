// Finds the module a panel names ("Sarvek_Instr" in
// "gauge03=Sarvek_Instr!GPS_Toggle, ..."), as the simulator looks for it.
//
// - Places: each place of the search in turn (the panel folder, then each
//   --gauges folder, then the folder beside panelhost), as the simulator
//   looks in the aircraft's panel folder before its Gauges folder. The first
//   place holding a module of that name wins, whatever its kind. A fallback
//   place (beside panelhost) is looked in only when no place before it
//   holds the module.
// - Kinds, in one place: Module.gau, Module.dll, the folder Module/, then
//   Module.cab. The simulator's order is not documented; the tool assumes
//   the C module's own file first, .gau before the .dll that later versions
//   also accept, and an unpacked XML folder before a cabinet of the same
//   name, since a designer unpacks a cabinet to edit it.
// - Names: a module may name a path below the place, with backslashes or
//   slashes ("Maker\Overhead", several levels deep); "." parts and doubled
//   separators are dropped, ".." goes up a part. Each part is matched
//   without regard to ASCII case, as Windows matches file names: the exact
//   spelling first, otherwise the first match in byte order. Dots and
//   spaces are part of a name ("Maker.r001.P04"): the suffix is added to it.
// - Refused, with the reason in ModuleSearch::refused and nothing tried: an
//   empty name, an absolute path or drive letter, a ".." that climbs out of
//   the place, and a name that ends in a separator.
//
// It only looks: no module is loaded. For an XML folder or cabinet it lists
// the gauges it holds (xml_gauges.h).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "panel/module_search.h"

namespace host::panel {

class ModuleResolver {
  public:
    explicit ModuleResolver(std::vector<SearchPlace> places) : places_(std::move(places)) {}
    const std::vector<SearchPlace>& places() const { return places_; }
    ModuleSearch find(std::string_view module) const;

  private:
    std::vector<SearchPlace> places_;
};

}  // namespace host::panel
