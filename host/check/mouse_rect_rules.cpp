// A MouseRect list as the host hit-tests it: nesting, which entries act,
// and the fields each kind of entry leaves empty.
#include "check/rule_steps.h"
#include "check/rules.h"
#include "records/unread_parts.h"
#include "vocabulary/help_ids.h"

namespace host {
namespace {

namespace mr = layout::mouse_rect;

// The host's hand cursor over a clickable rectangle, no cursor elsewhere,
// and the mouse actions a child answers.
constexpr int32_t kChildCursor = 5;
// Expected of parent, close and end entries alike.
constexpr int32_t kNoCursor = -1;
// Compared as a whole word: a child that has this bit and others besides is reported too.
constexpr uint32_t kChildClickFlags = 0x20000000;

// The index counts all entries of the list, close and end entries among them, so MouseRect[3] is
// the fourth record and not the fourth child.
std::string rect_name(size_t i) {
    return "MouseRect[" + std::to_string(i) + "]";
}

// Holds an entry to the values its kind must have, whatever its place in the list; nesting is left
// to check_mouse_rects. The caller has already dropped entries of unknown kind, so what is neither
// child nor parent here is a close or an end entry.
void check_entry_fields(const std::string& g, const MouseRectRecord& r, const std::string& name,
                        Findings& findings) {
    auto report = [&](uint32_t offset, std::string message) {
        findings.add(g, name, r.address + offset, rule::rect_fields, std::move(message));
    };
    // Words of the module, told as its file holds them.
    auto word = [&](uint32_t offset, uint32_t value) {
        return findings.word(r.address + offset, value);
    };
    if (r.rect_data != 0)
        report(mr::rect_data, "rect_data is " + word(mr::rect_data, r.rect_data) + ", not 0");
    // The early return keeps children out of the tests below, which would hold them to cursor -1
    // and a zero box.
    if (r.rect_kind == mr::kind_child) {
        if (r.cursor != kChildCursor)
            report(mr::cursor, "a child rectangle has cursor " + std::to_string(r.cursor) +
                                   ", not " + std::to_string(kChildCursor));
        if (r.click_flags != kChildClickFlags)
            report(mr::click_flags, "a child rectangle answers click flags " +
                                        word(mr::click_flags, r.click_flags) + ", not " +
                                        hex(kChildClickFlags));
        return;
    }
    if (r.cursor != kNoCursor)
        report(mr::cursor, "cursor is " + std::to_string(r.cursor) + ", not " +
                               std::to_string(kNoCursor) + " on an entry that is not a child");
    // A parent is left out because it may carry a help id, and because its box is judged only for
    // the first entry, in check_mouse_rects.
    if (r.rect_kind != mr::kind_parent) {
        if (r.box != Box{}) report(mr::box, "a close or end entry has a box; it is (0, 0, 0, 0)");
        if (r.help_id != 0)
            report(mr::help_id, "a close or end entry carries help id " +
                                    std::to_string(r.help_id) + "; it carries none");
    }
}

void check_entry_action(const std::string& g, const MouseRectRecord& r, const std::string& name,
                        Findings& findings) {
    // The three fields share one finding, placed at the start of the record: a close entry with
    // event_id 7 and a click_fn is told once, with all three values in the message.
    if (r.rect_kind != mr::kind_child) {
        if (r.click_flags != 0 || r.event_id != 0 || r.click_fn != 0)
            findings.add(g, name, r.address, rule::rect_action,
                         "an entry of kind " + std::to_string(r.rect_kind) + " acts (click_flags " +
                             findings.word(r.address + mr::click_flags, r.click_flags) +
                             ", event_id " + std::to_string(r.event_id) + ", click_fn " +
                             findings.word(r.address + mr::click_fn, r.click_fn) +
                             "); only child rectangles act");
        return;
    }
    // Exactly one of the two must be set, and zero stands for not set. Both set and both zero are
    // different mistakes and get different messages, but the same rule and address.
    if (r.event_id != 0 && r.click_fn != 0)
        findings.add(g, name, r.address + mr::event_id, rule::rect_action,
                     "a child rectangle names both event " + std::to_string(r.event_id) +
                         " and click_fn " + findings.word(r.address + mr::click_fn, r.click_fn) +
                         "; it names one");
    else if (r.event_id == 0 && r.click_fn == 0)
        findings.add(g, name, r.address + mr::event_id, rule::rect_action,
                     "a child rectangle names neither an event nor a click_fn, so a click does "
                     "nothing");
    // Tested apart from the pair above, so a child that names an event and also a click_fn outside
    // the code gets two findings. Zero is let through, since a child with an event rightly has no
    // click_fn.
    if (r.click_fn != 0 && !is_code_address(findings.module(), r.click_fn))
        findings.add(g, name, r.address + mr::click_fn, rule::functions,
                     "click_fn " + findings.word(r.address + mr::click_fn, r.click_fn) +
                         " does not lead into a code section");
}

}  // namespace

// Walks the list once in order, checking each entry alone and keeping the count of open parents as
// it goes. A finding does not end the walk, so one broken list can yield many.
void check_mouse_rects(const GaugeHeaderRecord& header, const std::vector<MouseRectRecord>& rects,
                       Findings& findings) {
    const std::string& g = header.gauge_name;
    if (rects.empty()) return;  // the reader always keeps the end entry
    const MouseRectRecord& first = rects.front();
    // Judged apart from the depth count below: a list that starts with a child is reported here
    // for its opening and again below, because that child stands outside any parent.
    if (first.rect_kind != mr::kind_parent || first.box != Box{})
        findings.add(g, rect_name(0), first.address, rule::rect_nesting,
                     "the list does not open with the whole-gauge parent rectangle (kind 1, box "
                     "(0, 0, 0, 0))");
    // Parents open at this point of the list. For parent, child, close, end it runs 1, 1, 0, 0,
    // and the end entry must find 0.
    int depth = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MouseRectRecord& r = rects[i];
        const std::string name = rect_name(i);
        // Left before the switch, so an entry of unknown kind neither opens nor closes a parent
        // and its neighbours are judged as if it were not there.
        if (!r.known_kind()) {
            // Its fields mean what the host gives them; this host cannot say.
            findings.add(g, name, r.address, rule::readable, unread_part(r));
            continue;
        }
        check_entry_fields(g, r, name, findings);
        check_entry_action(g, r, name, findings);
        // Zero means no tooltip and passes. This test covers all known kinds, so a close entry
        // with help id 5 is reported twice: under rect_fields for having one, and here for its
        // value.
        if (r.help_id != 0 && !vocabulary::is_help_id(r.help_id))
            findings.add(g, name, r.address + mr::help_id, rule::help_id,
                         "help id " + std::to_string(r.help_id) + " is below " +
                             std::to_string(vocabulary::kFirstHelpId) +
                             ", so the host shows no tooltip");
        switch (r.rect_kind) {
            case mr::kind_parent:
                ++depth;
                break;
            case mr::kind_close:
                // A stray close leaves the count at 0. Were it to go to -1, the next parent would
                // bring it back to 0 and that parent's children would be reported as outside,
                // though they are not.
                if (depth == 0)
                    findings.add(g, name, r.address, rule::rect_nesting,
                                 "closes a parent rectangle, but none is open");
                else
                    --depth;
                break;
            case mr::kind_child:
                if (depth == 0)
                    findings.add(g, name, r.address, rule::rect_nesting,
                                 "a child rectangle outside every parent");
                break;
            case mr::kind_end:
                // Parents left open are reported together with their number, once at the end
                // entry, since the place where a close is lacking cannot be told from the list.
                if (depth != 0)
                    findings.add(g, name, r.address, rule::rect_nesting,
                                 "the list ends with " + std::to_string(depth) +
                                     " parent rectangle" + (depth == 1 ? "" : "s") + " still open");
                break;
        }
    }
}

}  // namespace host
