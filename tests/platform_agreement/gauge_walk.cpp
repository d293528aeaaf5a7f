// gauge_walk MODULE_FOLDER SCRATCH_FOLDER
//
// Walks through each built module with the host's layers that draw
// nothing: loads it with the host's own loader, runs its entry point,
// checks it against every rule, and runs its code as the tools do: each
// gauge's kind and default click, a parameterised button set up and
// clicked, each needle read across its scale. Then copies of Sarvek_Instr
// with GPS_Toggle's click function (which every parameterised button of it
// shares) patched to fault and to loop forever, whose runs must end with
// the host's words for each while the program goes on: the copy's set-up
// code runs again, and its click ends the same way again.
//
// The tests build it for Linux and the windows build for Windows; the two
// reports, the one under Wine included, must agree line for line. So it
// prints no path, and numbers as the host words them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check/gauge_summary.h"
#include "check/image_places.h"
#include "check/module_check.h"
#include "core/hex.h"
#include "explain/explanation.h"
#include "explain/gauge_run.h"
#include "explain/host_call.h"
#include "image/pe_image.h"
#include "platform/console.h"
#include "platform/fault_guard.h"
#include "records/calibration.h"
#include "records/gauge_lookup.h"
#include "records/gauge_records.h"
#include "runtime/entry_call.h"
#include "runtime/needle_driver.h"
#include "vocabulary/value_tokens.h"

