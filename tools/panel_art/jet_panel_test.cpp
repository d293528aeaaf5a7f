// The shipped example panel: its table is sound, it names every gauge the
// modules document, the committed files are what the table writes, and its
// backgrounds leave a hole only where the windscreen is.
#include "jet_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "config/panel_config.h"
#include "layout_check.h"
#include "panel_cfg.h"
#include "placards.h"
#include "read_back.h"
#include "window_art.h"

namespace {

// The build has to define PANEL_ART_REPO_ROOT. This string must stay above kPanelFolder, which is
// built from it as the program starts.
const std::string kRepo = PANEL_ART_REPO_ROOT;
const std::string kPanelFolder = kRepo + "/examples/jet_panel/";

// A file that cannot be opened reads as empty text, so the failure shows up later as a wrong count
// or a mismatch. Binary mode keeps the line ends as they are in the file.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "| `a` | b | c |" gives three cells, their spaces kept; nothing follows the last bar, so no
// empty cell is added there.
std::vector<std::string> cells_of(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    std::string cell;
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    return cells;
}

// Returns the text between the backticks without them, in order of appearance; an empty pair does
// not match.
std::vector<std::string> code_spans(const std::string& text) {
    static const std::regex span("`([^`]+)`");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), span);
         it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// The button names as the toggle module's manual lists them: the first
// column of the table under "The 24 buttons".
std::vector<std::string> documented_buttons() {
    std::istringstream in(read_file(kRepo + "/toggles/README.md"));
    std::vector<std::string> names;
    bool in_table = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading switches the flag on or off, while a "### " heading leaves it
        // alone because its third character is not a space. If the heading is reworded the list
        // comes back empty, and the count of 26 in the test catches it.
        if (line.starts_with("## ")) in_table = line == "## The 24 buttons";
        if (!in_table || !line.starts_with("| `")) continue;
        // The prefix checked above contains a bar with text after it, so there is at least one
        // cell and at(0) cannot throw.
        const std::vector<std::string> spans = code_spans(cells_of(line).at(0));
        if (!spans.empty()) names.push_back(spans.front());
    }
    return names;
}

// Module!Gauge for every gauge the repository's README offers: the analog
// gauges from its module table, the buttons from the toggle manual.
std::set<std::string> documented_gauges() {
    std::istringstream in(read_file(kRepo + "/README.md"));
    std::set<std::string> gauges;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("| `")) continue;
        const std::vector<std::string> cells = cells_of(line);
        const std::vector<std::string> module_file = code_spans(cells.front());
        // Rows of other tables are passed over: a module row has three or more columns and a
        // single .gau file name in its first.
        if (cells.size() < 3 || module_file.size() != 1 || !module_file[0].ends_with(".gau")) {
            continue;
        }
        // Drops the four characters of ".gau" from the module's file name. A gauge's own name
        // keeps its ending, which gives "Tavelin_Oil!Tavelin_Oil.gau" as in jet_panel.cpp.
        const std::string module = module_file[0].substr(0, module_file[0].size() - 4);
        std::vector<std::string> names = code_spans(cells[2]);
        // A row that names no gauges but points to the toggle manual stands for all the buttons
        // listed there.
        if (names.empty() && cells[2].find("toggles/README.md") != std::string::npos) {
            names = documented_buttons();
        }
        for (const std::string& name : names) gauges.insert(module + "!" + name);
    }
    return gauges;
}

struct BitmapHeader {
    int32_t width = 0, height = 0;
    uint16_t bits = 0;
};

// Reads width, height and bit depth at their fixed places in a BMP header, 14 bytes of file header
// and 40 of image header. A short file or one without the "BM" mark gives zeros, which the
// comparison with panel.cfg then reports.
BitmapHeader read_header(const std::string& path) {
    const std::string bytes = read_file(path);
    BitmapHeader h;
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return h;
    auto word = [&](size_t at, int size) {
        uint32_t v = 0;
        // Little-endian, so the highest byte goes in first: 00 04 00 00 gives 1024. The cast stops
        // a byte above 127 from being sign-extended over the others.
        for (int i = size - 1; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + i]);
        return v;
    };
    h.width = int32_t(word(18, 4));
    h.height = int32_t(word(22, 4));
    h.bits = uint16_t(word(28, 2));
    return h;
}

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Context scratch_context() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    Context cr(cairo_create(surface), cairo_destroy);
    // The context keeps its own reference to the surface, so this one can go now and the rest is
    // freed with the context.
    cairo_surface_destroy(surface);
    return cr;
}

// Checks the table itself, then the text written from it, then the placards of each window. The
// fixtures come from drawing the background, so the placards are held against what is really
// painted. Comparing with an empty list makes a failure print the faults.
TEST(JetPanel, TableIsSound) {
    EXPECT_EQ(layout_faults(jet_panel()), std::vector<std::string>{});
    EXPECT_EQ(read_back_faults(jet_panel(), panel_cfg_text(jet_panel()), "panel.cfg"),
              std::vector<std::string>{});
    const Context cr = scratch_context();
    for (const LayoutWindow& w : jet_panel().windows) {
        EXPECT_EQ(placard_faults(cr.get(), w, draw_background(w).fixtures),
                  std::vector<std::string>{})
            << w.ident;
    }
}

