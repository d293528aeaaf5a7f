/*
 * Turns edits of a panel configuration into byte replacements, so that text an edit does not touch
 * keeps its bytes. Editor finds the place of one edit in one document and returns the replacement
 * without changing anything. apply_edits runs a list of edits in order, reading the text anew
 * after each so that the next one is placed in the result of the one before. fix_replacement folds
 * the edits of a fix into a single replacement against the starting document, and gauge_line_value
 * goes the other way, from the text of a gauge line to an AddGauge edit.
 */
#include "config/document_edits.h"

#include <algorithm>
#include <set>

#include "config/edit_places.h"
#include "config/edit_read_back.h"
#include "config/gauge_line_writer.h"
#include "config/ini_line.h"
#include "config/panel_sections.h"
#include "config/value_fields.h"
#include "config/window_keys.h"
#include "core/ascii_case.h"

namespace host::panel {
namespace {

// The text of a field or value, as the reader would take it.
std::string trimmed(std::string_view text) {
    return std::string(trim(text));
}

// Good for 0 to 99 only: 7 gives "07" and 42 gives "42", but 100 would give ":0". The first digit
// is made a string because adding two chars would add their codes.
std::string two_digits(int number) {
    return std::string(1, char('0' + number / 10)) + char('0' + number % 10);
}

// Edits of one document, each made into the replacement it makes.
class Editor {
  public:
    // The document is held by reference and must outlive the editor. There is one call operator
    // for each kind of edit, which std::visit picks from in replacement_for.
    explicit Editor(const PanelDocument& document) : document_(document), places_(document) {}

    Result<Replacement> operator()(const SetGaugeField& edit) const {
        auto line = places_.gauge_line(edit.section, edit.key);
        if (!line) return line.error();
        GaugeLineWriter writer(document_, places_, *line);
        return writer.set(edit);
    }

    Result<Replacement> operator()(const SetGaugeLine& edit) const {
        auto line = places_.gauge_line(edit.section, edit.key);
        if (!line) return line.error();
        // The same span is compared with the expected text and then replaced, so what the caller
        // saw is exactly what goes.
        const ByteSpan span = gauge_text_span(*line->piece);
        if (auto checked = places_.check(edit.expect, document_.utf8(span), line->label); !checked)
            return checked.error();
        // As given: what puts back a line's text puts back its spaces too.
        if (trim(edit.value).empty()) return places_.refuse(line->label + " needs a gauge");
        return places_.replace(span, edit.value);
    }

    // The number of the new line is worked out from the section; edit.number does not choose it
    // but only makes the edit fail when the outcome would differ.
    Result<Replacement> operator()(const AddGauge& edit) const {
        auto section = places_.window_section(edit.section);
        if (!section) return section.error();
        auto number = places_.free_gauge_number(*section);
        if (!number) return number.error();
        if (edit.number && *edit.number != *number)
            return places_.refuse(section->label() + ": the new gauge line would be gauge" +
                                  two_digits(*number) + ", not gauge" + two_digits(*edit.number) +
                                  " as the edit expects");
        // The new line copies the look of the last gauge line, or of the last key line when the
        // section has no gauge yet. The second lookup may find nothing as well, and style_of is
        // then given null.
        const Piece* last_gauge = places_.last_in(*section, PieceKind::gauge);
        const LineStyle style =
            places_.style_of(last_gauge ? last_gauge : places_.last_in(*section, PieceKind::key));
        std::vector<std::string> parts{edit.module + (edit.gauge ? "!" + *edit.gauge : ""),
                                       std::to_string(edit.x), std::to_string(edit.y)};
        const auto text_of = [](const std::optional<int32_t>& v) {
            return v ? std::to_string(*v) : std::string();
        };
        // Fields are told by position, so a later one that is set forces the earlier ones to be
        // written, empty if need be. With module M, gauge G, place 10, 20 and only parameters P,
        // the value is "M!G,10,20,,,P"; with only a height of 50 it is "M!G,10,20,,50". When none
        // of the three is set the value ends after y.
        if (edit.width || edit.height || edit.parameters) parts.push_back(text_of(edit.width));
        if (edit.height || edit.parameters) parts.push_back(text_of(edit.height));
        if (edit.parameters) parts.push_back(*edit.parameters);
        // The spacing goes only before fields that have text: with a spacing of one blank the
        // first example above becomes "M!G, 10, 20,,, P".
        std::string value = parts[0];
        for (std::size_t i = 1; i < parts.size(); ++i)
            value += "," + (parts[i].empty() ? "" : style.field_spacing) + parts[i];
        const std::string line = style.gauge_prefix + two_digits(*number) + style.equals + value;
        const Piece* after = last_gauge ? last_gauge : places_.last_content(*section);
        return places_.insert_lines_after(after, {line});
    }

