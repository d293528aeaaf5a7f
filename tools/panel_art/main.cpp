// panel_art <repo root>
//
// Writes the example jet panel into examples/jet_panel: panel.cfg and every
// window's 24-bit background, both from the one layout table, the same
// bytes on every run. The panel.cfg is read back through the host's reader
// before it is written: it must read as the table, with nothing to find.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bitmap_file.h"
#include "jet_panel.h"
#include "layout_check.h"
#include "panel_cfg.h"
#include "placards.h"
#include "read_back.h"
#include "window_art.h"

namespace fs = std::filesystem;

namespace {

// Has to stay relative: joined to the root with the path operator, an absolute path would replace
// the root.
constexpr const char* kPanelFolder = "examples/jet_panel";

[[noreturn]] void fail(const std::string& what, const std::vector<std::string>& faults) {
    std::string message = what;
    for (const std::string& fault : faults) message += "\n  " + fault;
    throw std::runtime_error(message);
}

// Labels are measured with the same fonts they are drawn with.
std::vector<std::string> placard_faults_of(const LayoutWindow& window,
                                           const std::vector<Box>& fixtures) {
    // One pixel is enough, since the surface only gives cairo a context to measure text in. The
    // context is declared second and so is released before its surface.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    return placard_faults(cr.get(), window, fixtures);
}

void write_text(const fs::path& path, const std::string& text) {
    // Binary mode stops Windows from turning the newlines into other bytes.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a write that fails only then, on a full disk for instance,
    // still shows in the test below.
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": " + std::strerror(errno));
}

// Checks the table before touching the disk, then draws, checks and writes one window at a time,
// with panel.cfg last. A failure throws and stops the run, so earlier windows' bitmaps may already
// be new while panel.cfg is still the old one.
void run(const fs::path& root) {
    const PanelLayout& layout = jet_panel();
    const std::vector<std::string> faults = layout_faults(layout);
    if (!faults.empty()) fail("the jet panel's layout table is not sound:", faults);

    const fs::path folder = root / kPanelFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": " + error.message());

    for (const LayoutWindow& window : layout.windows) {
        const fs::path path = folder / window.file;
        const Background background = draw_background(window);
        // The fixtures come out of the drawing, so this check has to follow it.
        const std::vector<std::string> placards = placard_faults_of(window, background.fixtures);
        if (!placards.empty()) fail(path.string() + ": placards do not fit:", placards);
        const std::string hole = hole_fault(background.image, window);
        if (!hole.empty()) throw std::runtime_error(path.string() + ": " + hole);
        if (!write_bitmap_file(path.string(), background.image)) {
            throw std::runtime_error(path.string() + ": " + std::strerror(errno));
        }
    }
    const fs::path cfg = folder / "panel.cfg";
    const std::string text = panel_cfg_text(layout);
    // The string checked here is the very one written below, not a second rendering.
    const std::vector<std::string> read_back = read_back_faults(layout, text, cfg.string());
    if (!read_back.empty()) fail(cfg.string() + " does not read back as the table:", read_back);
    write_text(cfg, text);
}

}  // namespace

int main(int argc, char** argv) {
    // A leading dash is taken for an option, so a folder of such a name needs ./ in front. Wrong
    // usage exits with 2, a failed run with 1.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: panel_art <repo root>\n");
        return 2;
    }
    try {
        run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "panel_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
