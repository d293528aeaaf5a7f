/*
 * Holds the table of window keys and turns a key's value into a field of the window. The caller
 * looks up a row with find_window_key() and passes it to read_window_key(), which wraps the line
 * in a ValueReader and calls the row's fill function. A value that cannot be read gives an error
 * and leaves its field empty; one that can be read but lies outside its range is kept, with a
 * warning. Gauge keys have no row: they are recognised by their pattern.
 */
#include "config/window_keys.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "config/finding_collector.h"
#include "config/finding_kinds.h"
#include "config/ini_line.h"
#include "config/panel_structures.h"
#include "config/text_columns.h"
#include "config/value_fields.h"
#include "core/ascii_case.h"
#include "core/nearest_name.h"
#include "vocabulary/window_idents.h"
#include "vocabulary/window_positions.h"

namespace host::panel {

using V = WindowValue;

// Reads one key line's value; every finding about it goes through here.
class ValueReader {
  public:
    // The reader keeps references and views and copies nothing, so the row, the parsed line, the
    // key line and the section name must outlive it. It is built for one line and dropped after
    // the fill.
    ValueReader(const WindowKey& key, std::string_view line, int line_number, const IniLine& ini,
                const KeyLine& key_line, const std::string& section, FindingCollector& findings)
        : key_(key),
          section_(section),
          line_(line),
          line_number_(line_number),
          ini_(ini),
          key_line_(key_line),
          findings_(findings) {}

    const IniLine& ini() const { return ini_; }
    // The window's section as written, and the key: where a fix writes.
    const std::string& section() const { return section_; }
    // The key as the file spells it, which a fix needs to find the line; name() gives the table's
    // lower-case spelling for messages.
    const std::string& key() const { return key_line_.key.text; }
    // The value as written, up to a trailing comment.
    const TextAt& text() const { return key_line_.value; }
    // The whole value as one field.
    Field whole_value() const { return Field{ini_.value, ini_.value_offset}; }

    SourcePos at(std::size_t offset) const { return {line_number_, column_of(line_, offset)}; }
    SourcePos value_at() const { return at(ini_.value_offset); }
    std::string name() const { return std::string(key_.name); }

    // Not a plain test: it also reports the error, so callers just return when it is true and must
    // not ask twice.
    bool empty() {
        if (!ini_.value.empty()) return false;
        findings_.error(value_at(), kinds::kValueEmpty,
                        name() + "= has no value: " + std::string(key_.usage));
        return true;
    }

    // Exactly `count` fields (or `at_least` to `count`); extra ones are
    // reported and dropped.
    std::optional<std::vector<Field>> fields(std::size_t at_least, std::size_t count) {
        // Has to come first: split_fields() gives one empty field for an empty value, which would
        // pass a minimum of one.
        if (empty()) return std::nullopt;
        std::vector<Field> fields = split_fields(line_, ini_.value);
        if (fields.size() < at_least) {
            findings_.error(
                value_at(), kinds::kValueCount,
                name() + "= needs " + count_words(at_least) + ": " + std::string(key_.usage));
            return std::nullopt;
        }
        if (fields.size() > count) {
            // Only the first extra field is quoted and marked. For window_pos=0.1,0.2,0.3 the
            // warning sits on 0.3 and the first two values are still used.
            findings_.warning(at(fields[count].offset), kinds::kValueCount,
                              name() + "= takes at most " + count_words(count) + "; '" +
                                  std::string(fields[count].text) +
                                  "' and what follows are not read");
            // Shortened after the message is built, because the message reads the first field that
            // is dropped.
            fields.resize(count);
        }
        return fields;
    }

    std::optional<IntAt> whole(const Field& field) {
        // The text as written is kept beside the number, so later messages can quote "+5" as the
        // file has it.
        WholeNumber number = read_whole_number(field.text);
        if (number.value) return IntAt{*number.value, std::string(field.text), at(field.offset)};
        not_a_number(field, number.error == NumberError::out_of_range ? " is too large: "
                                                                      : " is not a whole number: ");
        return std::nullopt;
    }

    std::optional<DecimalAt> decimal(const Field& field) {
        if (auto value = read_decimal_number(field.text))
            return DecimalAt{*value, std::string(field.text), at(field.offset)};
        not_a_number(field, " is not a number: ");
        return std::nullopt;
    }

