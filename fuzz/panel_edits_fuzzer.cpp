// Panel configurations through the lossless document and its edits:
// arbitrary bytes as a panel.cfg, seeded with the reader's corpus. The last
// bytes of the input choose a part of the file to edit (a gauge line's
// part, a window key, a title) and its new value. Invariants:
// - the document takes exactly what the reader takes, and refuses what it
//   refuses with the same error;
// - the pieces joined are the input, byte for byte, and lie end to end;
// - an edit that applies replaces one span and leaves every byte outside it
//   as it was, and the file read again holds the new value there;
// - an edit refused says why.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/document_edits.h"
#include "config/ini_line.h"
#include "config/panel_document.h"
#include "config/value_fields.h"
#include "config/window_keys.h"
#include "fuzz_check.h"

namespace {

using fuzz::check;
namespace panel = host::panel;

constexpr std::string_view kName = "aircraft/panel/panel.cfg";

// The edit the input chooses, and how to find its value again.
struct Target {
    panel::Edit edit;
    int window = 0;
    int gauge = -1;  // a gauge line's number, or -1
    panel::GaugeField field = panel::GaugeField::x;
    std::string key;  // a window key, or "title"
    std::string value;
};

// Values each kind of part takes, so that most edits apply.
std::string value_for(uint32_t choice, panel::GaugeField field) {
    const std::string n = std::to_string(choice % 2000);
    switch (field) {
        case panel::GaugeField::module:
            return "M" + n;
        case panel::GaugeField::gauge:
            return "G_" + n;
        case panel::GaugeField::parameters:
            return choice % 5 == 0 ? "" : "p" + n + (choice % 3 ? "" : " c,d");
        default:
            return n;
    }
}

std::string key_value_for(uint32_t choice, panel::WindowValue kind) {
    using V = panel::WindowValue;
    const std::string n = std::to_string(choice % 900 + 1);
    switch (kind) {
        case V::path:
            return "w" + n + ".bmp";
        case V::design_size:
            return choice % 2 ? n : n + "," + n;
        case V::ratio:
        case V::decimal:
            return "0." + n;
        case V::fraction_pair:
            return "0." + n + ", 0.5";
        case V::position_code:
            return std::to_string(choice % 9);
        case V::flag:
            return std::to_string(choice % 2);
        case V::ident:
            return choice % 2 ? "GPS_PANEL" : n;
        case V::color:
            return std::to_string(choice % 256) + ",1,2";
        case V::whole:
            return n;
        case V::text:
            return "t" + n;
    }
    return n;
}

std::vector<Target> targets(const panel::PanelDocument& document, uint32_t choice) {
    std::vector<Target> found;
    const panel::GaugeField fields[] = {panel::GaugeField::module,    panel::GaugeField::gauge,
                                        panel::GaugeField::x,         panel::GaugeField::y,
                                        panel::GaugeField::width,     panel::GaugeField::height,
                                        panel::GaugeField::parameters};
    for (const panel::PanelWindow& window : document.config().windows) {
        const std::string& section = window.section.text;
        for (const panel::GaugeEntry& entry : window.gauges)
            for (panel::GaugeField field : fields) {
                const std::string value = value_for(choice, field);
                found.push_back(
                    {panel::SetGaugeField{
                         section, entry.key.text, field, {}, value, int32_t(choice % 300)},
                     window.number, entry.number, field, "", value});
            }
        for (const panel::WindowKey& key : panel::window_keys()) {
            const std::string value = key_value_for(choice, key.value);
            found.push_back({panel::SetKey{section, std::string(key.name), {}, value},
                             window.number,
                             -1,
                             {},
                             std::string(key.name),
                             value});
        }
        const std::string title = "Title " + std::to_string(choice % 100);
        found.push_back(
            {panel::SetTitle{section, {}, title}, window.number, -1, {}, "title", title});
    }
    return found;
}

std::vector<std::string> fields_of(const std::string& value) {
    std::vector<std::string> out;
    for (const panel::Field& field : panel::split_fields(value, value))
        out.emplace_back(field.text);
    return out;
}

// What the file read again holds where the edit wrote.
void check_read_back(const panel::PanelConfig& config, const Target& target) {
    const panel::PanelWindow* window = config.window(target.window);
    check(window != nullptr, "the edited window is gone");
    if (target.gauge >= 0) {
        const panel::GaugeEntry* entry = window->gauge(target.gauge);
        check(entry != nullptr, "the edited gauge line is gone");
        std::optional<std::string> read;
        switch (target.field) {
            case panel::GaugeField::module:
                read = entry->module.text;
                break;
            case panel::GaugeField::gauge:
                if (entry->gauge) read = entry->gauge->text;
                break;
            case panel::GaugeField::x:
                read = entry->x.text;
                break;
            case panel::GaugeField::y:
                read = entry->y.text;
                break;
            case panel::GaugeField::width:
                if (entry->width) read = entry->width->text;
                break;
            case panel::GaugeField::height:
                if (entry->height) read = entry->height->text;
                break;
            case panel::GaugeField::parameters:
                if (entry->parameters) read = std::string(panel::trim(entry->parameters->text));
                break;
        }
        const std::optional<std::string> written =
            target.value.empty() ? std::nullopt : std::optional(target.value);
        check(read == written, "a gauge line's part reads back as '" + read.value_or("(none)") +
                                   "', not '" + target.value + "'");
        return;
    }
    if (target.key == "title") {
        check(window->title && window->title->text == target.value,
              "the title reads back as another");
        return;
    }
    for (const panel::KeyLine& line : window->keys) {
        if (line.name != target.key) continue;
        check(fields_of(line.value.text) == fields_of(target.value),
              target.key + "= reads back as '" + line.value.text + "', not '" + target.value + "'");
        return;
    }
    check(false, target.key + "= is not in the window it was set in");
}

void check_pieces(const panel::PanelDocument& document, std::string_view bytes) {
    check(document.text() == bytes, "the pieces joined are not the file");
    std::size_t at = 0;
    for (const panel::Piece& piece : document.pieces()) {
        check(piece.bytes.begin == at && piece.bytes.end >= at, "a piece out of its place");
        at = piece.bytes.end;
    }
    check(at == bytes.size(), "the pieces end before the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto document = panel::PanelDocument::read(bytes, kName);
    auto read = panel::read_panel_text(bytes, kName);
    check(bool(document) == bool(read), "the document and the reader disagree on taking it");
    if (!document) {
        check(document.error().text() == read.error().text(),
              "the document refuses as '" + document.error().text() + "', the reader as '" +
                  read.error().text() + "'");
        return 0;
    }
    check_pieces(*document, bytes);

    // The last bytes choose the edit.
    uint32_t choice = 0;
    for (std::size_t i = size > 4 ? size - 4 : 0; i < size; ++i) choice = choice * 256 + data[i];
    const std::vector<Target> all = targets(*document, choice);
    if (all.empty()) return 0;
    const Target& target = all[choice % all.size()];
    auto edited = panel::apply_edits(*document, {target.edit});
    if (!edited) {
        check(!edited.error().message.empty(), "an edit refused without a reason");
        return 0;
    }
    check(edited->replacements.size() == 1, "one edit, one replacement");
    const panel::Replacement& r = edited->replacements.front();
    const std::string& after = edited->bytes;
    check(r.span.begin <= r.span.end && r.span.end <= bytes.size(),
          "a replacement outside the file");
    check(after.size() == bytes.size() - r.span.size() + r.text.size(),
          "the file grew by more than the replacement");
    check(after.compare(0, r.span.begin, bytes, 0, r.span.begin) == 0,
          "a byte before the edit changed");
    check(after.compare(r.span.begin + r.text.size(), std::string::npos, bytes, r.span.end) == 0,
          "a byte after the edit changed");
    auto again = panel::read_panel_text(after, kName);
    check(bool(again), "the edited file is refused");
    check_read_back(again->config, target);

    // The line put back as a whole, as an undo of the live page puts it,
    // gives back the file as it was, byte for byte; unless the edit took
    // away the only bytes that made it Windows-1252, which the live page
    // then does not undo (its text would come back in UTF-8).
    auto edited_document = panel::PanelDocument::read(after, kName);
    check(bool(edited_document), "the edited file is refused as a document");
    const auto* field = std::get_if<panel::SetGaugeField>(&target.edit);
    if (field && edited_document->encoding() == document->encoding()) {
        const auto was = panel::gauge_line_text(*document, field->section, field->key);
        const auto is = panel::gauge_line_text(*edited_document, field->section, field->key);
        check(was && is, "the edited gauge line has no text");
        auto undone = panel::apply_edits(
            *edited_document,
            {panel::SetGaugeLine{field->section, field->key, panel::Expected::value(*is), *was}});
        check(bool(undone),
              "the line cannot be put back: " + (undone ? std::string() : undone.error().text()));
        check(undone->bytes == bytes, "the line put back is not the file as it was");
    }
    return 0;
}
