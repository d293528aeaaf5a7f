/*
 * Looks for a module by splitting its name into parts, walking those parts below each search
 * place, and trying the four kinds there. The first hit becomes the winner and later distinct ones
 * are kept beside it, so the order of places and of kinds decides the result. Paths are recorded
 * whether or not they exist, and the gauge names are read once the search is over, for the winner
 * alone.
 */
#include "panel/module_resolver.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/ascii_case.h"
#include "core/folder_entry.h"
#include "core/result.h"
#include "core/utf8_path.h"
#include "panel/xml_gauges.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

// The kinds in the order they are tried in one place, with the name each
// gives the module's last part.
struct KindOnDisk {
    ModuleKind kind;
    std::string_view suffix;
    // Picks whether a folder or a file is looked for, so a folder called "X.gau" is not taken for
    // a module file.
    bool folder;
};
constexpr std::array<KindOnDisk, 4> kKindsInOrder = {{
    {ModuleKind::gau, ".gau", false},
    {ModuleKind::dll, ".dll", false},
    {ModuleKind::xml_folder, "", true},
    {ModuleKind::cabinet, ".cab", false},
}};

// The module's name as parts of a path below a search place, or why it
// cannot be one.
Result<std::vector<std::string>> module_parts(std::string_view module) {
    std::string text(module);
    // Done before any test, so the checks below need to know one separator only.
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.empty()) return Error::plain("names no module");
    // A letter and a colon are enough: "C:Gauges" is refused as well as "C:/Gauges".
    const bool drive = text.size() >= 2 && text[1] == ':' && ascii_lower(text[0]) >= 'a' &&
                       ascii_lower(text[0]) <= 'z';
    if (text.front() == '/' || drive)
        return Error::plain("is an absolute path; a module is looked for inside each search place");
    if (text.back() == '/') return Error::plain("ends in a separator, so it names no module file");
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further slash the part runs to the end of the text, and start then passes the
        // size, which ends the loop.
        std::size_t slash = std::min(text.find('/', start), text.size());
        std::string part = text.substr(start, slash - start);
        // Resolved on the text alone: "Maker/../Other" gives just "Other", while "../Other" has
        // nothing left to drop and is refused.
        if (part == "..") {
            if (parts.empty()) return Error::plain("climbs out of the search place with \"..\"");
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    // Names such as "." or "Maker/.." pass the earlier tests but leave no part; find relies on
    // there being a last one.
    if (parts.empty()) return Error::plain("names no module");
    return parts;
}

// Different spellings or links can lead to one file, which must not be reported as a second
// module. If the comparison fails, equivalent returns false and the two count as distinct.
bool same_module(const ModuleFile& a, const ModuleFile& b) {
    std::error_code error;
    return a.path == b.path || fs::equivalent(path_of(a.path), path_of(b.path), error);
}

void record_hit(ModuleSearch& search, ModuleFile hit) {
    if (!search.found) {
        search.found = std::move(hit);
        return;
    }
    if (same_module(*search.found, hit)) return;
    for (const ModuleFile& seen : search.also_found)
        if (same_module(seen, hit)) return;
    search.also_found.push_back(std::move(hit));
}

}  // namespace

ModuleSearch ModuleResolver::find(std::string_view module) const {
    ModuleSearch search;
    search.module = std::string(module);
    auto parts = module_parts(module);
    if (!parts) {
        search.refused = parts.error().message;
        return search;
    }
    const std::string& last = parts->back();
    for (const SearchPlace& place : places_) {
        // This leaves the loop altogether, so fallback places have to come last in the list.
        if (place.fallback && search.found) break;
        // The folders on the way, each in any case; once one is missing, the
        // rest of the path is named as written.
        fs::path folder = path_of(place.folder);
        bool reached = true;
        for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
            // After a miss the listing is skipped for the remaining parts, but folder still grows,
            // so that the tried paths come out complete.
            auto next = reached ? FolderListing(folder).find((*parts)[i], EntryKind::folder)
                                : std::nullopt;
            reached = next.has_value();
            folder /= path_of(next.value_or((*parts)[i]));
        }
        const FolderListing entries(reached ? folder : fs::path());  // an empty path lists nothing
        for (const KindOnDisk& kind : kKindsInOrder) {
            const std::string name = last + std::string(kind.suffix);
            auto hit = entries.find(name, kind.folder ? EntryKind::folder : EntryKind::file);
            const std::string path = utf8_of(folder / path_of(hit.value_or(name)));
            // The search goes on after a hit, since later kinds and places may hold further
            // modules of that name.
            search.tried.push_back(path);
            if (hit) record_hit(search, {kind.kind, path});
        }
    }
    if (search.found && !holds_code(search.found->kind)) {
        auto gauges = xml_gauge_names(*search.found);
        if (gauges)
            search.gauges = std::move(gauges).value();
        else
            search.gauges_unreadable = gauges.error().text();
    }
    return search;
}

}  // namespace host::panel