    Finding& warning(SourcePos where, std::string_view kind, std::string message) {
        // The finding is returned so that the caller can attach a fix to it.
        return findings_.warning(where, kind, std::move(message));
    }
    Finding& note(SourcePos where, std::string_view kind, std::string message) {
        return findings_.note(where, kind, std::move(message));
    }

  private:
    static std::string count_words(std::size_t count) {
        static constexpr const char* kWords[] = {"no values", "one value", "two values",
                                                 "three values"};
        // Counts above three have no word in the table and are written in digits, such as "4
        // values".
        return count < 4 ? kWords[count] : std::to_string(count) + " values";
    }

    void not_a_number(const Field& field, const char* what) {
        // An empty field gets its own message, since there is no text to quote. In
        // background_color=16,,16 the error sits where the green value is missing.
        if (field.text.empty()) {
            findings_.error(at(field.offset), kinds::kValueMalformed,
                            name() + "= has an empty value: " + std::string(key_.usage));
            return;
        }
        findings_.error(at(field.offset), kinds::kValueMalformed,
                        "'" + std::string(field.text) + "'" + what + std::string(key_.usage));
    }

    const WindowKey& key_;
    const std::string& section_;
    std::string_view line_;
    int line_number_;
    const IniLine& ini_;
    const KeyLine& key_line_;
    FindingCollector& findings_;
};

namespace {

// A name one edit from a known one is taken for a misspelling of it; any
// other name may well be one of the simulator's that the tool has no number
// for ("MINIPANEL", "MISC_POPUP_1"), so it is kept as a name.
constexpr std::size_t kMisspellingEdits = 1;

// A value that starts with a digit or a sign is read as a number, anything else as a window name.
// A name without a known number is still returned, with the number left empty, so the window keeps
// its ident as written.
std::optional<WindowIdent> read_ident(ValueReader& reader) {
    const IniLine& ini = reader.ini();
    if (reader.empty()) return std::nullopt;
    WindowIdent ident;
    ident.written = {std::string(ini.value), reader.value_at()};
    // front() needs at least one character, which the empty() test above ensures.
    char first = ini.value.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        // There is no falling back to a name: "10x" is reported as not a whole number and the
        // window gets no ident.
        auto number = reader.whole(Field{ini.value, ini.value_offset});
        if (!number) return std::nullopt;
        // Only warned about: the negative number is stored like any other.
        if (number->value < 0)
            reader.warning(
                number->at, kinds::kIdentNegative,
                "ident " + number->text +
                    " is negative; window idents are 0 or more, so no gauge can open it");
        ident.number = number->value;
        return ident;
    }
    ident.by_name = true;
    // Empty when the vocabulary does not know the name; by_name is already set, so the two cases
    // can be told apart.
    ident.number = vocabulary::window_ident(ini.value);
    if (ident.number) return ident;
    auto nearest = vocabulary::nearest_window_ident_name(ini.value);
    // A near miss returns with the warning alone and does not reach the note at the end. The
    // number of the suggested name is not filled in.
    if (nearest && edit_distance(ini.value, *nearest) <= kMisspellingEdits) {
        Finding& finding =
            reader.warning(reader.value_at(), kinds::kIdentUnknownName,
                           "'" + std::string(ini.value) +
                               "' is not a window name the simulator knows; did you mean '" +
                               std::string(*nearest) + "'?");
        std::vector<std::string_view> names;
        for (const auto& known : vocabulary::window_ident_names()) names.push_back(known.name);
        // The fix is offered only if the suggested name is also clearly the nearest. When two
        // names are about as close, the message still names one, but no edit is attached.
        if (clearly_nearest_name(ini.value, names) == nearest)
            finding.fix =
                Fix{{SetKey{reader.section(), reader.key(), Expected::value(std::string(ini.value)),
                            std::string(*nearest)}}};
        return ident;
    }
    reader.note(reader.value_at(), kinds::kIdentUnknownName,
                "the tool does not know the number of the window name '" + std::string(ini.value) +
                    "', so no click of a gauge that opens, closes or toggles a window by "
                    "number reaches this window here; it is stacked above the windows whose "
                    "numbers are known");
    return ident;
}

// window_pos=x,y, window_size=w,h. window_size with one value occurs in
// real panels; what the simulator makes of it is not documented, so the
// tool takes the height to be the same fraction of the screen and says so.
std::optional<ScreenFraction> read_fractions(ValueReader& reader, std::string_view key,
                                             std::string_view first_name,
                                             std::string_view second_name) {
    // Only window_size may have a single value; window_pos=0.5 is reported as needing two values.
    const bool one_allowed = key == "window_size";
    auto fields = reader.fields(one_allowed ? 1 : 2, 2);
    if (!fields) return std::nullopt;
    auto x = reader.decimal((*fields)[0]);
    // With one value, y is a copy of x, place and text included. With two, both are read before
    // the test below, so "a,b" gets an error for each.
    std::optional<DecimalAt> y = fields->size() == 2 ? reader.decimal((*fields)[1]) : x;
    if (!x || !y) return std::nullopt;
    ScreenFraction fraction{*x, *y, fields->size() == 1};
    // The pointers refer to the local fraction, which stays in place until the return. An assumed
    // y is left out, so window_size=1.5 draws one range warning and not two for the same text.
    std::vector<std::pair<const DecimalAt*, std::string_view>> written{{&fraction.x, first_name}};
    if (!fraction.y_assumed) written.push_back({&fraction.y, second_name});
    for (const auto& [value, name] : written) {
        if (value->value < 0 || value->value > 1)
            reader.warning(value->at, kinds::kFractionOutOfRange,
                           std::string(key) + " " + std::string(name) + " " + value->text +
                               " is outside 0 to 1: " + std::string(key) +
                               "= is a fraction of the screen");
    }
    if (fraction.y_assumed)
        reader.note(x->at, kinds::kWindowSizeOneValue,
                    "window_size= gives one value; what the simulator makes of that is not "
                    "documented, so the tool takes the height to be the same fraction of the "
                    "screen, " +
                        x->text);
    return fraction;
}

std::optional<IntAt> read_flag(ValueReader& reader) {
    if (reader.empty()) return std::nullopt;
    // The value is read as one piece and not split at commas, so visible=1,0 is not a whole number
    // and gives an error.
    auto value = reader.whole(reader.whole_value());
    // visible=2 draws the warning and is still stored as 2, so code that uses a flag cannot count
    // on 0 or 1.
    if (value && value->value != 0 && value->value != 1)
        reader.warning(value->at, kinds::kFlagOutOfRange,
                       reader.name() + "= takes 0 or 1, not " + value->text);
    return value;
}

// Panel editors write the variants they do not use empty ("file_1024="):
// no bitmap for that case, nothing lost.
void fill_background(ValueReader& reader, PanelWindow& window) {
    // Adds to a list, because a window can have several background keys, and stores each under the
    // table's name for it. An empty value is no error here, unlike for the other keys, so
    // reader.empty() is not used.
    if (!reader.text().text.empty())
        window.backgrounds.push_back({reader.name(), reader.text()});
    else if (reader.name() == "file")
        reader.note(reader.value_at(), kinds::kBackgroundEmpty,
                    "file= names no bitmap, so the window has no background");
}

std::optional<DesignSize> read_design_size(ValueReader& reader) {
    auto fields = reader.fields(1, 2);
    if (!fields) return std::nullopt;
    auto width = reader.whole((*fields)[0]);
    std::optional<IntAt> height;
    // A height that is written but unreadable discards the width as well: size_mm=640,abc stores
    // nothing. The width is tested afterwards, so that mistakes in both are reported.
    if (fields->size() == 2 && !(height = reader.whole((*fields)[1]))) return std::nullopt;
    if (!width) return std::nullopt;
    // The second pointer is null when no height was given. Comparing addresses tells which of the
    // two a warning is about, even if both have the same value.
    for (const IntAt* size : {&*width, height ? &*height : nullptr})
        if (size && size->value <= 0)
            reader.warning(size->at, kinds::kSizeNotPositive,
                           "the size_mm " + std::string(size == &*width ? "width " : "height ") +
                               size->text + " must be above 0");
    return DesignSize{*width, height};
}

std::optional<DecimalAt> read_ratio(ValueReader& reader) {
    if (reader.empty()) return std::nullopt;
    auto ratio = reader.decimal(reader.whole_value());
    // Zero and negative ratios are warned about but returned, so whoever divides or scales by the
    // ratio must test it.
    if (ratio && ratio->value <= 0)
        reader.warning(ratio->at, kinds::kRatioNotPositive,
                       "window_size_ratio " + ratio->text + " must be above 0");
    return ratio;
}

// Binds the names, since a row's fill calls its reading function with the reader as the sole
// argument.
std::optional<ScreenFraction> read_window_size(ValueReader& reader) {
    return read_fractions(reader, "window_size", "width", "height");
}

std::optional<ScreenFraction> read_window_pos(ValueReader& reader) {
    return read_fractions(reader, "window_pos", "x", "y");
}

std::optional<IntAt> read_position(ValueReader& reader) {
    if (reader.empty()) return std::nullopt;
    auto code = reader.whole(reader.whole_value());
    // A whole number that is no anchor code is kept after the warning, so users of the position
    // have to look it up again.
    if (code && !vocabulary::find_screen_anchor(code->value))
        reader.warning(code->at, kinds::kPositionUnknown,
                       "position=" + code->text +
                           " is not a screen anchor: the codes run from 0 (top left) to 8 "
                           "(bottom right)");
    return code;
}

std::optional<Color> read_color(ValueReader& reader) {
    auto fields = reader.fields(3, 3);
    if (!fields) return std::nullopt;
    // All three parts are read before the test below, so each bad part is reported in one pass. If
    // one fails, the whole colour is dropped.
    auto red = reader.whole((*fields)[0]);
    auto green = reader.whole((*fields)[1]);
    auto blue = reader.whole((*fields)[2]);
    if (!red || !green || !blue) return std::nullopt;
    // A part outside the range is not clamped: 16,300,16 warns about green and returns 300.
    for (const auto& [part, part_name] :
         {std::pair{&*red, "red"}, std::pair{&*green, "green"}, std::pair{&*blue, "blue"}})
        if (part->value < 0 || part->value > 255)
            reader.warning(part->at, kinds::kColorOutOfRange,
                           std::string("background_color ") + part_name + " " + part->text +
                               " is outside 0 to 255");
    return Color{*red, *green, *blue};
}

// For keys with no range of their own; any 32-bit whole number is accepted.
std::optional<IntAt> read_whole(ValueReader& reader) {
    if (reader.empty()) return std::nullopt;
    return reader.whole(reader.whole_value());
}

std::optional<DecimalAt> read_decimal(ValueReader& reader) {
    if (reader.empty()) return std::nullopt;
    return reader.decimal(reader.whole_value());
}

std::optional<TextAt> read_text(ValueReader& reader) {
    if (reader.empty()) return std::nullopt;
    return reader.text();
}

// A row's fill: the value read by `read` into the window's `field`.
template <auto field, auto read>
void fill(ValueReader& reader, PanelWindow& window) {
    // Both the member and the reading function are template arguments, which makes each row a
    // plain function without state. The assignment also stores the empty result of a failed read.
    window.*field = read(reader);
}

using W = PanelWindow;
constexpr Written kAsText = Written::as_text;
constexpr Written kByFields = Written::by_fields;

// Each row gives the key, the kind of value, the fill function, how the value is written and a
// usage text that ends the error messages. Names must be in lower case, because find_window_key()
// lowers only the name it is given. A new row is also offered as a suggestion for misspelt keys.
constexpr auto kKeys = std::to_array<WindowKey>({
    {"file", V::path, fill_background, kAsText,
     "file= names the background bitmap, such as file=panel.bmp"},
    {"file_640", V::path, fill_background, kAsText, "file_640= names a background bitmap"},
    {"file_800", V::path, fill_background, kAsText, "file_800= names a background bitmap"},
    {"file_1024", V::path, fill_background, kAsText, "file_1024= names a background bitmap"},
    {"file_1024_night", V::path, fill_background, kAsText,
     "file_1024_night= names a background bitmap"},
    {"size_mm", V::design_size, fill<&W::size_mm, read_design_size>, kByFields,
     "size_mm= takes a width and an optional height, such as size_mm=1024,768"},
    {"window_size_ratio", V::ratio, fill<&W::window_size_ratio, read_ratio>, kByFields,
     "window_size_ratio= takes a number above 0, such as window_size_ratio=0.5"},
    {"window_size", V::fraction_pair, fill<&W::window_size, read_window_size>, kByFields,
     "window_size= takes a width and a height as fractions of the screen, such as "
     "window_size=0.5,0.25"},
    {"window_pos", V::fraction_pair, fill<&W::window_pos, read_window_pos>, kByFields,
     "window_pos= takes the left and top edges as fractions of the screen, such as "
     "window_pos=0.25,0.5"},
    {"position", V::position_code, fill<&W::position, read_position>, kByFields,
     "position= takes a screen anchor code from 0 (top left) to 8 (bottom right)"},
    {"visible", V::flag, fill<&W::visible, read_flag>, kByFields, "visible= takes 0 or 1"},
    {"ident", V::ident, fill<&W::ident, read_ident>, kAsText,
     "ident= takes a window number or name, such as ident=10000 or ident=GPS_PANEL"},
    {"background_color", V::color, fill<&W::background_color, read_color>, kByFields,
     "background_color= takes red, green and blue from 0 to 255, such as "
     "background_color=16,16,16"},
    {"zorder", V::whole, fill<&W::zorder, read_whole>, kByFields, "zorder= takes a whole number"},
    {"no_luminous", V::flag, fill<&W::no_luminous, read_flag>, kByFields,
     "no_luminous= takes 0 or 1"},
    {"sizeable", V::flag, fill<&W::sizeable, read_flag>, kByFields, "sizeable= takes 0 or 1"},
    {"nomenu", V::flag, fill<&W::nomenu, read_flag>, kByFields, "nomenu= takes 0 or 1"},
    {"child_3d", V::flag, fill<&W::child_3d, read_flag>, kByFields, "child_3d= takes 0 or 1"},
    {"render_3d_window", V::flag, fill<&W::render_3d_window, read_flag>, kByFields,
     "render_3d_window= takes 0 or 1"},
    {"alpha_blend", V::decimal, fill<&W::alpha_blend, read_decimal>, kByFields,
     "alpha_blend= takes a number"},
    {"type", V::text, fill<&W::type, read_text>, kAsText, "type= takes a word"},
});

}  // namespace