    // Changes the key's value where the line exists and adds the line where it does not. A key
    // that find_window_key does not know is refused either way, and an added line takes its
    // spelling from that table rather than from the edit.
    Result<Replacement> operator()(const SetKey& edit) const {
        auto section = places_.window_section(edit.section);
        if (!section) return section.error();
        const WindowKey* known = find_window_key(edit.key);
        if (!known)
            return places_.refuse("'" + edit.key + "' is not a key of " + section->label() +
                                  " that can be set");
        const Piece* line = places_.key_in(*section, edit.key, PieceKind::key);
        // A key that is not there is passed as no text at all, which keeps it apart from a key
        // whose value is empty.
        if (auto checked = places_.check(
                edit.expect, line ? std::optional(document_.utf8(line->value)) : std::nullopt,
                section->label() + " " + std::string(known->name));
            !checked)
            return checked.error();
        const std::string value = trimmed(edit.value);
        if (!line) {
            // A new key goes below the section's last key, or directly under the header when there
            // is none.
            const Piece* last_key = places_.last_in(*section, PieceKind::key);
            const LineStyle style = places_.style_of(last_key);
            return places_.insert_lines_after(last_key ? last_key : section->header,
                                              {std::string(known->name) + style.equals + value});
        }
        if (known->written == Written::as_text) return places_.replace(line->value, value);
        return places_.replace_fields(line->value, value);
    }

    // Titles lie in a section of their own, under the window's name as key. There are three
    // outcomes: the title line exists and its value is replaced, the section exists and gains a
    // line, or the section is made together with its first line.
    Result<Replacement> operator()(const SetTitle& edit) const {
        auto window = places_.window_section(edit.section);
        if (!window) return window.error();
        const std::string key = window_name(window->number);
        const std::string value = trimmed(edit.value);
        // A failure here is not returned: without the section there is no title line yet, and the
        // code at the end of this method creates both.
        auto titles = places_.section("Window Titles");
        const Piece* line = titles ? places_.key_in(*titles, key, PieceKind::key) : nullptr;
        if (auto checked = places_.check(
                edit.expect, line ? std::optional(document_.utf8(line->value)) : std::nullopt,
                "the title of " + window->label());
            !checked)
            return checked.error();
        if (line) return places_.replace(line->value, value);
        if (titles) {
            const Piece* last_key = places_.last_in(*titles, PieceKind::key);
            const LineStyle style = places_.style_of(last_key);
            return places_.insert_lines_after(last_key ? last_key : titles->header,
                                              {key + style.equals + value});
        }
        // A new [Window Titles] before the first window, as panel editors
        // and the simulator's own panels have it.
        return places_.insert_lines_before(places_.first_window_header(),
                                           {"[Window Titles]", key + "=" + value, ""});
    }

    Result<Replacement> operator()(const RemoveLine& edit) const {
        auto section = places_.section(edit.section);
        if (!section) return section.error();
        const Piece* line = places_.key_in(*section, edit.key, std::nullopt);
        // Unlike SetKey and SetTitle, which add what they do not find, a removal has nothing to do
        // without its line and is refused.
        if (!line) return places_.refuse(section->label() + " has no " + edit.key);
        if (auto checked = places_.check(edit.expect, document_.utf8(line->value),
                                         section->label() + " " + edit.key);
            !checked)
            return checked.error();
        return places_.remove(*line);
    }

