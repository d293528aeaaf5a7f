/*
 * Judges an edit by comparing the document before it with the document read again after it.
 * check_read_back first matches the errors on the touched lines of both documents by kind, and
 * refuses the edit when the new one has an error with no old counterpart. Then std::visit hands
 * the edit to the ReadBack overload for its type, which looks up what was set in the new document
 * and compares it with the value asked for. Numbers the edit chose itself, a gauge's or a
 * window's, are worked out again from the old document.
 */
#include "config/edit_read_back.h"

#include <set>

#include "config/edit_places.h"
#include "config/gauge_line_writer.h"
#include "config/ini_line.h"
#include "config/value_fields.h"
#include "config/window_keys.h"

namespace host::panel {
namespace {

// The kinds of error findings on the lines that overlap [begin, end].
std::multiset<std::string> errors_on(const PanelDocument& document, std::size_t begin,
                                     std::size_t end) {
    // Both ends count as touching: an insertion at offset 50 has the span [50, 50] and takes in a
    // piece that ends at 50 as well as one that begins there. Findings carry only a line, so the
    // byte range is turned into line numbers first.
    std::set<int> lines;
    for (const Piece& piece : document.pieces())
        if (piece.line > 0 && piece.bytes.begin <= end && begin < piece.bytes.end + 1)
            lines.insert(piece.line);
    // A multiset, so that two equal errors on the touched lines count as two.
    std::multiset<std::string> kinds;
    for (const Finding& finding : document.read().findings)
        if (finding.severity == Severity::error && lines.count(finding.line))
            kinds.insert(finding.kind + ": " + finding.message);
    return kinds;
}

// Cuts at the first ": ", which ends the kind. The message may hold more of them, as in "gauge03:
// the width is empty".
std::string kind_of(const std::string& error) {
    return error.substr(0, error.find(": "));
}

// Keeps an absent text ("nothing") apart from an empty one ("''") in messages.
std::string shown(const std::optional<std::string>& text) {
    return text ? "'" + *text + "'" : "nothing";
}

// One overload per edit type, as std::visit needs. places_ looks into the new document; the old
// one serves only to find numbers the edit picked. Both documents are held by reference and must
// outlive the object.
class ReadBack {
  public:
    ReadBack(const PanelDocument& before, const PanelDocument& after)
        : before_(before), after_(after), places_(after) {}

    Status operator()(const SetGaugeField& edit) const {
        auto line = places_.gauge_line(edit.section, edit.key);
        if (!line) return line.error();
        // Leading spaces belong to a parameter string, so only its trailing blanks go, as the
        // reader drops them at the line's end: " CP  " is expected back as " CP", while another
        // field would expect "CP".
        std::string written(edit.field == GaugeField::parameters ? edit.value : trim(edit.value));
        while (!written.empty() && is_blank(written.back())) written.pop_back();
        std::optional<std::string> expected = written;
        // An empty parameter string is expected to read back as no parameter string at all.
        if (edit.field == GaugeField::parameters && written.empty()) expected = std::nullopt;
        return same(line->label + " " + std::string(gauge_field_name(edit.field)),
                    GaugeLineWriter::current(*line->entry, edit.field), expected);
    }

    // Compares the gauge's whole text exactly, without trimming; a gauge line that can no longer
    // be found reads as nothing and is refused.
    Status operator()(const SetGaugeLine& edit) const {
        return same(edit.section + " " + edit.key, gauge_line_text(after_, edit.section, edit.key),
                    edit.value);
    }

    Status operator()(const AddGauge& edit) const {
        auto section = EditPlaces(before_).window_section(edit.section);
        if (!section) return section.error();
        // The free number is asked of the old document, because in the new one the added gauge
        // already occupies it.
        auto number = EditPlaces(before_).free_gauge_number(*section);
        if (!number) return number.error();
        // Two digits with a leading zero: 7 gives "gauge07", 42 gives "gauge42".
        const std::string key =
            "gauge" + std::string(1, char('0' + *number / 10)) + char('0' + *number % 10);
        auto line = places_.gauge_line(edit.section, key);
        if (!line) return line.error();
        // A size that was not given stays absent, so a line that reads back with one is refused.
        const auto number_text = [](const std::optional<int32_t>& n) {
            return n ? std::optional(std::to_string(*n)) : std::nullopt;
        };
        const std::pair<GaugeField, std::optional<std::string>> parts[] = {
            {GaugeField::module, edit.module},
            {GaugeField::gauge, edit.gauge},
            {GaugeField::x, std::to_string(edit.x)},
            {GaugeField::y, std::to_string(edit.y)},
            {GaugeField::width, number_text(edit.width)},
            {GaugeField::height, number_text(edit.height)},
            {GaugeField::parameters, edit.parameters},
        };
        for (const auto& [field, written] : parts)
            if (auto read = same(line->label + " " + std::string(gauge_field_name(field)),
                                 GaugeLineWriter::current(*line->entry, field), written);
                !read)
                return read;
        return {};
    }

