/*
 * Finds where in a document an edit lands and builds the byte replacement for it, leaving the
 * document itself unchanged. Lookups turn section and key names into places, or into a refusal
 * that carries the file; the caller's expectation is checked against the text found there. The
 * builders then encode new text and return a span with the bytes that go in it. Places point at
 * the document's own pieces, so they are good only while those pieces exist.
 */
#include "config/edit_places.h"

#include <algorithm>
#include <set>

#include "config/ini_line.h"
#include "config/panel_sections.h"
#include "config/value_fields.h"
#include "config/window_keys.h"
#include "core/ascii_case.h"

namespace host::panel {
namespace {

// A byte-order mark or end mark must neither stretch a section's range of lines nor be taken as
// the last line to insert after.
bool is_line(const Piece& piece) {
    return piece.kind != PieceKind::byte_order_mark && piece.kind != PieceKind::end_mark;
}

bool holds_line_end(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// Needs a line with at least one field, as front() and back() have no meaning on an empty list.
// The key, the "=" and the line end fall outside the span.
ByteSpan gauge_text_span(const Piece& line) {
    return {line.fields.front().begin, line.fields.back().end};
}

// Gives nullopt for whatever gauge_line refuses, so a line that is there but not read as a gauge
// counts as no text; the reason is dropped.
std::optional<std::string> gauge_line_text(const PanelDocument& document, std::string_view section,
                                           std::string_view key) {
    auto line = EditPlaces(document).gauge_line(section, key);
    if (!line) return std::nullopt;
    return document.utf8(gauge_text_span(*line->piece));
}

// Window numbers start at 0, so the count of windows read is the next number: with three read, the
// new one is 3.
std::optional<int> next_window_number(const PanelDocument& document) {
    const int number = int(document.config().reading_order.size());
    if (number > kMaxWindowNumber) return std::nullopt;
    return number;
}

SectionPlace EditPlaces::place_of(std::size_t header) const {
    const std::vector<Piece>& pieces = document_.pieces();
    SectionPlace place;
    place.header = &pieces[header];
    place.name = document_.utf8(place.header->name);
    if (auto number = window_number(place.name)) place.number = *number;
    place.first_line = place.header->line + 1;
    place.end_line = place.first_line;
    for (std::size_t i = header + 1; i < pieces.size() && pieces[i].kind != PieceKind::section; ++i)
        if (is_line(pieces[i])) place.end_line = pieces[i].line + 1;
    return place;
}

// With two headers of the same name, the first in the file is the one found.
Result<SectionPlace> EditPlaces::section(std::string_view name) const {
    const std::vector<Piece>& pieces = document_.pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind == PieceKind::section &&
            equal_ignoring_case(document_.utf8(pieces[i].name), trim(name)))
            return place_of(i);
    return refuse("the panel has no [" + std::string(trim(name)) + "]");
}

// The form of the name is checked first, so that a name that can never be a window gets another
// message than a window the panel lacks.
Result<SectionPlace> EditPlaces::window_section(std::string_view name) const {
    if (!window_number(trim(name)))
        return refuse("'" + std::string(name) +
                      "' is not a window section: they are Window00 to Window63");
    return section(name);
}

// Null means either that the section has no such key or that its first line of that name is of
// another kind than the one asked for; a later line of the right kind is not looked for.
const Piece* EditPlaces::key_in(const SectionPlace& section, std::string_view key,
                                std::optional<PieceKind> kind) const {
    for (int n = section.first_line; n < section.end_line; ++n) {
        const Piece* piece = document_.line(n);
        if (piece->kind != PieceKind::key && piece->kind != PieceKind::gauge) continue;
        if (!equal_ignoring_case(document_.utf8(piece->name), trim(key))) continue;
        // The first of the name is the one read, whatever its kind.
        return !kind || piece->kind == *kind ? piece : nullptr;
    }
    return nullptr;
}

Result<SectionPlace> EditPlaces::gauge_section(std::string_view name) const {
    if (classify_section(trim(name)).kind == SectionName::Kind::virtual_cockpit)
        return section(name);
    if (!window_number(trim(name)))
        return refuse("'" + std::string(name) +
                      "' is not a section of gauge lines: they are Window00 to Window63 and "
                      "VCockpitNN");
    return section(name);
}

// The reader's entry of a gauge line, in a window or a virtual cockpit.
const GaugeEntry* EditPlaces::entry_of(const SectionPlace& section, int number) const {
    const PanelConfig& config = document_.config();
    // Windows are found by number. A virtual cockpit has none here, so it is recognised by the
    // line of its header, which tells apart two sections of the same name.
    if (section.number >= 0) {
        const PanelWindow* window = config.window(section.number);
        return window ? window->gauge(number) : nullptr;
    }
    for (const VirtualCockpit& cockpit : config.cockpits) {
        if (cockpit.section.at.line != section.header->line) continue;
        for (const GaugeEntry& entry : cockpit.gauges)
            if (entry.number == number) return &entry;
    }
    return nullptr;
}

// Pairs the text of a gauge line with what the reader made of it. On success both piece and entry
// are set, so callers need not test them for null.
Result<GaugeLinePlace> EditPlaces::gauge_line(std::string_view section_name,
                                              std::string_view key) const {
    auto section = gauge_section(section_name);
    if (!section) return section.error();
    GaugeLinePlace place{*section, nullptr, nullptr, section->label() + " " + std::string(key)};
    const auto number = gauge_key_number(trim(key));
    if (!number)
        return refuse("'" + std::string(key) + "' is not a gauge line: gauge00 to gauge99");
    place.piece = key_in(*section, key, PieceKind::gauge);
    if (!place.piece) return refuse(section->label() + " has no " + std::string(key));
    place.entry = entry_of(*section, *number);
    // The piece was found by name and the entry by number, so they could come from different
    // lines. Requiring the same line keeps an edit from using the values of one line to rewrite
    // another.
    if (!place.entry || place.entry->key.at.line != place.piece->line) {
        std::string why;
        // The message takes the reader's error for this line, the last one if there are several;
        // with none, it ends without a reason.
        for (const Finding& finding : document_.read().findings)
            if (finding.line == place.piece->line && finding.severity == Severity::error)
                why = ": " + finding.message;
        return refuse(place.label + " on line " + std::to_string(place.piece->line) +
                      " is not read as a gauge line" + why);
    }
    return place;
}

// Gives the lowest gap: with gauge00, gauge01 and gauge03 written, the result is 2.
Result<int> EditPlaces::free_gauge_number(const SectionPlace& section) const {
    std::set<int> used;
    // Counts pieces and not the reader's entries, so a gauge line that the reader turned down
    // still holds its number and is not doubled.
    for (int n = section.first_line; n < section.end_line; ++n)
        if (const Piece* piece = document_.line(n); piece->kind == PieceKind::gauge)
            used.insert(*gauge_key_number(document_.utf8(piece->name)));
    for (int number = 0; number <= 99; ++number)
        if (!used.count(number)) return number;
    return refuse(section.label() +
                  " has every gauge line from gauge00 to gauge99; no gauge line can be added");
}

const Piece* EditPlaces::last_in(const SectionPlace& section, PieceKind kind) const {
    const Piece* last = nullptr;
    for (int n = section.first_line; n < section.end_line; ++n)
        if (const Piece* piece = document_.line(n); piece->kind == kind) last = piece;
    return last;
}

// Falls back to the header when the section has no key, so there is a line to insert after even in
// an empty section. Other lines at the section's end are passed over.
const Piece* EditPlaces::last_content(const SectionPlace& section) const {
    const Piece* last = section.header;
    for (int n = section.first_line; n < section.end_line; ++n)
        if (const Piece* piece = document_.line(n);
            piece->kind == PieceKind::key || piece->kind == PieceKind::gauge)
            last = piece;
    return last;
}

// Null when the document has no line at all, a case insert_lines_after accepts.
const Piece* EditPlaces::last_piece() const {
    const Piece* last = nullptr;
    for (const Piece& piece : document_.pieces())
        if (is_line(piece)) last = &piece;
    return last;
}

// First in file order, not by number: if [Window02] stands above [Window00], it is the one
// returned.
const Piece* EditPlaces::first_window_header() const {
    for (const Piece& piece : document_.pieces())
        if (piece.kind == PieceKind::section && window_number(document_.utf8(piece.name)))
            return &piece;
    return nullptr;
}

// An empty optional in found means the key or field is not written, which differs from one written
// with empty text: Kind::absent accepts only the former.
Status EditPlaces::check(const Expected& expect, const std::optional<std::string>& found,
                         const std::string& what) const {
    const auto shown = [](const std::optional<std::string>& text) {
        return text ? "'" + *text + "'" : std::string("not written");
    };
    switch (expect.kind) {
        case Expected::Kind::anything:
            return {};
        case Expected::Kind::absent:
            if (!found) return {};
            return refuse(what + " is " + shown(found) +
                          ", though the edit expects it not written: the file has changed");
        case Expected::Kind::value:
            // Spaces around either text do not count, but the rest must match to the letter: "412"
            // accepts " 412 " and refuses "412.0".
            if (found && trim(*found) == trim(expect.text)) return {};
            return refuse(what + " is " + shown(found) + ", not '" + expect.text +
                          "' as the edit expects: the file has changed");
    }
    return {};
}

Error EditPlaces::refuse(const std::string& message) const {
    return Error::in(document_.config().file, message);
}

// Without a key or gauge line to copy from, the style keeps its defaults.
LineStyle EditPlaces::style_of(const Piece* line) const {
    LineStyle style;
    if (!line || (line->kind != PieceKind::key && line->kind != PieceKind::gauge)) return style;
    // The gap between name and value holds the "=" with its spaces, so "gauge00 = a!b" gives " =
    // ".
    style.equals = std::string(document_.raw({line->name.end, line->value.begin}));
    if (style.equals.find('=') == std::string::npos) style.equals = "=";
    if (line->kind != PieceKind::gauge) return style;
    // The five letters of "gauge" as this line writes them, so that new keys follow its capitals.
    style.gauge_prefix = std::string(document_.raw({line->name.begin, line->name.begin + 5}));
    if (line->fields.size() >= 2) {
        const std::string_view between =
            document_.raw({line->fields[0].end, line->fields[1].begin});
        // Only what follows the comma is kept as spacing: from "a!b, 412" it is one space.
        const std::size_t comma = between.rfind(',');
        if (comma != std::string_view::npos)
            style.field_spacing = std::string(between.substr(comma + 1));
    }
    return style;
}

// Every new text goes through here. A line end inside it would cut the value short and turn its
// rest into a line of its own, so it is refused before encoding.
Result<std::string> EditPlaces::encode(const std::string& utf8) const {
    if (holds_line_end(utf8)) return refuse("a value cannot hold a line end");
    auto bytes = encode_panel_text(utf8, document_.encoding());
    if (!bytes) return refuse(bytes.error().message);
    return bytes;
}

Result<Replacement> EditPlaces::replace(ByteSpan span, const std::string& utf8) const {
    auto text = encode(utf8);
    if (!text) return text.error();
    return Replacement{span, *text};
}

// Changes as little as it can. With equal field counts only the fields that differ are replaced:
// "40, 50" set to "40,60" becomes "40, 60". With other counts the whole value is rewritten using
// the old first separator: "1, 2" set to "1,2,3" becomes "1, 2, 3".
Result<Replacement> EditPlaces::replace_fields(ByteSpan value, const std::string& utf8) const {
    auto text = encode(utf8);
    if (!text) return text.error();
    // Commas and the spaces around them are the same bytes in either encoding.
    const std::string_view old_value = document_.raw(value);
    const std::vector<Field> old_fields = split_fields(old_value, old_value);
    const std::vector<Field> new_fields = split_fields(*text, *text);
    if (old_fields.size() != new_fields.size()) {
        // A value of a single field has no separator to copy, so a plain comma is used.
        std::string separator = ",";
        if (old_fields.size() >= 2)
            separator = std::string(old_value.substr(
                old_fields[0].offset + old_fields[0].text.size(),
                old_fields[1].offset - old_fields[0].offset - old_fields[0].text.size()));
        std::string joined;
        for (std::size_t i = 0; i < new_fields.size(); ++i)
            joined += (i == 0 ? "" : separator) + std::string(new_fields[i].text);
        return Replacement{value, joined};
    }
    std::vector<Replacement> parts;
    for (std::size_t i = 0; i < old_fields.size(); ++i) {
        if (old_fields[i].text == new_fields[i].text) continue;
        // Field offsets count from the start of the value, while a replacement's span counts from
        // the start of the document.
        const std::size_t begin = value.begin + old_fields[i].offset;
        parts.push_back(
            {{begin, begin + old_fields[i].text.size()}, std::string(new_fields[i].text)});
    }
    // Nothing differs, so an empty replacement is returned; combine must not be called with an
    // empty list.
    if (parts.empty()) return Replacement{{value.begin, value.begin}, ""};
    return combine(std::move(parts));
}

Result<Replacement> EditPlaces::insert_lines_after(const Piece* after,
                                                   const std::vector<std::string>& lines) const {
    // Asked for before the null test below, so the document must supply a line end even when there
    // is no line to take it from.
    const std::string_view line_end = document_.line_end_after(after);
    std::string text;
    for (const std::string& line : lines) {
        auto bytes = encode(line);
        if (!bytes) return bytes.error();
        text += *bytes + std::string(line_end);
    }
    if (!after) {
        // A file of no line: after its byte-order mark, if it has one.
        const std::vector<Piece>& pieces = document_.pieces();
        const std::size_t at = !pieces.empty() && pieces.front().kind == PieceKind::byte_order_mark
                                   ? pieces.front().bytes.end
                                   : 0;
        return Replacement{{at, at}, text};
    }
    // After a last line without a line end, the new lines take one before
    // them instead of after, so that the file still ends without one.
    if (after->line_end.size() == 0 && !text.empty()) {
        // Cuts the line end that the loop put after the last new line. The test for empty text
        // keeps the size from going below zero when no lines were given.
        text.resize(text.size() - line_end.size());
        text = std::string(line_end) + text;
    }
    return Replacement{{after->bytes.end, after->bytes.end}, text};
}

Result<Replacement> EditPlaces::insert_lines_before(const Piece* before,
                                                    const std::vector<std::string>& lines) const {
    // With nothing to stand before, the lines go to the end of the file.
    if (!before) return insert_lines_after(last_piece(), lines);
    const std::string_view line_end = document_.line_end_after(before);
    std::string text;
    for (const std::string& line : lines) {
        auto bytes = encode(line);
        if (!bytes) return bytes.error();
        text += *bytes + std::string(line_end);
    }
    return Replacement{{before->bytes.begin, before->bytes.begin}, text};
}

// The empty string becomes a blank line that sets the section off from what precedes it; a file of
// no line gets none at its top. After a last line "x" without a line end, "[Window01]" is added as
// two line ends and then the header.
Result<Replacement> EditPlaces::insert_section_after(const Piece* after,
                                                     const std::vector<std::string>& lines) const {
    std::vector<std::string> with_blank = lines;
    if (after) with_blank.insert(with_blank.begin(), "");
    return insert_lines_after(after, with_blank);
}

Result<Replacement> EditPlaces::remove(const Piece& line) const {
    // A last line without a line end takes the one before it along, so the file still ends without
    // one: removing b from "a=1", line end, "b=2" leaves just "a=1". The only line of a file has
    // no line before it and is removed by itself.
    if (line.line_end.size() == 0 && line.line > 1) {
        const Piece* before = document_.line(line.line - 1);
        return Replacement{{before->line_end.begin, line.bytes.end}, ""};
    }
    return Replacement{line.bytes, ""};
}

// Joins parts into one replacement by copying the untouched bytes between them. Turning "40, 50,
// 60" into "41, 50, 61" has the parts "41" and "61", and ", 50, " is copied from the document. The
// list must not be empty and the spans must not overlap.
Replacement EditPlaces::combine(std::vector<Replacement> parts) const {
    // The order matters: the whole span runs from the first part to the last, and each gap is read
    // from one part's end to the next one's start.
    std::sort(parts.begin(), parts.end(), [](const Replacement& a, const Replacement& b) {
        return a.span.begin < b.span.begin;
    });
    Replacement whole{{parts.front().span.begin, parts.back().span.end}, parts.front().text};
    for (std::size_t i = 1; i < parts.size(); ++i)
        whole.text += std::string(document_.raw({parts[i - 1].span.end, parts[i].span.begin})) +
                      parts[i].text;
    return whole;
}

}  // namespace host::panel
