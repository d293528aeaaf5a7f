// A gauge module loaded as the simulator holds one for a panel: mapped, its
// load entry and module_init run, its records read and the service table of
// its host (a CallRecorder that this object owns) written into its
// ImportTable. That host serves the module for as long as it is loaded;
// whoever runs module code with other services enters a ServiceScope,
// which puts this one back. Each bitmap is decoded into an image the first
// time a gauge needs it and kept, so that drawing a gauge again (a
// preview following a slider) costs only the compositing.
//
// A module that imports what no host here can serve (another author's) is
// loaded for reading only: its records are read gauge by gauge, and none of
// its code runs, so it has no host and no image as loaded (runnable() is
// false; host() and as_loaded() must not be asked of it).
//
// A GaugeModule stays where it was made (its service table points at it),
// so it lives behind a unique_ptr.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "draw/image.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"
#include "explain/module_snapshot.h"
#include "runtime/call_recorder.h"

namespace host::render {

class GaugeModule {
  public:
    static Result<std::unique_ptr<GaugeModule>> load(const std::string& path,
                                                     LoadOptions options = {});
    GaugeModule(const GaugeModule&) = delete;
    GaugeModule& operator=(const GaugeModule&) = delete;

    const std::string& file() const { return image_.file(); }
    const LoadedModule& image() const { return image_; }
    const ModuleRecords& records() const { return records_; }
    bool runnable() const { return image_.runnable(); }

    // The gauge whose gauge_name is exactly `name` (records/gauge_lookup.h).
    Result<const GaugeHeaderRecord*> gauge(std::string_view name) const;
    std::vector<std::string_view> gauge_names() const;

    // Bitmap resource `id` as the simulator draws it (pure black left out).
    // The image belongs to the module and lives as long as it does.
    Result<const draw::Image*> bitmap(uint32_t id);

    // The gauge's MouseRect list, its end entry included, as the host
    // receives it (runtime/installed_mouse_rects.h); kept once read.
    Result<std::vector<MouseRectRecord>> mouse_rects(const GaugeHeaderRecord& header);

    // The host behind the module's service table; it keeps what module
    // code asked of it. Whoever runs module code starts a phase first.
    CallRecorder& host() { return *host_; }

    // The module's image as it stood once loaded, before any gauge of it
    // was set up: what a fresh simulator would find.
    const explain::ModuleSnapshot& as_loaded() const { return *as_loaded_; }

  private:
    explicit GaugeModule(LoadedModule image) : image_(std::move(image)) {}

    LoadedModule image_;
    ModuleRecords records_;
    std::unique_ptr<CallRecorder> host_;
    std::unique_ptr<explain::ModuleSnapshot> as_loaded_;
    std::map<uint32_t, draw::Image> bitmaps_;
    std::map<uint32_t, std::vector<MouseRectRecord>> mouse_rects_;  // by header address
};

}  // namespace host::render
