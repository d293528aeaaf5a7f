/*
 * Brings a module to the point where its gauges can be looked up and drawn, then serves bitmaps
 * and mouse rectangles from two maps filled on first use. For a runnable module, load attaches it,
 * reads its records, installs the service table, calls module_init and takes the snapshot, in that
 * order. A step that fails returns its error and drops the half-built object. A failed decode or
 * list read is not kept, so the next call tries again.
 */
#include "render/gauge_module.h"

#include "runtime/installed_mouse_rects.h"
#include "records/gauge_lookup.h"
#include "records/module_resources.h"
#include "runtime/entry_call.h"
#include "runtime/module_call.h"
#include "runtime/service_table.h"

namespace host::render {

Result<std::unique_ptr<GaugeModule>> GaugeModule::load(const std::string& path,
                                                       LoadOptions options) {
    auto image = load_module(path, options);
    if (!image) return image.error();
    // The constructor is private, out of reach of std::make_unique. The object must be on the heap
    // before the recorder is given the address of image_, which may not move afterwards.
    std::unique_ptr<GaugeModule> module(new GaugeModule(std::move(image).value()));
    if (!module->image_.runnable()) {
        // Another author's module: its records as far as they can be read,
        // and no code of it run, so no host either.
        auto records = read_readable_records(module->image_);
        if (!records) return records.error().within(path, "");
        module->records_ = std::move(records).value();
        return module;
    }
    if (auto attached = attach_module(module->image_); !attached) return attached.error();
    auto records = read_module_records(module->image_);
    if (!records) return records.error().within(path, "");
    module->records_ = std::move(records).value();
    auto host = CallRecorder::create(&module->image_);
    if (!host) return host.error().within(path, "service table");
    module->host_ = std::move(host).value();
    auto installed = install_service_table(module->image_, module->host_->table_address());
    if (!installed) return installed.error().within(path, "");
    // The service table is in place by now, so module_init can call the host. A zero field means
    // there is nothing to run.
    if (uint32_t init = module->records_.linkage.module_init) {
        auto called = call_word(init, {});
        if (!called) return called.error().within(path, "module_init");
    }
    // Taken last, so that it includes what module_init changed in the image.
    module->as_loaded_ = std::make_unique<explain::ModuleSnapshot>(module->image_);
    return module;
}

Result<const GaugeHeaderRecord*> GaugeModule::gauge(std::string_view name) const {
    return find_gauge(records_, file(), name);
}

// The views point into the strings of records_, so they must not outlive the module.
std::vector<std::string_view> GaugeModule::gauge_names() const {
    std::vector<std::string_view> names;
    for (const GaugeHeaderRecord& header : records_.gauges) names.push_back(header.gauge_name);
    return names;
}

Result<const draw::Image*> GaugeModule::bitmap(uint32_t id) {
    if (auto found = bitmaps_.find(id); found != bitmaps_.end()) return &found->second;
    auto decoded = read_bitmap_resource(image_, id);
    if (!decoded) return decoded.error().within(file(), "bitmap " + std::to_string(id));
    auto image = draw::Image::from_bitmap(*decoded, file() + " bitmap " + std::to_string(id));
    if (!image) return image.error();
    // A std::map does not move its elements when others are added, so image pointers handed out
    // earlier stay valid.
    return &bitmaps_.emplace(id, std::move(image).value()).first->second;
}

}  // namespace host::render

namespace host::render {

// A layout-800 header already carries its list. For other layouts the list is found once and kept
// under the header's address, so the header has to be one of this module's. Callers receive their
// own copy of the vector.
Result<std::vector<MouseRectRecord>> GaugeModule::mouse_rects(const GaugeHeaderRecord& header) {
    if (header.is_layout_800()) return header.mouse_rects;
    if (auto found = mouse_rects_.find(header.address); found != mouse_rects_.end())
        return found->second;
    auto rects = installed_mouse_rects(image_, header);
    if (!rects) return rects.error().within(file(), "gauge \"" + header.gauge_name + "\"");
    return mouse_rects_.emplace(header.address, std::move(rects).value()).first->second;
}

}  // namespace host::render