    // Builds a whole section modelled on the window numbered just before it. As in AddGauge,
    // edit.number is compared with the number worked out here and does not choose it.
    Result<Replacement> operator()(const AddWindow& edit) const {
        const std::optional<int> number = next_window_number(document_);
        if (!number)
            return places_.refuse("the panel has every window from [Window00] to [Window" +
                                  two_digits(kMaxWindowNumber) + "]; no window can be added");
        if (edit.number && *edit.number != *number)
            return places_.refuse("the new window would be [Window" + two_digits(*number) +
                                  "], not [Window" + two_digits(*edit.number) +
                                  "] as the edit expects");
        std::vector<std::string> lines;
        // Number 0 has no window before it, so a failed result stands in and is never returned.
        // The tests of `previous` below then fall back on the prefix "Window", on the style given
        // for null and on the end of the document.
        const auto previous = *number > 0
                                  ? places_.window_section("Window" + two_digits(*number - 1))
                                  : Result<SectionPlace>(Error::plain(""));
        const LineStyle style =
            places_.style_of(previous ? places_.last_in(*previous, PieceKind::key) : nullptr);
        // For number 3 the header is the prefix of window 02's section followed by "03", so a
        // panel's own way of writing the name is carried on.
        lines.push_back("[" + (previous ? previous->prefix() : std::string("Window")) +
                        two_digits(*number) + "]");
        // One unknown key refuses the whole window. Nothing is half done by then, since the lines
        // are only being gathered.
        for (const auto& [key, value] : edit.keys) {
            const WindowKey* known = find_window_key(key);
            if (!known) return places_.refuse("'" + key + "' is not a key of a window section");
            lines.push_back(std::string(known->name) + style.equals + trimmed(value));
        }
        return places_.insert_section_after(
            previous ? places_.last_content(*previous) : places_.last_piece(), lines);
    }

    Result<Replacement> operator()(const RenameKey& edit) const {
        auto section = places_.section(edit.section);
        if (!section) return section.error();
        const Piece* line = places_.key_in(*section, edit.key, std::nullopt);
        if (!line) return places_.refuse(section->label() + " has no " + edit.key);
        // Only the span of the name is replaced, so the equals sign, the spaces around it and the
        // value stay as they are.
        return places_.replace(line->name, trimmed(edit.to));
    }

    Result<Replacement> operator()(const RenameSection& edit) const {
        auto section = places_.section(edit.section);
        if (!section) return section.error();
        auto name = places_.encode(trimmed(edit.to));
        if (!name) return name.error();
        // A "]" inside the name would end the header early, and the section would be read under a
        // shorter name than the one asked for.
        if (name->empty() || name->find(']') != std::string::npos)
            return places_.refuse("'" + edit.to + "' cannot name a section");
        // A header without its "]" gets one.
        const ByteSpan rest{section->header->name.end, section->header->line_end.begin};
        // The search starts where the old name ends. Renaming to Window02 turns "[Window01" into
        // "[Window02]" by adding the bracket, while "[Window01]" keeps the one it has.
        if (document_.raw(rest).find(']') == std::string_view::npos) *name += "]";
        return Replacement{section->header->name, *name};
    }