TEST(JetPanel, UsesEveryDocumentedGaugeAndNoOther) {
    const std::set<std::string> documented = documented_gauges();
    // The 24 buttons and the two dials. The test stops here on another count, because with an
    // empty set the last loop would pass without checking anything.
    ASSERT_EQ(documented.size(), 26u) << "the README tables no longer read as expected";
    std::set<std::string> used;
    for (const LayoutWindow& w : jet_panel().windows) {
        for (const GaugeGroup& group : w.groups) {
            for (const PanelGauge& g : group.gauges) {
                EXPECT_TRUE(documented.contains(g.gauge)) << g.gauge << " in " << w.ident;
                used.insert(g.gauge);
            }
        }
    }
    for (const std::string& gauge : documented) {
        EXPECT_TRUE(used.contains(gauge)) << gauge << " is not on the panel";
    }
}

// The first line where two texts part, numbered from 1; 0 when they agree.
size_t first_difference(const std::string& a, const std::string& b) {
    std::istringstream in_a(a), in_b(b);
    std::string line_a, line_b;
    for (size_t line = 1;; ++line) {
        const bool more_a = bool(std::getline(in_a, line_a));
        const bool more_b = bool(std::getline(in_b, line_b));
        if (!more_a && !more_b) return 0;
        if (more_a != more_b || line_a != line_b) return line;
    }
}

// Compares panel.cfg with freshly written text, then parses the committed file and holds the
// header of each window's bitmap against the size stated there. The assertion in the loop comes
// first because the background, the size and its height may each be absent and are dereferenced
// below it.
TEST(JetPanel, CommittedFilesAreWhatTheTableWrites) {
    const std::string cfg = read_file(kPanelFolder + "panel.cfg");
    EXPECT_EQ(first_difference(cfg, panel_cfg_text(jet_panel())), 0u)
        << "examples/jet_panel/panel.cfg differs from the table there: run panel_art <repo root>";
    auto read = host::panel::read_panel_text(cfg, "panel.cfg");
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(read->config.windows.size(), jet_panel().windows.size());
    for (const host::panel::PanelWindow& window : read->config.windows) {
        const host::panel::BackgroundFile* file = window.background();
        ASSERT_TRUE(file && window.size_mm && window.size_mm->height) << window.section.text;
        const BitmapHeader h = read_header(kPanelFolder + file->path.text);
        EXPECT_EQ(h.width, window.size_mm->width.value) << file->path.text;
        EXPECT_EQ(h.height, window.size_mm->height->value) << file->path.text;
        EXPECT_EQ(h.bits, 24) << file->path.text;
    }
}

TEST(JetPanel, PureBlackOnlyInTheWindscreen) {
    for (const LayoutWindow& w : jet_panel().windows) {
        const RgbImage image = draw_background(w).image;
        EXPECT_EQ(hole_fault(image, w), "") << w.file;
        if (w.art == WindowArt::main_panel) {
            // The main panel's top row must be black at its middle, 512 across, so a background
            // painted over the windscreen fails as well.
            EXPECT_EQ(image.at(w.width / 2, 0), (Rgb{0, 0, 0})) << "the windscreen is missing";
        }
    }
}

// The read-back names what the reader finds and every value that does not
// read as the table wrote it.
TEST(JetPanel, ReadBackNamesWhatDoesNotReadAsTheTable) {
    PanelLayout more_windows = jet_panel();
    // Stops at 65 windows, numbered 0 to 64, so the last is the Window64 the warning names. The
    // copies get file names of their own, w5.bmp to w64.bmp.
    while (more_windows.windows.size() <= 64) {
        LayoutWindow copy = more_windows.windows.back();
        copy.file = "w" + std::to_string(more_windows.windows.size()) + ".bmp";
        more_windows.windows.push_back(copy);
    }
    const std::vector<std::string> too_many =
        read_back_faults(more_windows, panel_cfg_text(more_windows), "panel.cfg");
    EXPECT_TRUE(std::any_of(too_many.begin(), too_many.end(), [](const std::string& fault) {
        return fault.find("warning: [Window64] is never read") != std::string::npos;
    })) << testing::PrintToString(too_many);

    PanelLayout comma = jet_panel();
    // A comma separates the fields of a gauge line in panel.cfg, so a name that contains one
    // cannot come back whole. The test looks for this one message among the faults, as others may
    // stand beside it.
    comma.windows[0].groups[0].gauges[0].gauge = "Sarvek_Instr!GPS, Toggle";
    const std::vector<std::string> faults =
        read_back_faults(comma, panel_cfg_text(comma), "panel.cfg");
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
        return fault == "Window00 gauge 0 reads back as nothing, not 'Sarvek_Instr!GPS, Toggle'";
    })) << testing::PrintToString(faults);
}

}  // namespace
