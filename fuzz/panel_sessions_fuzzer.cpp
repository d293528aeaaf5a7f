// A panel session over a mutated module, the whole way a designer's panel
// goes: the module (one of the built modules, the flawed fixture or another
// author's fixtures, patched by the input) named in a small panel beside a
// built button, the scene loaded, every gauge set up, every button clicked
// (as the report does, and then for good), every needle moved, every window
// drawn with and without the overlay, the screen at start composed and the
// report printed as text and as JSON. Invariants: nothing faults outside
// module code or trips a sanitizer, nothing throws, the panel is always
// read, every finding and every failure says what is wrong, and a gauge
// that does not run says why.
//
// The input is a seed's index and its first gauge named (first byte), a
// choice of parameter strings (second byte), then patches: a 3-byte offset
// into the bytes a patch may change, a length byte (its low four bits, plus
// one) and that many bytes; or, with the length byte's top bit, a pointer
// of the seed's data made null, its base relocation dropped with it (the
// 3-byte number picks which), as a module whose record has no list or no
// element holds it. Another author's fixtures never run, so any byte of
// them may change. Of a module whose code runs, only what is no code may
// change: the raw data of its sections that hold no code and no base
// relocations (so the code stays as built), and only while every function
// its records would have the host call is one that the seed's records hand
// over for that call (so that its code runs as it was meant to, on records
// the reader has checked); any other input is not run.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "json_output.h"
#include "panel/panel_run.h"
#include "panel/start_screen.h"
#include "panel/window_renderer.h"
#include "platform/fault_guard.h"
#include "report/report_json.h"
#include "report/report_text.h"

namespace {

using fuzz::check;

constexpr uint32_t kExecutable = 0x20000000;  // IMAGE_SCN_MEM_EXECUTE
constexpr uint32_t kCode = 0x00000020;        // IMAGE_SCN_CNT_CODE
constexpr size_t kGaugeLines = 6;
constexpr std::chrono::milliseconds kTimeLimit{250};
// The screen the windows are composed on: small, since a large one costs
// only time.
constexpr host::panel::PixelSize kScreen{320, 200};

// The functions a module's records hand the host, by what the host calls
// them for, as offsets from the image's base.
struct Roles {
    std::array<std::set<uint32_t>, 7> routines;  // a layout-610 header's, by slot
    std::set<uint32_t> service_callbacks, click_functions, source_callbacks, module_hooks;

