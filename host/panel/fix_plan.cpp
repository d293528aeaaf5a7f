/*
 * Sorts findings into fixes to apply and fixes to report, in one pass where earlier findings win.
 * A fix that is turned down claims no bytes, so it cannot block a later one.
 */
#include "panel/fix_plan.h"

#include <algorithm>

namespace host::panel {
namespace {

// Two fixes that change, or insert at, the same bytes: the second would
// be made against a text the first has changed.
bool overlap(const ByteSpan& a, const ByteSpan& b) {
    // Ends that meet count as overlap: 10 to 14 clashes with 14 to 20, and two insertions at byte
    // 14 clash too.
    return a.begin <= b.end && b.begin <= a.end;
}

std::string place(const Finding& f) {
    return "line " + std::to_string(f.line) + ", column " + std::to_string(f.column);
}

}  // namespace

FixPlan plan_fixes(const PanelDocument& document, const std::vector<Finding>& findings) {
    FixPlan plan;
    std::vector<std::pair<ByteSpan, const Finding*>> taken;
    for (const Finding& finding : findings) {
        if (!finding.fix) continue;
        // Each fix is tried against the unedited document, so all spans share the same offsets and
        // can be compared.
        auto replacement = fix_replacement(document, *finding.fix);
        if (!replacement) {
            plan.not_applied.push_back({finding, replacement.error().message});
            continue;
        }
        const auto clash = std::find_if(taken.begin(), taken.end(), [&](const auto& other) {
            return overlap(other.first, replacement->span);
        });
        if (clash != taken.end()) {
            plan.not_applied.push_back(
                {finding, "it overlaps the fix of " + place(*clash->second)});
            continue;
        }
        taken.emplace_back(replacement->span, &finding);
        plan.edits.insert(plan.edits.end(), finding.fix->edits.begin(), finding.fix->edits.end());
        plan.applied.push_back(finding);
    }
    return plan;
}

}  // namespace host::panel
