// Which fixes of a panel's findings panel --fix applies: each finding's
// one fix (Finding::fix), in the order of the findings; where two fixes
// would change the same bytes the first applies and the other is reported,
// as is a fix that would not apply on its own.
#pragma once

#include <string>
#include <vector>

#include "config/document_edits.h"
#include "config/panel_document.h"
#include "config/panel_findings.h"

namespace host::panel {

struct UnappliedFix {
    Finding finding;
    std::string why;  // "it overlaps the fix of line 12, column 9"
};

struct FixPlan {
    std::vector<Edit> edits;  // every applied fix's, in order
    std::vector<Finding> applied;
    std::vector<UnappliedFix> not_applied;
};

FixPlan plan_fixes(const PanelDocument& document, const std::vector<Finding>& findings);

}  // namespace host::panel