    void add_needles(const std::vector<host::ElementRecord>& elements, uint32_t base) {
        for (const host::ElementRecord& e : elements) {
            if (e.source_callback) source_callbacks.insert(e.source_callback - base);
            add_needles(e.children, base);
        }
    }
    static Roles of(const host::LoadedModule& module, const host::ModuleRecords& records) {
        Roles roles;
        const uint32_t base = module.base();
        for (uint32_t hook : {records.linkage.module_init, records.linkage.module_deinit})
            if (hook) roles.module_hooks.insert(hook - base);
        for (const host::GaugeHeaderRecord& h : records.gauges) {
            roles.add_needles(h.elements, base);
            if (h.service_callback) roles.service_callbacks.insert(h.service_callback - base);
            for (const host::MouseRectRecord& r : h.mouse_rects)
                if (r.click_fn) roles.click_functions.insert(r.click_fn - base);
            if (!h.is_layout_610()) continue;
            for (size_t slot = 0; slot < 7; ++slot)
                if (uint32_t f = h.routine(host::layout::ClassicRoutine(slot)))
                    roles.routines[slot].insert(f - base);
        }
        return roles;
    }
};

// Whether every function the host would call through these records is one
// the seed hands over for that call (or none).
bool calls_as_built(const Roles& seed, const host::LoadedModule& module,
                    const host::ModuleRecords& records) {
    const uint32_t base = module.base();
    auto known = [&](const std::set<uint32_t>& set, uint32_t f) {
        return f == 0 || set.count(f - base) > 0;
    };
    std::vector<const host::ElementRecord*> pending;
    for (const host::GaugeHeaderRecord& h : records.gauges)
        for (const host::ElementRecord& e : h.elements) pending.push_back(&e);
    while (!pending.empty()) {
        const host::ElementRecord* e = pending.back();
        pending.pop_back();
        if (!known(seed.source_callbacks, e->source_callback)) return false;
        for (const host::ElementRecord& child : e->children) pending.push_back(&child);
    }
    if (!known(seed.module_hooks, records.linkage.module_init)) return false;
    for (const host::GaugeHeaderRecord& h : records.gauges) {
        if (h.is_layout_610()) {
            for (size_t slot = 0; slot < 7; ++slot)
                if (!known(seed.routines[slot], h.routine(host::layout::ClassicRoutine(slot))))
                    return false;
        } else if (h.is_layout_800()) {
            if (!known(seed.service_callbacks, h.service_callback)) return false;
            for (const host::MouseRectRecord& r : h.mouse_rects)
                if (!known(seed.click_functions, r.click_fn)) return false;
        }
    }
    return true;
}

// A pointer among a module's data: the file offsets of the word and of
// the base relocation entry that fixes it up.
struct DataPointer {
    uint32_t word = 0;
    uint32_t entry = 0;
};

struct Seed {
    std::vector<uint8_t> bytes;
    bool runs = false;  // its code runs; another author's never does
    // The file ranges (offset, size) a patch may change.
    std::vector<std::pair<uint32_t, uint32_t>> open;
    uint64_t open_size = 0;
    std::vector<DataPointer> pointers;
    Roles roles;
    std::vector<std::string> gauge_names;
};

// The file offset of an address relative to the image's base, in a section
// of `allowed` (none when it lies in none).
std::optional<uint32_t> file_offset(const std::vector<host::Section>& sections, uint32_t rva,
                                    bool (*allowed)(const host::Section&)) {
    for (const host::Section& s : sections)
        if (allowed(s) && rva >= s.virtual_address && rva - s.virtual_address < s.raw_size)
            return s.raw_offset + (rva - s.virtual_address);
    return std::nullopt;
}

bool holds_no_code(const host::Section& s) {
    return !(s.characteristics & (kExecutable | kCode)) && s.name != ".reloc";
}
bool any_section(const host::Section&) {
    return true;
}

// Every 32-bit fix-up of the base relocation directory that lands in a
// section holding no code: the seed's pointers among its data.
std::vector<DataPointer> data_pointers(const std::vector<uint8_t>& bytes,
                                       const host::PeHeaders& headers) {
    std::vector<DataPointer> pointers;
    const host::DataDirectory relocations = headers.directories[host::kRelocationDirectory];
    auto at = file_offset(headers.sections, relocations.rva, any_section);
    if (!at) return pointers;
    auto word = [&](uint32_t offset) {
        uint32_t w = 0;
        for (int i = 3; i >= 0; --i) w = w << 8 | bytes[offset + i];
        return w;
    };
    const uint64_t end = std::min<uint64_t>(uint64_t(*at) + relocations.size, bytes.size());
    for (uint64_t block = *at; block + 8 <= end;) {
        const uint32_t page = word(uint32_t(block)), size = word(uint32_t(block + 4));
        if (size < 8 || block + size > end) break;
        for (uint64_t e = block + 8; e + 2 <= block + size; e += 2) {
            const uint16_t entry = uint16_t(bytes[e] | bytes[e + 1] << 8);
            constexpr uint16_t kHighLow = 3;
            if (entry >> 12 != kHighLow) continue;
            if (auto w = file_offset(headers.sections, page + (entry & 0xFFF), holds_no_code))
                pointers.push_back({*w, uint32_t(e)});
        }
        block += size;
    }
    return pointers;
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fuzz::fail("cannot read the seed " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

Seed load_seed(const std::string& path) {
    Seed seed;
    seed.bytes = read_file(path);
    auto module = host::load_module_bytes(seed.bytes, path);
    if (!module) fuzz::fail(module.error().text());
    seed.runs = module->runnable();
    auto records = host::read_readable_records(*module);
    if (!records) fuzz::fail(records.error().text());
    for (const host::GaugeHeaderRecord& h : records->gauges)
        seed.gauge_names.push_back(h.gauge_name);
    seed.pointers = data_pointers(seed.bytes, module->headers());
    if (!seed.runs) {
        seed.open = {{0, uint32_t(seed.bytes.size())}};
    } else {
        seed.roles = Roles::of(*module, *records);
        for (const host::Section& s : module->sections()) {
            if (!holds_no_code(s)) continue;
            const uint64_t end =
                std::min<uint64_t>(uint64_t(s.raw_offset) + s.raw_size, seed.bytes.size());
            if (end > s.raw_offset)
                seed.open.push_back({s.raw_offset, uint32_t(end - s.raw_offset)});
        }
    }
    for (const auto& [offset, size] : seed.open) seed.open_size += size;
    if (seed.open_size == 0) fuzz::fail(path + " has nothing a patch may change");
    return seed;
}

struct World {
    std::vector<Seed> seeds;
    std::string folder;  // the panel folder, written afresh for each input
};

World& world() {
    static World* w = [] {
        auto* made = new World;
        for (const char* name : {"Sarvek_Instr.gau", "Tavelin_Oil.gau", "Tavelin_Airspeed_MPH.gau"})
            made->seeds.push_back(load_seed(std::string(GAUGE_DIST_DIR) + "/" + name));
        for (const char* name :
             {"fixture_flawed.gau", "fixture_foreign.gau", "fixture_foreign_damaged.gau"})
            made->seeds.push_back(load_seed(std::string(GAUGE_FIXTURE_DIR) + "/" + name));
        char pattern[] = "/tmp/panel_sessions_fuzzerXXXXXX";
        if (!mkdtemp(pattern)) fuzz::fail("cannot make a panel folder");
        made->folder = pattern;
        std::atexit([] { std::filesystem::remove_all(world().folder); });
        // A gauge's code that never returns costs this much of each input.
        host::set_module_call_time_limit(kTimeLimit);
        return made;
    }();
    return *w;
}

// The seed's bytes with the input's patches, each within the bytes that
// may change.
std::vector<uint8_t> patched(const Seed& seed, const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes = seed.bytes;
    size_t at = 0;
    while (at + 4 <= size) {
        const uint32_t number = data[at] | data[at + 1] << 8 | data[at + 2] << 16;
        const bool null_pointer = data[at + 3] & 0x80;
        const size_t length = (data[at + 3] & 15) + 1;
        at += 4;
        if (null_pointer) {
            if (seed.pointers.empty()) continue;
            const DataPointer& p = seed.pointers[number % seed.pointers.size()];
            std::fill_n(bytes.begin() + p.word, 4, 0);
            std::fill_n(bytes.begin() + p.entry, 2, 0);  // an ABSOLUTE entry: no fix-up
            continue;
        }
        uint64_t place = number % seed.open_size;
        auto range = seed.open.begin();
        while (place >= range->second) place -= (range++)->second;
        for (size_t i = 0; i < length && at < size && place < range->second; ++i, ++place)
            bytes[range->first + place] = data[at++];
    }
    return bytes;
}

// A parameter string the input may give one gauge line.
const char* const kParameters[] = {"tGPS_PANEL", "p-3", "b150h43919aGPS_PANEL", "o50c75"};

// Window00 with some of the module's gauges, from the one the input's first
// byte picks, and a built button beside them; Window01, hidden, is the one
// the button opens. The second byte's top bit gives one line a parameter
// string (its low three bits say which line, the next two which string):
// explaining it probes the module's parameter language, which costs as much
// as the whole session besides, so one input in two has none.
std::string panel_text(const std::vector<std::string>& names, size_t first, uint8_t choices) {
    const bool parameters = choices & 0x80;
    const size_t parameter_line = choices & 7;
    const std::string parameter = kParameters[(choices >> 3) % std::size(kParameters)];
    std::string text =
        "[Window Titles]\nWindow00=Main\nWindow01=GPS\n\n[Window00]\nsize_mm=200,100\n";
    size_t line = 0;
    auto add = [&](const std::string& gauge, int x, int y) {
        const bool given = parameters && line == parameter_line;
        text += "gauge0" + std::to_string(line) + "=" + gauge + ", " + std::to_string(x) + ", " +
                std::to_string(y) + ", 19, 19" + (given ? ", " + parameter : "") + "\n";
        ++line;
    };
    for (size_t i = 0; i < names.size() && line < kGaugeLines; ++i) {
        const std::string& name = names[(first + i) % names.size()];
        // Only a name of printable ASCII is written: a control character
        // is no text, and bytes beyond ASCII from several names need not
        // make one encoding (the reader's and panelhost's tests try those).
        if (std::any_of(name.begin(), name.end(),
                        [](char c) { return uint8_t(c) < 0x20 || uint8_t(c) > 0x7E; }))
            continue;
        add("Fuzzed!" + name, int(10 + 30 * line), 10);
    }
    add("Sarvek_Instr!GPS_Toggle", 10, 50);
    text += "\n[Window01]\nsize_mm=100,100\nident=GPS_PANEL\nvisible=0\n";
    return text;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) fuzz::fail("cannot write " + path);
}

void expect_said(const host::Error& error, const std::string& step) {
    check(!error.message.empty(), step + ": an error without a message");
}

template <class T>
void expect_clear(const host::Result<T>& result, const std::string& step) {
    if (!result) expect_said(result.error(), step);
}

// Every window drawn as it stands, and the screen composed of the open ones.
void draw_everything(const host::panel::PanelSession& session) {
    std::map<int, host::draw::Image> pictures;
    for (const host::panel::LiveWindow& w : session.windows()) {
        if (w.scene->geometry.pixels.width <= 0) continue;
        for (bool overlay : {false, true}) {
            auto drawn = host::panel::draw_window(session, w, overlay);
            expect_clear(drawn, "drawing " + w.scene->name);
            if (drawn && !overlay && w.open) pictures.emplace(w.scene->window->number, *drawn);
        }
    }
    std::map<int, const host::draw::Image*> shown;
    for (auto& [number, picture] : pictures) shown[number] = &picture;
    expect_clear(host::panel::compose_screen(host::panel::screen_layout(session, kScreen), shown),
                 "the screen at start");
}

// Every gauge line clicked, in the middle of its first click area and of
// its box, and every needle moved; a gauge that does not run refuses.
void work_every_gauge(host::panel::PanelSession& session) {
    std::vector<std::pair<int, size_t>> lines;
    for (const host::panel::LiveWindow& w : session.windows())
        for (size_t i = 0; i < w.gauges.size(); ++i) lines.push_back({w.scene->window->number, i});
    for (const auto& [number, line] : lines) {
        expect_clear(session.click_first_area(number, line), "a click on its first area");
        auto clicked = session.click(number, line, 0.5, 0.5);
        expect_clear(clicked, "a click in its middle");
    }
    for (size_t id = 0; id < session.gauges().size(); ++id) {
        const host::panel::LiveGauge& g = session.gauges()[id];
        check(g.running() || g.state != host::panel::NotRunning::running,
              "a gauge neither runs nor says why");
        if (g.state == host::panel::NotRunning::stopped)
            check(g.failure && !g.failure->message.empty(), "a stopped gauge without its failure");
        for (size_t n = 0; n < g.needles.size(); ++n)
            for (double value : {0.0, 1e9, -1e9})
                expect_clear(session.set_needle(id, n, value), "a needle moved");
    }
}

}  // namespace

// Fontconfig keeps the font patterns Cairo asked it for until the process
// ends (tests/leak_suppressions.txt says the same for the tests).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    World& w = world();
    const Seed& seed = w.seeds[data[0] % w.seeds.size()];
    const std::vector<uint8_t> bytes = patched(seed, data + 2, size - 2);

