// The groups of rules that check_module runs, one file each.
#pragma once

#include <vector>

#include "check/findings.h"
#include "records/gauge_records.h"

namespace host {

// Exports, imports and the version resource.
void check_library_frame(Findings& findings);
// Linkage, ImportTable and the gauge names.
void check_module_records(const ModuleRecords& records, Findings& findings);
// A header and its element tree: reserved words, host fields, back
// pointers, functions, failure lists, calibration tables, help ids.
void check_gauge_records(const GaugeHeaderRecord& header, Findings& findings);
// A gauge's MouseRect list as the host receives it.
void check_mouse_rects(const GaugeHeaderRecord& header, const std::vector<MouseRectRecord>& rects,
                       Findings& findings);
// The bitmaps: every element's, then every one the module carries.
void check_bitmaps(const ModuleRecords& records, Findings& findings);

// Every element of a gauge, depth first, with its record name:
// "StaticImageElement[0]", "NeedleElement[0.1]", "ElementHeader[0.2]" for
// a kind the host does not know.
template <class Visit>
void for_each_element(const std::vector<ElementRecord>& elements, const std::string& path,
                      Visit&& visit) {
    for (size_t i = 0; i < elements.size(); ++i) {
        const ElementRecord& e = elements[i];
        const std::string index = path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
        const char* record = e.is_needle()         ? "NeedleElement["
                             : e.is_static_image() ? "StaticImageElement["
                                                   : "ElementHeader[";
        visit(e, record + index + "]");
        for_each_element(e.children, index, visit);
    }
}

}  // namespace host
