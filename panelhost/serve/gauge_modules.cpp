/*
 * Finds, loads and keeps the gauge modules a panel names. `get` locates the file, returns the
 * module already loaded from that path, or loads it and gives it its services, table and explainer
 * before storing it. A load that fails stores nothing, so the next call tries again.
 */
#include "gauge_modules.h"

#include <vector>

#include "panel/module_resolver.h"

namespace panelhost::serve {

const host::GaugeHeaderRecord* GaugeModule::find_gauge(const std::string& name) const {
    // With no name given, a module holding two gauges, or none, yields null instead of a guess.
    if (name.empty()) return records->gauges.size() == 1 ? &records->gauges.front() : nullptr;
    for (const auto& gauge : records->gauges)
        if (gauge.gauge_name == name) return &gauge;
    return nullptr;
}

std::optional<std::string> GaugeModules::locate(const std::string& module) const {
    std::vector<host::panel::SearchPlace> places{{panel_folder_, "panel folder"}};
    if (gauges_folder_) places.push_back({*gauges_folder_, "--gauges"});
    auto found = host::panel::ModuleResolver(std::move(places)).find(module).found;
    // A file that was found but holds no code counts as not found.
    if (!found || !host::panel::holds_code(found->kind)) return std::nullopt;
    return found->path;
}

host::Result<GaugeModule*> GaugeModules::get(const std::string& module) {
    auto path = locate(module);
    if (!path)
        return host::Error::plain("no " + module + ".gau in the panel folder" +
                                  (gauges_folder_ ? " or in " + *gauges_folder_ : std::string()));
    // The path is looked up anew at each call, so a module that now resolves to another file is
    // loaded from there and not taken from the earlier entry.
    if (auto it = loaded_.find(*path); it != loaded_.end()) return it->second.get();

    auto drawn = host::render::GaugeModule::load(*path);
    if (!drawn) return drawn.error();
    auto loaded = std::make_unique<GaugeModule>();
    loaded->path = *path;
    loaded->drawn = std::move(*drawn);
    // `image` and `records` point into what `drawn` owns, so they hold only as long as it does.
    loaded->image = &loaded->drawn->image();
    loaded->records = &loaded->drawn->records();
    loaded->services = std::make_unique<PanelServices>(*loaded->image);
    auto table = host::ServiceTable::create(*loaded->services);
    if (!table) return table.error().within(*path, "service table");
    loaded->table.emplace(std::move(*table));
    if (auto installed = host::install_service_table(*loaded->image, loaded->table->address());
        !installed)
        return installed.error();
    loaded->explainer = std::make_unique<host::explain::Explainer>(*loaded->image);
    // Taken before the move. The map holds a pointer to the module, so this address stays the same
    // when other modules are added.
    GaugeModule* result = loaded.get();
    loaded_.emplace(*path, std::move(loaded));
    return result;
}

}  // namespace panelhost::serve