  private:
    const PanelDocument& document_;
    EditPlaces places_;
};

}  // namespace

// The span returned counts bytes of this document as it is now; once another replacement has been
// made in the text, it may no longer fit.
Result<Replacement> replacement_for(const PanelDocument& document, const Edit& edit) {
    return std::visit(Editor(document), edit);
}

// All or nothing: the first edit that fails ends the run with its error, and the caller's document
// is never changed. Each replacement recorded counts bytes in the text its own edit was made on.
// If the first edit puts 10 bytes at the start, a second one at byte 100 of the starting text is
// recorded at 110.
Result<EditedText> apply_edits(const PanelDocument& document, const std::vector<Edit>& edits) {
    EditedText edited;
    std::optional<PanelDocument> current;
    // Points at the caller's document for the first edit and at `current` from then on.
    const PanelDocument* at = &document;
    for (const Edit& edit : edits) {
        auto replacement = replacement_for(*at, edit);
        if (!replacement) return replacement.error();
        // A copy, because the text before the edit is still needed for the read-back check below.
        std::string bytes = at->bytes();
        bytes.replace(replacement->span.begin, replacement->span.size(), replacement->text);
        auto next = PanelDocument::read(std::move(bytes), at->config().file);
        if (!next)
            return Error::in(at->config().file, "the edit would leave a file that is not read: " +
                                                    next.error().message);
        if (auto read_back = check_read_back(*at, *next, edit, *replacement); !read_back)
            return read_back.error();
        edited.replacements.push_back(std::move(replacement).value());
        // Must come after check_read_back, which compares the old document with the new one: from
        // the second edit on, this assignment destroys the document `at` points to.
        current = std::move(next).value();
        at = &*current;
    }
    edited.bytes = at->bytes();
    return edited;
}

// Places the edits twice: first each one against the starting document, to find the span that
// covers them all, then in sequence, to get the final text. An edit must therefore have its place
// in the starting document already; one that removes a line added by an earlier edit of the same
// fix is refused in the first pass.
Result<Replacement> fix_replacement(const PanelDocument& document, const Fix& fix) {
    if (fix.edits.empty()) return Error::in(document.config().file, "a fix without an edit");
    // Begins turned inside out, with the start at the end of the text and the end at 0, so that
    // the first replacement sets both bounds.
    ByteSpan span{document.bytes().size(), 0};
    for (const Edit& edit : fix.edits) {
        auto replacement = replacement_for(document, edit);
        if (!replacement) return replacement.error();
        span.begin = std::min(span.begin, replacement->span.begin);
        span.end = std::max(span.end, replacement->span.end);
    }
    auto edited = apply_edits(document, fix.edits);
    if (!edited) return edited.error();
    // Every byte outside the span is as it was: the span's text is what
    // lies between them now.
    const std::size_t kept_after = document.bytes().size() - span.end;
    // For a text of 100 bytes and a span from 20 to 40, 60 bytes are kept after it. If the edited
    // text has 105 bytes, the replacement is the 25 bytes from 20 on. With fewer than 80 bytes in
    // all, the unsigned length below would wrap round to a huge number, so that case has to be
    // caught first.
    if (edited->bytes.size() < span.begin + kept_after)
        return Error::in(document.config().file, "a fix's edits overlap");
    return Replacement{
        span, edited->bytes.substr(span.begin, edited->bytes.size() - kept_after - span.begin)};
}

// Puts the value into a panel of one window and one gauge and lets the ordinary reader take it
// apart, so a line typed on its own follows the same rules as one in a file.
Result<AddGauge> gauge_line_value(const std::string& section, const std::string& value) {
    const std::string name = "the gauge line";
    auto read = read_panel_text("[Window00]\ngauge00=" + value + "\n", name);
    if (!read) return Error::plain(read.error().message);
    // The reader names the line it reads, gauge00, which is not the one added.
    const auto named = [](std::string message) {
        // Seven is the length of "gauge00". Only the start of a message is changed.
        if (message.starts_with("gauge00")) message.replace(0, 7, "the gauge line");
        return message;
    };
    // The first error is returned; findings of other severities do not stop the line from being
    // taken.
    for (const Finding& finding : read->findings)
        if (finding.severity == Severity::error) return Error::plain(named(finding.message));
    const PanelWindow* window = read->config.window(0);
    // Reading without an error does not prove that an entry came out of it, and front() on an
    // empty list would be undefined.
    if (!window || window->gauges.empty())
        return Error::plain("'" + value + "' is not a gauge line");
    const GaugeEntry& entry = window->gauges.front();
    const auto number = [](const std::optional<IntAt>& n) {
        return n ? std::optional(n->value) : std::nullopt;
    };
    std::optional<std::string> parameters;
    // AddGauge puts the file's own spacing before each field, so blanks kept here would be
    // doubled: " P" with a spacing of one blank would come out with two. Blanks at the end are
    // kept.
    if (entry.parameters) {
        std::string_view text = entry.parameters->text;
        while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
        parameters = std::string(text);
    }
    // The number is left open, so AddGauge takes whichever is free in the section. The fields are
    // given by position and must follow the order of the struct.
    return AddGauge{section,
                    std::nullopt,
                    entry.module.text,
                    entry.gauge ? std::optional(entry.gauge->text) : std::nullopt,
                    entry.x.value,
                    entry.y.value,
                    number(entry.width),
                    number(entry.height),
                    parameters};
}

}  // namespace host::panel