    std::vector<std::string> names = seed.gauge_names;
    if (auto module = host::load_module_bytes(bytes, "Fuzzed.gau")) {
        auto records = host::read_readable_records(*module);
        if (records && module->runnable() && !calls_as_built(seed.roles, *module, *records))
            return 0;
        if (records) {
            names.clear();
            for (const host::GaugeHeaderRecord& h : records->gauges) names.push_back(h.gauge_name);
            for (const host::UnreadableGauge& u : records->unreadable) names.push_back(u.name);
        }
    }
    write_file(w.folder + "/Fuzzed.gau", std::string(bytes.begin(), bytes.end()));
    write_file(w.folder + "/panel.cfg", panel_text(names, data[0] / w.seeds.size(), data[1]));

    auto run = host::panel::run_panel({w.folder, {GAUGE_DIST_DIR}, {}});
    if (!run) fuzz::fail("the panel was not read: " + run.error().text());
    for (const host::panel::ReportFinding& f : run->report.findings)
        check(!f.finding.message.empty(), "a finding without a message");
    std::ostringstream text;
    panelhost::report::print_report(text, run->report);
    check(!text.str().empty(), "the report printed nothing");
    const std::string document =
        panelhost::json_document(panelhost::report::report_json(run->report));
    check(!document.empty(), "the JSON report is empty");

    host::panel::PanelSession& session = *run->session;
    draw_everything(session);
    work_every_gauge(session);
    draw_everything(session);
    return 0;
}