namespace {

namespace fs = std::filesystem;

// Short enough for a test, long enough to be the limit that stops the loop.
constexpr std::chrono::milliseconds kLoopLimit{250};

struct Module {
    host::LoadedModule image;
    host::ModuleRecords records;
};

std::optional<Module> open(const fs::path& path) {
    const std::string name = path.filename().string();
    auto image = host::load_module(path.string());
    if (!image) {
        std::cout << name << ": " << image.error().message << "\n";
        return std::nullopt;
    }
    auto attached = host::call_entry(*image, host::kDllProcessAttach);
    if (!attached) std::cout << name << ": entry point: " << attached.error().message << "\n";
    auto records = host::read_module_records(*image);
    if (!records) {
        std::cout << name << ": " << records.error().message << "\n";
        return std::nullopt;
    }
    return Module{std::move(*image), std::move(*records)};
}

std::string fixed(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

void print_summary(const Module& module, const host::GaugeHeaderRecord& header) {
    auto summary = host::summarize_gauge(module.image, header);
    if (!summary) {
        std::cout << "  " << header.gauge_name << ": " << summary.error().message << "\n";
        return;
    }
    std::cout << "  " << header.gauge_name << ": " << host::kind_name(summary->kind) << ", face "
              << summary->bitmap_id;
    if (summary->kind == host::GaugeKind::fixed_event)
        std::cout << ", the host sends " << summary->fixed_event;
    for (const host::HostCall& call : summary->default_click)
        std::cout << ", " << host::explain::call_numbers(call);
    std::cout << "\n";
}

void print_needles(const std::vector<host::ElementRecord>& elements) {
    for (const host::ElementRecord& element : elements) {
        if (element.is_needle()) {
            std::cout << "  needle " << host::vocabulary::value_token_label(element.source.token)
                      << ":";
            // Knots, and the simulator's 16384-step scales.
            for (double value : {0.0, 100.0, 8192.0, 16384.0}) {
                auto reading = host::read_needle(element, value);
                if (!reading) {
                    std::cout << " " << reading.error().message;
                    continue;
                }
                auto direction = host::needle_direction(element, *reading);
                std::cout << " " << fixed(value) << " reads " << fixed(*reading);
                if (direction) std::cout << " at " << fixed(direction->unwrapped) << " deg";
            }
            std::cout << "\n";
        }
        print_needles(element.children);
    }
}

void explain(const Module& module, const std::string& gauge, const std::string& parameters) {
    auto header = host::find_gauge(module.records, "", gauge);
    if (!header) {
        std::cout << "  " << header.error().message << "\n";
        return;
    }
    auto explained = host::explain::explain_gauge(module.image, **header, parameters);
    if (!explained) {
        std::cout << "  " << gauge << ": " << explained.error().message << "\n";
        return;
    }
    std::cout << "  " << gauge << " \"" << parameters << "\":";
    for (const auto& line : explained->done)
        std::cout << " " << line.label << ": " << line.text << ";";
    std::cout << "\n";
}

void walk(const fs::path& path) {
    auto module = open(path);
    if (!module) return;
    const auto violations = host::check_module(module->image, {.own_conventions = true}).violations;
    std::cout << path.filename().string() << ": " << module->records.gauges.size() << " gauges, "
              << violations.size() << " rule violations\n";
    for (const auto& header : module->records.gauges) {
        if (header.is_layout_800()) print_summary(*module, header);
        print_needles(header.elements);
    }
}

// Sarvek_Instr with GPS_Toggle's click function starting with `code`,
// written to the scratch folder and loaded from there.
std::optional<Module> patched_copy(const fs::path& original, const fs::path& scratch,
                                   const std::string& name, const std::vector<uint8_t>& code) {
    auto module = open(original);
    if (!module) return std::nullopt;
    auto header = host::find_gauge(module->records, "", "GPS_Toggle");
    if (!header) return std::nullopt;
    uint32_t click_fn = 0;
    for (const auto& rect : (*header)->mouse_rects)
        if (rect.click_fn != 0) click_fn = rect.click_fn;
    const auto offset = host::file_offset_of(module->image, click_fn);
    if (!offset) {
        std::cout << "GPS_Toggle has no click function in the file\n";
        return std::nullopt;
    }
    std::ifstream in(original, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    for (size_t i = 0; i < code.size(); ++i) bytes.at(*offset + i) = char(code[i]);
    const fs::path copy = scratch / name;
    std::ofstream(copy, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::cout << name << ": GPS_Toggle's click function at "
              << host::hex(module->image.preferred_address(click_fn)) << " starts with";
    for (uint8_t byte : code) std::cout << " " << host::hex(byte);
    std::cout << "\n";
    return open(copy);
}

void run_patched(const fs::path& original, const fs::path& scratch, const std::string& name,
                 const std::vector<uint8_t>& code) {
    auto module = patched_copy(original, scratch, name, code);
    if (!module) return;
    auto header = host::find_gauge(module->records, "", "GPS_Toggle");
    if (!header) return;
    auto run = host::explain::run_gauge(module->image, **header, "t225", 2);
    if (!run) {
        std::cout << "  " << run.error().message << "\n";
        return;
    }
    std::cout << "  " << run->clicks.size() << " click(s) run: " << run->fault.value_or("no fault")
              << "\n";
    // The program and the module go on.
    explain(*module, "GPS_Toggle", "b150");
}

}  // namespace

int main(int argc, char** argv) {
    host::use_utf8_console();
    const std::vector<std::string> arguments = host::utf8_arguments(argc, argv);
    if (arguments.size() != 3) {
        std::cerr << "usage: gauge_walk MODULE_FOLDER SCRATCH_FOLDER\n";
        return 2;
    }
    const fs::path folder = arguments[1];
    const fs::path scratch = arguments[2];
    for (const char* name : {"Sarvek_Instr.gau", "Tavelin_Oil.gau", "Tavelin_Airspeed_MPH.gau"})
        walk(folder / name);

    const fs::path buttons = folder / "Sarvek_Instr.gau";
    if (auto module = open(buttons)) explain(*module, "GPS_Toggle", "b150 oGPS_PANEL");
    host::set_module_call_time_limit(kLoopLimit);
    run_patched(buttons, scratch, "faulting.gau", {0xA1, 0x00, 0x00, 0x00, 0x00});  // mov eax, [0]
    run_patched(buttons, scratch, "looping.gau", {0xEB, 0xFE});                     // jmp to itself
    return 0;
}
