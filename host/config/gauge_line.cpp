/*
 * Turns one gauge line into a GaugeEntry, or into findings that say why it cannot be read. The
 * value is first split into fields, which also settles whether a "//" is a comment or part of the
 * parameter string. The first field then gives module and gauge, the next four the position and
 * size, and the sixth the parameter string. A LineContext passes through the helpers so that a
 * byte offset in the line becomes a source position for entries and findings alike. A bad
 * reference ends the reading at once, while bad numbers are all reported before the line is given
 * up.
 */
#include "config/gauge_line.h"

#include "config/finding_collector.h"
#include "config/finding_kinds.h"
#include "config/ini_line.h"
#include "config/text_columns.h"
#include "config/value_fields.h"

namespace host::panel {
namespace {

// What the helpers share while one line is read. line is a view and findings a reference, so both
// must outlive the call; offsets given to at() count bytes from the start of the whole line, not
// of the value.
struct LineContext {
    std::string_view line;
    int line_number;
    std::string key;  // "gauge03" as written, for messages
    FindingCollector& findings;

    SourcePos at(std::size_t offset) const { return {line_number, column_of(line, offset)}; }
};

// index is the field's place in the line, where 0 is the module reference. Callers pass 1 to 4, so
// the default stands for 4.
std::string_view field_label(std::size_t index) {
    switch (index) {
        case 1:
            return "x position";
        case 2:
            return "y position";
        case 3:
            return "width";
        default:
            return "height";
    }
}

// Gives nothing only after adding an error, so the caller need not report again. The empty case
// arises for x and y alone, because the caller skips an empty width or height.
std::optional<IntAt> read_number(const LineContext& context, const Field& field,
                                 std::size_t index) {
    WholeNumber number = read_whole_number(field.text);
    std::string what = context.key + ": the " + std::string(field_label(index));
    if (!number.value) {
        switch (number.error) {
            case NumberError::empty:
                context.findings.error(context.at(field.offset), kinds::kGaugeNumberEmpty,
                                       what + " is empty");
                break;
            case NumberError::not_a_number:
                context.findings.error(
                    context.at(field.offset), kinds::kGaugeNumberMalformed,
                    what + " '" + std::string(field.text) + "' is not a whole number");
                break;
            case NumberError::out_of_range:
                context.findings.error(context.at(field.offset), kinds::kGaugeNumberMalformed,
                                       what + " " + std::string(field.text) + " is too large");
                break;
        }
        return std::nullopt;
    }
    // Only sizes must not be negative: "-5" is kept as an x position but refused as a width. A
    // size of 0 passes.
    if (index >= 3 && *number.value < 0) {
        context.findings.error(context.at(field.offset), kinds::kGaugeSizeNegative,
                               what + " " + std::string(field.text) + " is negative");
        return std::nullopt;
    }
    // Keeps the text as written beside its value.
    return IntAt{*number.value, std::string(field.text), context.at(field.offset)};
}

// Where the older form "Module.Gauge" splits: at the first "." after the
// module's folders, so that "Maker.v2\Mod.Gauge" names module
// "Maker.v2\Mod". A module name with dots of its own ("Maker.r001.P04")
// makes the split unclear, which a warning says.
std::size_t dotted_split(const LineContext& context, const Field& field) {
    std::string_view text = field.text;
    // In "Maker.v2\Mod.Gauge" the last separator is at 8, so the search starts at 9 and finds the
    // "." at 12, passing over the one in "Maker.v2".
    std::size_t folders_end = text.find_last_of("\\/");
    std::size_t split = text.find('.', folders_end == std::string_view::npos ? 0 : folders_end + 1);
    // A second "." only adds the warning; the first still splits. "Maker.r001.P04" becomes module
    // "Maker" and gauge "r001.P04".
    if (split != std::string_view::npos && text.find('.', split + 1) != std::string_view::npos)
        context.findings.warning(
            context.at(field.offset), kinds::kGaugeDottedUnclear,
            context.key + ": '" + std::string(text) +
                "' has no '!' and more than one '.'; the tool reads it in the older Module.Gauge "
                "form as module '" +
                std::string(trim(text.substr(0, split))) + "', gauge '" +
                std::string(trim(text.substr(split + 1))) +
                "', since how the simulator splits it is not documented: write Module!Gauge");
    // No "." after the folders gives npos, which the caller takes as a bare module name.
    return split;
}

// Splits "Module!Gauge", "Module.Gauge" or "Module" into the entry. Only
// a line without "!" is read in the dotted form: "Maker.r001.P04!X" is
// module "Maker.r001.P04", gauge "X".
bool read_reference(const LineContext& context, const Field& field, GaugeEntry& entry) {
    std::string_view text = field.text;
    if (text.empty()) {
        context.findings.error(context.at(field.offset), kinds::kGaugeNoModule,
                               context.key + " names no module");
        return false;
    }
    // The first "!" splits, so a later one stays in the gauge name.
    std::size_t split = text.find('!');
    char separator = '!';
    entry.form = GaugeForm::module_and_gauge;
    if (split == std::string_view::npos) {
        split = dotted_split(context, field);
        separator = '.';
        entry.form = GaugeForm::dotted;
    }
    if (split == std::string_view::npos) {
        entry.form = GaugeForm::module_only;
        entry.module = {std::string(text), context.at(field.offset)};
        return true;
    }
    std::string_view module = trim(text.substr(0, split));
    std::string_view gauge = trim(text.substr(split + 1));
    std::size_t separator_offset = field.offset + split;
    // An error is placed where the missing part belongs: at the field's start for the module, at
    // the separator for the gauge.
    if (module.empty()) {
        context.findings.error(context.at(field.offset), kinds::kGaugeNoModule,
                               context.key + " names no module before '" + separator + "'");
        return false;
    }
    if (gauge.empty()) {
        context.findings.error(context.at(separator_offset), kinds::kGaugeNoGaugeName,
                               context.key + ": no gauge name follows '" + separator + "'");
        return false;
    }
    entry.module = {std::string(module), context.at(field.offset)};
    // The trimmed name is still a view into the line, so the distance between the pointers is its
    // offset, spaces skipped: in "gauge03=Mod! Alt,1,2" the "!" is at 11 and the name at 13. This
    // needs field.text to point into context.line, not into a copy.
    entry.gauge =
        TextAt{std::string(gauge), context.at(std::size_t(gauge.data() - context.line.data()))};
    return true;
}

}  // namespace

// Whether a "//" is a comment depends on where the sixth field starts, so the whole value is split
// first, comment included. In "Mod!A,1,2,3,4,CP // x" the "//" comes after that start and stays in
// the string.
GaugeFields split_gauge_fields(std::string_view line, const IniLine& ini) {
    // The parameter string begins after the fifth comma.
    GaugeFields split{split_fields(line, ini.whole_value, kGaugeFieldCount), false};
    split.comment_in_parameters = ini.comment_offset && split.fields.size() == kGaugeFieldCount &&
                                  *ini.comment_offset >= split.fields.back().offset;
    // Commas inside a comment may have passed for fields, so the split is done again without it.
    // "Mod!A,1,2 // a,b,c,d" first gives six fields, but its "//" lies before the last one; the
    // second split leaves "Mod!A", "1" and "2".
    if (ini.comment_offset && !split.comment_in_parameters)
        split.fields = split_fields(line, ini.value, kGaugeFieldCount);
    return split;
}

std::optional<GaugeEntry> read_gauge_line(std::string_view line, int line_number,
                                          const IniLine& ini, int number,
                                          FindingCollector& findings) {
    LineContext context{line, line_number, std::string(ini.key), findings};
    GaugeEntry entry;
    entry.number = number;
    entry.key = {std::string(ini.key), context.at(ini.key_offset)};

    // The split decides how far the value reaches, so it must come before the checks below.
    auto [fields, comment_in_parameters] = split_gauge_fields(line, ini);

    // Only a wholly empty value ends here; one such as ",1,2" has three fields and is reported by
    // read_reference as naming no module.
    if (fields.size() == 1 && fields[0].text.empty()) {
        findings.error(context.at(ini.value_offset), kinds::kGaugeEmpty,
                       context.key + " names no gauge");
        return std::nullopt;
    }
    if (!read_reference(context, fields[0], entry)) return std::nullopt;

    // The end of the value as the fields see it, without a comment that was cut off; a missing
    // position is reported there.
    std::size_t value_end =
        ini.value_offset +
        (ini.comment_offset && !comment_in_parameters ? ini.value.size() : ini.whole_value.size());
    if (fields.size() < 3) {
        findings.error(context.at(value_end), kinds::kGaugeNoPosition,
                       context.key +
                           (fields.size() == 1 ? " has no x and y position"
                                               : " has an x position but no y position") +
                           ", so the simulator cannot place the gauge");
        // The numbers that are there still deserve their own findings.
    }
    // Becomes false on the first fault but does not stop the loop, so one reading reports the
    // faults of all the numbers.
    bool readable = fields.size() >= 3;
    // Indexed like the fields, so slot 0 stays unused. A slot left empty in 3 or 4 means the size
    // was not written or was written empty.
    std::optional<IntAt> numbers[5];
    for (std::size_t i = 1; i < fields.size() && i < 5; ++i) {
        // An empty width or height is as if it were not written: the
        // simulator keeps the gauge's aspect ("24,80,221,,CP").
        if (i >= 3 && fields[i].text.empty()) continue;
        numbers[i] = read_number(context, fields[i], i);
        if (!numbers[i]) readable = false;
    }
    // Past this point there are at least three fields and each number tried was read, so slots 1
    // and 2 hold values; 3 and 4 may still be empty.
    if (!readable) return std::nullopt;
    entry.x = *numbers[1];
    entry.y = *numbers[2];
    entry.width = numbers[3];
    entry.height = numbers[4];
    // With "Mod!A,10,20,,40" slot 3 is empty and slot 4 holds 40. A height implies at least five
    // fields, so fields[3] exists.
    if (!entry.width && entry.height)
        findings.note(context.at(fields[3].offset), kinds::kGaugeWidthFromAspect,
                      context.key + ": the width is empty, so the tool takes it from the height " +
                          entry.height->text +
                          " and the gauge's aspect; the simulator's reading of an empty width "
                          "is not documented");

    // Six fields mean that the fifth comma was written. The text is stored untrimmed here, and a
    // "//" in it is kept, with its place recorded so that parameters_before_comment can cut there.
    if (fields.size() == kGaugeFieldCount) {
        const Field& parameters = fields.back();
        entry.parameters = TextAt{std::string(parameters.text), context.at(parameters.offset)};
        if (comment_in_parameters) {
            entry.parameters_comment = context.at(*ini.comment_offset);
            findings.warning(*entry.parameters_comment, kinds::kParameterComment,
                             "a '//' comment follows " + context.key +
                                 "'s parameter string; whether the gauge sees it is not "
                                 "documented, so put the comment on a line of its own");
        }
    }
    return entry;
}

}  // namespace host::panel
