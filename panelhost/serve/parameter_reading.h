// A parameter string read as the designer types it, by the gauge's own
// code on the live panel: what a gauge line with it would show and do, and
// the warnings `panelhost explain` gives for it (host/explain). Each
// module's parameter language is probed once per reading of the panel, from
// the module as it was loaded; each reading leaves the module as it was.
// Runs module code: on the panel thread, one change at a time with the
// rest (ServedPanel::with_session).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/result.h"
#include "explain/explanation.h"
#include "panel/panel_session.h"

namespace panelhost::serve {

class ParameterReader {
  public:
    // {gauge, parameters, done: [{label, text}], warnings: [{column, length,
    // message, replacement}]}, columns counted in bytes of the string from
    // 0. Refused for a gauge that does not run or is not handed one.
    host::Result<nlohmann::json> read(const host::panel::PanelSession& session, uint64_t generation,
                                      size_t gauge, const std::string& parameters);

  private:
    uint64_t generation_ = 0;  // of the panel the explainers are for
    std::map<const host::render::GaugeModule*, std::unique_ptr<host::explain::Explainer>>
        explainers_;
};

}  // namespace panelhost::serve
