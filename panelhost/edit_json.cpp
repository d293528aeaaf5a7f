/*
 * Turns panel edits into JSON objects and back, and reports what an edit of a file did. edit_json
 * and edit_from_json mirror each other: one picks the members by the type held, the other picks
 * the type by the text in "op", so a new kind of edit needs a branch in both and the same name on
 * each side. Reading goes through Members, whose checks supply the error text, and stops at the
 * first member that fails. file_edit_json uses edit_json and replacement_json for its lists.
 */
#include "edit_json.h"

#include "config/panel_text.h"
#include "platform/path_display.h"

namespace panelhost {
namespace {

using nlohmann::json;
namespace panel = host::panel;

// Joins several lambdas into one visitor. The using line puts their call operators into one
// overload set; without it a call would be ambiguous between the bases.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// An empty optional becomes null, so the member is still written; implied_width in edit_json is
// instead left out when empty.
template <class T>
json or_null(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

// Three states share one member: absent writes null, value writes the text, and any other kind
// writes nothing. Members::expect reads them back the same way, so null and a missing member must
// stay distinct.
void put_expect(json& out, const panel::Expected& expect) {
    if (expect.kind == panel::Expected::Kind::absent) out["expect"] = nullptr;
    if (expect.kind == panel::Expected::Kind::value) out["expect"] = expect.text;
}

// Reads the members of one edit, and says which is missing or wrong.
class Members {
  public:
    explicit Members(const json& object) : object_(object) {}

    host::Result<std::string> text(const char* name) const {
        auto found = object_.find(name);
        if (found == object_.end() || !found->is_string())
            return host::Error::plain(std::string("\"") + name + "\" must be a string");
        return found->get<std::string>();
    }
    // A missing member and null both give an empty optional; a value of another type, such as 7,
    // is an error and not taken as empty.
    host::Result<std::optional<std::string>> optional_text(const char* name) const {
        auto found = object_.find(name);
        if (found == object_.end() || found->is_null()) return std::optional<std::string>();
        if (!found->is_string())
            return host::Error::plain(std::string("\"") + name + "\" must be a string or null");
        return std::optional(found->get<std::string>());
    }
    // Missing and null give an empty optional. The number must be stored as an integer: 3.0 and
    // "3" are both refused.
    host::Result<std::optional<int32_t>> optional_number(const char* name) const {
        auto found = object_.find(name);
        if (found == object_.end() || found->is_null()) return std::optional<int32_t>();
        if (!found->is_number_integer() || found->get<int64_t>() < INT32_MIN ||
            found->get<int64_t>() > INT32_MAX)
            return host::Error::plain(std::string("\"") + name + "\" must be a whole number");
        return std::optional(found->get<int32_t>());
    }
    // Makes optional_number's result compulsory. The value has two layers, the Result outside and
    // the optional inside, so a failed read and an empty one are tested apart.
    host::Result<int32_t> number(const char* name) const {
        auto value = optional_number(name);
        if (!value) return value.error();
        if (!*value)
            return host::Error::plain(std::string("\"") + name + "\" must be a whole number");
        return **value;
    }
    // Unlike the optional readers, this tells a missing member from null. Both tests come before
    // the string check, which would refuse null.
    host::Result<panel::Expected> expect() const {
        auto found = object_.find("expect");
        if (found == object_.end()) return panel::Expected::anything();
        if (found->is_null()) return panel::Expected::absent();
        if (!found->is_string()) return host::Error::plain("\"expect\" must be a string or null");
        return panel::Expected::value(found->get<std::string>());
    }

  private:
    // A reference, so the JSON object must outlive this reader.
    const json& object_;
};

// Each member read in turn; the first that is wrong stops the edit.
#define TAKE(variable, result)                            \
    auto variable##_read = (result);                      \
    if (!variable##_read) return variable##_read.error(); \
    auto variable = std::move(variable##_read).value()

}  // namespace

json edit_json(const panel::Edit& edit) {
    json out{{"op", std::string(panel::edit_name(edit))}};
    // The visitor needs a lambda for each type an Edit can hold, so a type added there without one
    // here fails to compile.
    std::visit(Overloaded{
                   [&](const panel::SetGaugeField& e) {
                       out.update({{"section", e.section},
                                   {"key", e.key},
                                   {"field", std::string(panel::gauge_field_name(e.field))},
                                   {"value", e.value}});
                       put_expect(out, e.expect);
                       if (e.implied_width) out["implied_width"] = *e.implied_width;
                   },
                   [&](const panel::SetGaugeLine& e) {
                       out.update({{"section", e.section}, {"key", e.key}, {"value", e.value}});
                       put_expect(out, e.expect);
                   },
                   [&](const panel::AddGauge& e) {
                       out.update({{"section", e.section},
                                   {"number", or_null(e.number)},
                                   {"module", e.module},
                                   {"gauge", or_null(e.gauge)},
                                   {"x", e.x},
                                   {"y", e.y},
                                   {"w", or_null(e.width)},
                                   {"h", or_null(e.height)},
                                   {"parameters", or_null(e.parameters)}});
                   },
                   [&](const panel::SetKey& e) {
                       out.update({{"section", e.section}, {"key", e.key}, {"value", e.value}});
                       put_expect(out, e.expect);
                   },
                   [&](const panel::SetTitle& e) {
                       out.update({{"section", e.section}, {"value", e.value}});
                       put_expect(out, e.expect);
                   },
                   [&](const panel::RemoveLine& e) {
                       out.update({{"section", e.section}, {"key", e.key}});
                       put_expect(out, e.expect);
                   },
                   [&](const panel::AddWindow& e) {
                       // A list of pairs, not an object, keeps the order of the keys and any that
                       // occur twice.
                       json keys = json::array();
                       for (const auto& [key, value] : e.keys)
                           keys.push_back({{"key", key}, {"value", value}});
                       out.update({{"number", or_null(e.number)}, {"keys", keys}});
                   },
                   [&](const panel::RenameKey& e) {
                       out.update({{"section", e.section}, {"key", e.key}, {"to", e.to}});
                   },
                   [&](const panel::RenameSection& e) {
                       out.update({{"section", e.section}, {"to", e.to}});
                   },
               },
               edit);
    return out;
}

// Reads "op" first, then the members of that operation. In each branch the order of the TAKE lines
// decides which error is reported when several members are wrong. Members that the branch doesn't
// read are ignored.
host::Result<panel::Edit> edit_from_json(const json& in) {
    if (!in.is_object()) return host::Error::plain("an edit must be a JSON object");
    const Members m(in);
    TAKE(op, m.text("op"));
    if (op == "set-gauge-field") {
        TAKE(section, m.text("section"));
        TAKE(key, m.text("key"));
        TAKE(field_name, m.text("field"));
        const auto field = panel::gauge_field_named(field_name);
        if (!field)
            return host::Error::plain("\"field\" must be module, gauge, x, y, w, h or parameters");
        TAKE(expect, m.expect());
        TAKE(value, m.text("value"));
        TAKE(implied_width, m.optional_number("implied_width"));
        // The braces fill the members by position, so this order must match the struct's; section
        // and key are both text, and a swap would still compile.
        return panel::Edit(
            panel::SetGaugeField{section, key, *field, expect, value, implied_width});
    }
    if (op == "set-gauge-line") {
        TAKE(section, m.text("section"));
        TAKE(key, m.text("key"));
        TAKE(expect, m.expect());
        TAKE(value, m.text("value"));
        return panel::Edit(panel::SetGaugeLine{section, key, expect, value});
    }
    // Only section, module, x and y are required. With just those four, number, gauge, w, h and
    // parameters are empty, and null for any of these five does the same.
    if (op == "add-gauge") {
        TAKE(section, m.text("section"));
        TAKE(number, m.optional_number("number"));
        TAKE(module, m.text("module"));
        TAKE(gauge, m.optional_text("gauge"));
        TAKE(x, m.number("x"));
        TAKE(y, m.number("y"));
        TAKE(w, m.optional_number("w"));
        TAKE(h, m.optional_number("h"));
        TAKE(parameters, m.optional_text("parameters"));
        return panel::Edit(panel::AddGauge{section, number, module, gauge, x, y, w, h, parameters});
    }
    if (op == "set-key") {
        TAKE(section, m.text("section"));
        TAKE(key, m.text("key"));
        TAKE(expect, m.expect());
        TAKE(value, m.text("value"));
        return panel::Edit(panel::SetKey{section, key, expect, value});
    }
    if (op == "set-title") {
        TAKE(section, m.text("section"));
        TAKE(expect, m.expect());
        TAKE(value, m.text("value"));
        return panel::Edit(panel::SetTitle{section, expect, value});
    }
    if (op == "remove-line") {
        TAKE(section, m.text("section"));
        TAKE(key, m.text("key"));
        TAKE(expect, m.expect());
        return panel::Edit(panel::RemoveLine{section, key, expect});
    }
    if (op == "add-window") {
        TAKE(number, m.optional_number("number"));
        panel::AddWindow window{number, {}};
        const auto keys = in.find("keys");
        // A missing "keys" gives a window with no keys, but null is refused here, unlike for the
        // optional members read through Members.
        if (keys != in.end() && !keys->is_array())
            return host::Error::plain("\"keys\" must be a list of {key, value}");
        if (keys != in.end())
            for (const json& pair : *keys) {
                if (!pair.is_object())
                    return host::Error::plain("\"keys\" must be a list of {key, value}");
                const Members member(pair);
                // TAKE returns from edit_from_json, not just from the loop, so one bad pair
                // refuses the whole window.
                TAKE(key, member.text("key"));
                TAKE(value, member.text("value"));
                window.keys.emplace_back(key, value);
            }
        return panel::Edit(window);
    }
    if (op == "rename-key") {
        TAKE(section, m.text("section"));
        TAKE(key, m.text("key"));
        TAKE(to, m.text("to"));
        return panel::Edit(panel::RenameKey{section, key, to});
    }
    if (op == "rename-section") {
        TAKE(section, m.text("section"));
        TAKE(to, m.text("to"));
        return panel::Edit(panel::RenameSection{section, to});
    }
    return host::Error::plain("\"" + op + "\" is not an edit");
}

// The offsets pass through unchanged while the text is converted from the panel's encoding. An
// accented letter can take two bytes in UTF-8 and one in the panel, so the length of "text" need
// not be the number of bytes put in.
json replacement_json(const panel::Replacement& r, panel::TextEncoding encoding) {
    return {{"begin", r.span.begin},
            {"end", r.span.end},
            {"text", panel::utf8_of_panel_bytes(r.text, encoding)}};
}

json file_edit_json(const panel::FileEdit& edit) {
    // Decoded only to learn the encoding of the replacements' bytes. If the text can't be decoded,
    // UTF-8 stands in, so that the report is still made.
    auto text = panel::decode_panel_text(edit.before, edit.path);
    const panel::TextEncoding encoding = text ? text->encoding : panel::TextEncoding::utf8;
    json edits = json::array(), replacements = json::array();
    for (const panel::Edit& e : edit.edits) edits.push_back(edit_json(e));
    for (const panel::Replacement& r : edit.replacements)
        replacements.push_back(replacement_json(r, encoding));
    // "digest" is digest_after if the file was written or the edit changed nothing, otherwise
    // digest_before. With written false and after different from before, it repeats
    // "digest_before", since the new text was not written.
    return {{"file", host::display_path(edit.path)},
            {"written", edit.written},
            {"digest_before", edit.digest_before},
            {"digest",
             edit.written || edit.after == edit.before ? edit.digest_after : edit.digest_before},
            {"backup", edit.backup ? json(host::display_path(*edit.backup)) : json(nullptr)},
            {"edits", edits},
            {"replacements", replacements},
            {"diff", edit.diff}};
}

}  // namespace panelhost