    Status operator()(const SetKey& edit) const {
        auto section = places_.window_section(edit.section);
        if (!section) return section.error();
        const Piece* line = places_.key_in(*section, edit.key, PieceKind::key);
        const std::optional<std::string> read =
            line ? std::optional(after_.utf8(line->value)) : std::nullopt;
        std::string expected(trim(edit.value));
        // Fields are compared as text and in number, so a lost or extra field is still a mismatch.
        // The value is passed as its own line because the offsets are not used here.
        const WindowKey* known = find_window_key(edit.key);
        if (known && known->written == Written::by_fields && read) {
            // Numbers read back one by one, whatever the spaces between them.
            const auto texts = [](const std::string& value) {
                std::vector<std::string> out;
                for (const Field& field : split_fields(value, value)) out.emplace_back(field.text);
                return out;
            };
            if (texts(*read) == texts(expected)) return {};
        }
        return same(section->label() + " " + edit.key, read, expected);
    }

    Status operator()(const SetTitle& edit) const {
        auto window = places_.window_section(edit.section);
        if (!window) return window.error();
        // Takes the title from the config by window number, not from a line of the section; a
        // missing window or title reads as nothing.
        const PanelWindow* read = after_.config().window(window->number);
        return same("the title of " + window->label(),
                    read && read->title ? std::optional(read->title->text) : std::nullopt,
                    std::string(trim(edit.value)));
    }

    // No value to read back, so only the error comparison in check_read_back applies.
    Status operator()(const RemoveLine&) const { return {}; }

    Status operator()(const AddWindow&) const {
        // Counted on the old document: in the new one this number should already be taken. With no
        // number left, the window stays null and the edit is refused.
        const std::optional<int> number = next_window_number(before_);
        const PanelWindow* window = number ? after_.config().window(*number) : nullptr;
        if (window && window->loaded) return {};
        return places_.refuse("the edit would not read back: the new window is not loaded");
    }

    Status operator()(const RenameKey&) const { return {}; }
    Status operator()(const RenameSection&) const { return {}; }

  private:
    // Absent and empty differ here: nothing equals only nothing, never "".
    Status same(const std::string& what, const std::optional<std::string>& read,
                const std::optional<std::string>& written) const {
        if (read == written) return {};
        return places_.refuse("the edit would not read back: " + what + " would read as " +
                              shown(read) + ", not " + shown(written));
    }

    const PanelDocument& before_;
    const PanelDocument& after_;
    EditPlaces places_;
};

}  // namespace

Status check_read_back(const PanelDocument& before, const PanelDocument& after, const Edit& edit,
                       const Replacement& replacement) {
    // The old lines are found by the span replaced; the new ones start at the same offset, since
    // the bytes before it did not move, and run for the length of the new text.
    const std::multiset<std::string> old_errors =
        errors_on(before, replacement.span.begin, replacement.span.end);
    std::multiset<std::string> old_kinds;
    for (const std::string& error : old_errors) old_kinds.insert(kind_of(error));
    for (const std::string& error : errors_on(after, replacement.span.begin,
                                              replacement.span.begin + replacement.text.size())) {
        // Matched by kind alone, since a message may quote a value that the edit changed. Each old
        // error excuses one new error and is then used up: with one malformed number before and
        // two after, the second is refused.
        auto found = old_kinds.find(kind_of(error));
        if (found != old_kinds.end()) {
            old_kinds.erase(found);
            continue;
        }
        return Error::in(after.config().file,
                         "the edit would leave an error: " + error.substr(error.find(": ") + 2));
    }
    return std::visit(ReadBack(before, after), edit);
}

}  // namespace host::panel
