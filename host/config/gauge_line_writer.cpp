/*
 * Turns the edit of one gauge field into a Replacement, a byte span of the document and the text
 * to go there, without changing the document itself. The current text is first checked against
 * what the edit expects, then the new value is trimmed and encoded. Module, gauge, x and y are
 * placed by the positions in the parsed entry. Width, height and parameters may be missing from
 * the line, so they are placed by the field spans of the line's piece, which must hold at least
 * one field.
 */
#include "config/gauge_line_writer.h"

#include "config/ini_line.h"

namespace host::panel {
namespace {

// Indexes into Piece::fields, where 0 is the module reference with its gauge, 1 is x and 2 is y.
constexpr std::size_t kWidth = 3, kHeight = 4, kParameters = 5;

std::string without_leading_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return std::string(text);
}

std::string without_trailing_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::optional<std::string> GaugeLineWriter::current(const GaugeEntry& entry, GaugeField field) {
    // Gives the number's text, not its value, so that set compares spellings: 010 is not turned
    // into 10.
    const auto number = [](const std::optional<IntAt>& n) {
        return n ? std::optional(n->text) : std::nullopt;
    };
    switch (field) {
        case GaugeField::module:
            return entry.module.text;
        case GaugeField::gauge:
            return entry.gauge ? std::optional(entry.gauge->text) : std::nullopt;
        case GaugeField::x:
            return entry.x.text;
        case GaugeField::y:
            return entry.y.text;
        case GaugeField::width:
            return number(entry.width);
        case GaugeField::height:
            return number(entry.height);
        case GaugeField::parameters:
            if (!entry.parameters) return std::nullopt;
            return without_leading_blanks(entry.parameters->text);
    }
    return std::nullopt;
}

Result<Replacement> GaugeLineWriter::set(const SetGaugeField& edit) const {
    const GaugeEntry& entry = *line_.entry;
    const std::string what = line_.label + " " + std::string(gauge_field_name(edit.field));
    if (auto checked = places_.check(edit.expect, current(entry, edit.field), what); !checked)
        return checked.error();
    const bool parameters = edit.field == GaugeField::parameters;
    // Parameters lose blanks only at the end, where read_key would drop them anyway; blanks typed
    // in front are kept as part of the value.
    const std::string value =
        parameters ? without_trailing_blanks(edit.value) : std::string(trim(edit.value));
    if (value.empty() && !parameters) return places_.refuse(what + " needs a value");
    auto text = places_.encode(value);
    if (!text) return text.error();
    const auto number_span = [&](const IntAt& n) { return document_.span_of({n.text, n.at}); };
    switch (edit.field) {
        case GaugeField::module:
            return Replacement{document_.span_of(entry.module), *text};
        case GaugeField::gauge: {
            if (entry.gauge) return Replacement{document_.span_of(*entry.gauge), *text};
            // With no gauge written, an empty span right after the module makes this an insertion:
            // module A and gauge B become A!B.
            const std::size_t end = document_.span_of(entry.module).end;
            return Replacement{{end, end}, "!" + *text};
        }
        case GaugeField::x:
            return Replacement{number_span(entry.x), *text};
        case GaugeField::y:
            return Replacement{number_span(entry.y), *text};
        case GaugeField::width:
            return set_trailing(kWidth, *text, std::nullopt);
        case GaugeField::height:
            return set_trailing(kHeight, *text, edit.implied_width);
        case GaugeField::parameters:
            return value.empty() ? remove_parameters() : set_trailing(kParameters, *text, {});
    }
    return places_.refuse(what + " cannot be set");
}

Result<Replacement> GaugeLineWriter::set_trailing(
    std::size_t index, const std::string& text, const std::optional<int32_t>& implied_width) const {
    const std::vector<ByteSpan>& fields = line_.piece->fields;
    const std::size_t count = fields.size();
    const auto written = [&](std::size_t i) { return i < count && fields[i].size() > 0; };
    // A height can't stand without a width, so the width is either written already, supplied as
    // implied_width and added in the same edit, or the edit is refused.
    const bool needs_width = index == kHeight && !written(kWidth);
    if (needs_width && !implied_width)
        return places_.refuse(line_.label +
                              " has no width, which follows the height and the gauge's aspect: "
                              "set w with h");
    const std::string width = implied_width ? std::to_string(*implied_width) : "";
    std::vector<Replacement> parts;
    if (index < count) {
        if (!written(index)) {
            parts.push_back(fill_empty(index, text));
        } else if (index == kParameters) {
            // The spaces after the comma stay: they are the line's spacing.
            const std::string_view raw = document_.raw(fields[index]);
            // Counts the leading blanks, so that the span replaced starts at the first character
            // of the old parameters.
            const std::size_t blanks = raw.size() - without_leading_blanks(raw).size();
            parts.push_back({{fields[index].begin + blanks, fields[index].end}, text});
        } else {
            parts.push_back({fields[index], text});
        }
        if (needs_width) parts.push_back(fill_empty(kWidth, width));
    } else {
        // The line ends at an empty width field: it is filled in place, as the loop below starts
        // after it.
        if (needs_width && count > kWidth) parts.push_back(fill_empty(kWidth, width));
        std::string appended;
        // Adds each field from the first missing one up to index. With three fields and one space
        // after commas, height 40 with implied width 80 appends ", 80, 40"; parameters P alone
        // append ",,, P", since empty fields get a comma but no spacing.
        for (std::size_t j = count; j <= index; ++j) {
            const std::string part = j == index ? text : j == kWidth && needs_width ? width : "";
            appended += "," + (part.empty() ? "" : spacing(j)) + part;
        }
        parts.push_back({{fields.back().end, fields.back().end}, appended});
    }
    return places_.combine(std::move(parts));
}

Result<Replacement> GaugeLineWriter::remove_parameters() const {
    const std::vector<ByteSpan>& fields = line_.piece->fields;
    // Nothing to remove is a success: an empty text over an empty span changes no byte.
    if (fields.size() <= kParameters || fields[kParameters].size() == 0)
        return Replacement{{fields.back().end, fields.back().end}, ""};
    // From the end of the last number written, so that no empty field is left.
    std::size_t last = kHeight;
    while (last > 1 && fields[last].size() == 0) --last;
    // For fields M!G,1,2,,,P the loop steps back over the empty height and width to y, so ",,,P"
    // goes and M!G,1,2 stays.
    return Replacement{{fields[last].end, fields[kParameters].end}, ""};
}

Replacement GaugeLineWriter::fill_empty(std::size_t index, const std::string& text) const {
    const std::string_view bytes = document_.bytes();
    std::size_t at = line_.piece->fields[index].begin;
    const std::size_t start = at;
    while (at < line_.piece->line_end.begin && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
    // Spacing is added only when no blanks were skipped, or the field would get both its own and
    // the copied ones.
    return {{at, at}, (at == start && !text.empty() ? spacing(index) : "") + text};
}

std::string GaugeLineWriter::spacing(std::size_t index) const {
    const std::vector<ByteSpan>& fields = line_.piece->fields;
    // Starts at the field before index and stops at field 1, so that fields[k - 1] exists.
    for (std::size_t k = std::min(index, fields.size()); k-- > 1;) {
        if (fields[k].size() == 0) continue;
        const std::string_view before = document_.raw({fields[k - 1].end, fields[k].begin});
        // Without a comma in the gap, rfind gives npos and npos + 1 wraps to 0, which keeps the
        // whole gap.
        return std::string(before.substr(before.rfind(',') + 1));
    }
    return places_.style_of(line_.piece).field_spacing;
}

}  // namespace host::panel