// The table is constant and lasts as long as the program, so the span and the row pointers from
// find_window_key() do not expire.
std::span<const WindowKey> window_keys() {
    return kKeys;
}

const WindowKey* find_window_key(std::string_view name) {
    // Only the whole name matches; near misses are left to the caller, which gets null and can
    // search for a suggestion.
    std::string wanted = ascii_lowercase(name);
    for (const WindowKey& key : kKeys)
        if (key.name == wanted) return &key;
    return nullptr;
}

std::optional<int> gauge_key_number(std::string_view name) {
    // The length is tested first, so the indexing below stays within the name.
    if (name.size() != 7 || ascii_lowercase(name.substr(0, 5)) != "gauge" ||
        !all_digits(name.substr(5)))
        return std::nullopt;
    // "gauge42" gives 4 * 10 + 2 = 42. Since "gauge00" gives 0, callers must test for a value and
    // not for a number other than zero.
    return (name[5] - '0') * 10 + (name[6] - '0');
}

bool is_misnumbered_gauge_key(std::string_view name) {
    // At least one digit is required, so a bare "gauge" is not misnumbered but unknown. Seven
    // characters are left out because that is the right form.
    return name.size() > 5 && ascii_lowercase(name.substr(0, 5)) == "gauge" &&
           all_digits(name.substr(5)) && name.size() != 7;
}

void read_window_key(const WindowKey& key, std::string_view line, int line_number,
                     const IniLine& ini, const KeyLine& key_line, PanelWindow& window,
                     FindingCollector& findings) {
    // The caller has already checked that this is the first such key in the section; a second call
    // would overwrite the field or add another background.
    ValueReader reader(key, line, line_number, ini, key_line, window.section.text, findings);
    key.fill(reader, window);
}

}  // namespace host::panel
