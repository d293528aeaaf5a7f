#include "inspect_text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/hex.h"
#include "text_table.h"

namespace panelhost {
namespace {

std::string number(const Json& v) {
    if (v.is_null()) return "-";
    if (v.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", v.get<double>());
        return text;
    }
    if (v.is_number()) return std::to_string(v.get<int64_t>());
    if (v.is_boolean()) return v.get<bool>() ? "yes" : "no";
    return v.get<std::string>();
}

std::string address(const Json& v) {
    return v.is_null() ? "-" : host::hex(v.get<uint64_t>());
}

std::string place(const Json& record) {
    std::string text = "@" + address(record["address"]);
    if (!record["file_offset"].is_null()) text += " (file " + address(record["file_offset"]) + ")";
    return text;
}

std::string field_value(const Json& f) {
    const std::string type = f["type"];
    const Json& v = f["value"];
    std::string text;
    if (type == "point") {
        text = "(" + number(v["x"]) + ", " + number(v["y"]) + ")";
    } else if (type == "box") {
        text = "(" + number(v["x"]) + ", " + number(v["y"]) + ", " + number(v["width"]) + ", " +
               number(v["height"]) + ")";
    } else if (type == "address" || type == "function" || (type == "list" && v.is_number())) {
        text = address(v);
    } else if (type == "list") {
        text =
            std::to_string(v.size()) + (v.size() == 1 ? " entry" : " entries") + " before the null";
    } else {
        text = number(v);
    }
    if (f.contains("leads_to")) text += " -> " + f["leads_to"].get<std::string>();
    if (f.contains("label")) text += "  " + f["label"].get<std::string>();
    return text;
}

void print_record(std::ostream& out, const Json& record, const std::string& indent,
                  const std::string& title = "") {
    out << indent << (title.empty() ? record["record"].get<std::string>() : title) << " "
        << place(record) << ", " << number(record["size"]) << " bytes\n";
    // Fields and reserved ranges in the order of their bytes.
    std::vector<std::pair<uint64_t, TableRow>> rows;
    for (const auto& [name, f] : record["fields"].items()) {
        const uint64_t offset = f["offset"];
        rows.push_back({offset, {"+" + std::to_string(offset), name, field_value(f)}});
        if (f["type"] == "list" && f["value"].is_array()) {
            for (const Json& entry : f["value"])
                rows.push_back(
                    {entry["offset"],
                     {"+" + number(entry["offset"]), "",
                      address(entry["address"]) + " -> " + entry["leads_to"].get<std::string>()}});
            rows.push_back(
                {f["end_offset"], {"+" + number(f["end_offset"]), "", "0 (end of the list)"}});
        }
    }
    if (record.contains("reserved")) {
        for (const Json& r : record["reserved"]) {
            const uint64_t from = r["offset"], size = r["size"];
            rows.push_back({from,
                            {"+" + std::to_string(from), "reserved",
                             std::to_string(size) + " bytes, " +
                                 (r["zero"].get<bool>() ? "all zero" : "NOT ZERO")}});
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TableRow> table;
    for (auto& row : rows) table.push_back(std::move(row.second));
    print_table(out, table, indent + "  ");
}

// What the host does not read of a record whose kind it does not know.
void print_not_understood(std::ostream& out, const Json& record, const std::string& indent) {
    if (record.contains("not_understood"))
        out << indent << "not understood: " << record["not_understood"].get<std::string>() << "\n";
}

void print_element(std::ostream& out, const Json& e, const std::string& indent) {
    print_record(out, e, indent,
                 e["record"].get<std::string>() + "[" + e["path"].get<std::string>() + "]");
    const std::string inner = indent + "  ";
    print_not_understood(out, e, inner);
    if (e["bitmap"].is_null())
        out << inner << "bitmap " << number(e["fields"]["resource_id"]["value"])
            << ": not in the module\n";
    else if (e["bitmap"].contains("error"))
        out << inner << "bitmap " << number(e["bitmap"]["id"])
            << ": not drawn: " << e["bitmap"]["error"].get<std::string>() << "\n";
    else
        out << inner << "bitmap " << number(e["bitmap"]["id"]) << ": "
            << number(e["bitmap"]["width"]) << "x" << number(e["bitmap"]["height"]) << "\n";
    if (e.contains("calibration_points")) {
        out << inner
            << "calibration (direction in degrees clockwise from straight up, seen "
               "from position):\n";
        std::vector<TableRow> rows;
        for (const Json& p : e["calibration_points"])
            rows.push_back({"[" + number(p["index"]) + "]", "@" + address(p["address"]),
                            "(" + number(p["x"]) + ", " + number(p["y"]) + ")",
                            "value " + number(p["value"]), "direction " + number(p["direction"])});
        print_table(out, rows, inner + "  ");
    }
    if (!e["failure_list"].is_null()) {
        out << inner << "failure list @" << address(e["failure_list"]["address"]) << ":\n";
        for (const Json& b : e["failure_list"]["bindings"])
            out << inner << "  [" << number(b["index"]) << "] failure_key "
                << number(b["failure_key"]) << ", action " << number(b["action"]) << "\n";
        out << inner << "  then the all-zero end entry\n";
    }
    for (const Json& child : e["children"]) print_element(out, child, inner);
}

void print_rects(std::ostream& out, const Json& rects, const std::string& indent) {
    if (rects.contains("not_read")) {
        out << indent << "MouseRect list: not read: " << rects["not_read"].get<std::string>()
            << "\n";
        return;
    }
    out << indent << "MouseRect list @" << address(rects["address"]) << " ("
        << (rects["source"] == "header" ? "named by the header" : "handed over by on_install")
        << "):\n";
    std::vector<TableRow> rows;
    for (const Json& r : rects["entries"]) {
        const Json& f = r["fields"];
        const Json& kind = f["rect_kind"];
        std::string what = std::string(2 * r["depth"].get<size_t>(), ' ') +
                           (kind.contains("label") ? kind["label"].get<std::string>()
                                                   : "kind " + number(kind["value"]));
        std::string detail =
            "box " + field_value(f["box"]) + ", cursor " + number(f["cursor"]["value"]);
        if (f["help_id"]["value"] != 0)
            detail += ", help " + f["help_id"]["label"].get<std::string>();
        if (f["click_flags"]["value"] != 0)
            detail += ", click_flags " + address(f["click_flags"]["value"]);
        if (f["event_id"]["value"] != 0)
            detail += ", event " + f["event_id"]["label"].get<std::string>();
        if (f["click_fn"]["value"] != 0) detail += ", click_fn " + field_value(f["click_fn"]);
        if (f["rect_data"]["value"] != 0)
            detail += ", rect_data " + number(f["rect_data"]["value"]);
        if (r.contains("not_understood"))
            detail += " (not understood: " + r["not_understood"].get<std::string>() + ")";
        rows.push_back({"[" + number(r["index"]) + "]", place(r), what, detail});
    }
    print_table(out, rows, indent + "  ");
}

}  // namespace

void print_description(std::ostream& out, const Json& d) {
    out << d["file"].get<std::string>() << "\n";
    if (d.contains("kind")) {
        out << "  " << (d["kind"] == "cabinet" ? "a cabinet" : "a folder") << " of XML gauges ("
            << d["not_run"].get<std::string>() << "):\n";
        for (const Json& g : d["gauges"])
            out << "  gauge \"" << g["name"].get<std::string>() << "\": XML\n";
        return;
    }
    const Json& image = d["image"];
    out << "  image: preferred base " << address(image["preferred_base"]) << ", "
        << address(image["size"]) << " bytes, entry point " << address(image["entry_point"])
        << "\n";
    std::vector<TableRow> sections;
    for (const Json& s : image["sections"])
        sections.push_back(
            {s["name"], "@" + address(s["address"]), "size " + address(s["size"]),
             "file " + address(s["file_offset"]) + " size " + address(s["file_size"]),
             std::string(s["code"].get<bool>() ? "code" : "data") +
                 (s["writable"].get<bool>() ? ", writable" : "")});
    print_table(out, sections, "    ");
    out << "  exports:";
    for (const Json& e : d["exports"])
        out << " " << e["name"].get<std::string>() << " @" << address(e["address"]);
    out << "\n";
    if (!d["not_run"].is_null()) {
        out << "  not run: " << d["not_run"].get<std::string>()
            << "; read from the records alone, no code of it runs\n";
        for (const Json& library : d["imports"]) {
            out << "    " << library["name"].get<std::string>();
            const Json& functions = library["functions"];
            for (size_t i = 0; i < functions.size(); ++i)
                out << (i ? ", " : ": ") << functions[i].get<std::string>();
            out << "\n";
        }
    }
    print_record(out, d["linkage"], "  ", "Linkage (ModuleLinkage)");
    print_record(out, d["import_table"], "  ", "ImportTable (HostImportTable)");
    for (const Json& g : d["gauges"]) {
        out << "  gauge \"" << g["name"].get<std::string>() << "\": layout " << number(g["layout"])
            << ", " << g["kind"].get<std::string>() << "\n";
        print_record(out, g["header"], "    ");
        print_not_understood(out, g["header"], "      ");
        if (g["header"].contains("ends_at"))
            out << "      (the header ends where " << g["header"]["ends_at"].get<std::string>()
                << " begins)\n";
        for (const Json& e : g["elements"]) print_element(out, e, "    ");
        print_rects(out, g["mouse_rects"], "    ");
    }
    for (const Json& u : d["unreadable"]) {
        out << "  gauge "
            << (u["name"].is_null() ? "" : "\"" + u["name"].get<std::string>() + "\" ")
            << "(GaugeHeader[" << number(u["index"]) << "] @" << address(u["address"])
            << "): cannot be read: " << u["record"].get<std::string>();
        if (!u["record_address"].is_null()) out << " @" << address(u["record_address"]);
        if (!u["file_offset"].is_null()) out << " (file " << address(u["file_offset"]) << ")";
        out << ": " << u["message"].get<std::string>() << "\n";
    }
    out << "  bitmaps:\n";
    std::vector<TableRow> bitmaps;
    for (const Json& b : d["bitmaps"]) {
        std::string format = b.contains("error")
                                 ? "does not decode: " + b["error"].get<std::string>()
                                 : number(b["width"]) + "x" + number(b["height"]) + ", " +
                                       number(b["bits_per_pixel"]) + "-bit, " +
                                       number(b["palette_entries"]) + " palette entries";
        bitmaps.push_back({number(b["id"]), "language " + number(b["language"]),
                           "@" + address(b["address"]), format});
    }
    print_table(out, bitmaps, "    ");
    const Json& v = d["version"];
    if (v.contains("error")) {
        out << "  version: " << v["error"].get<std::string>() << "\n";
    } else {
        out << "  version: file " << v["file_version"].get<std::string>() << ", product "
            << v["product_version"].get<std::string>() << ", translations";
        for (const Json& t : v["translations"])
            out << " " << host::hex(t["language"].get<uint32_t>()) << "/" << number(t["code_page"]);
        out << "\n";
        for (const auto& [table, strings] : v["strings"].items())
            for (const auto& [key, value] : strings.items())
                out << "    " << table << " " << key << " \"" << value.get<std::string>() << "\"\n";
    }
    out << "  value names:";
    if (d["value_names"].empty()) out << " none (no needles)";
    for (const Json& n : d["value_names"])
        out << " \"" << number(n["name"]) << "\" (token " << number(n["token"]) << ", "
            << number(n["unit"]) << ")";
    out << "\n";
}

}  // namespace panelhost
