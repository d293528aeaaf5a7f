/*
 * Prints the gauge modules' report: call costs looked up in the recorded counts, click costs by
 * string length, and sizes read from the built modules. One Counts and one Verdicts object pass
 * through the sections that use counts, gathering missing keys and missed targets, which become
 * the exit code only after the last table. The keys built here must match the labels in the counts
 * file exactly, or a lookup gives 0 and is reported as missing.
 */
#include "report_tables.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "click_strings.h"
#include "image/pe_image.h"
#include "measure.h"
#include "records/record_layout.h"
#include "report_format.h"
#include "scenarios.h"

namespace bench {
namespace {

// Targets, in module instructions.
constexpr uint64_t kOtherCodeTarget = 4;       // a compare and a return
// An upper bound on the costliest such routine over the analog modules, not on their average.
constexpr uint64_t kOneCallRoutineTarget = 8;  // a routine that makes one host call
// Relative: growth may differ by a tenth from that of the last length step.
constexpr double kLinearTolerance = 0.10;
constexpr double kLiteralRatioTarget = 30;

void print_entry_points(Counts& counts, Verdicts& verdicts) {
    std::printf("### Entry points: module instructions per call\n\n");
    print_header({"call", "instructions"});
    // The verdict below rests on the costliest code, so one slow code cannot hide behind cheap
    // ones.
    uint64_t worst_other_code = 0;
    for (uint32_t c : kOtherServiceCodes) {
        const uint64_t n =
            counts.at({kEntryTable, "service_callback", "code " + std::to_string(c)});
        worst_other_code = std::max(worst_other_code, n);
        print_row({code("service_callback") + ", code " + std::to_string(c), std::to_string(n)});
    }
    for (const char* gauge : {kParameterisedGauge, kSeatGauge}) {
        print_row({"click on " + code(gauge) + " without parameters",
                   std::to_string(counts.at({kDefaultClickTable, gauge, "no parameters"}))});
    }
    std::printf("\n");

    print_header({code("service_callback") + ", code 2, parameters", kFirstInstall, kLaterInstall});
    for (const InstallString& string : kInstallStrings) {
        // The key is built from the case's name, while the printed cell shows the parameter string
        // itself where there is one.
        const std::string row = std::string("service_callback, ") + string.name;
        print_row({string.parameters ? code(*string.parameters) : std::string(string.name),
                   std::to_string(counts.at({kEntryTable, row, kFirstInstall})),
                   std::to_string(counts.at({kEntryTable, row, kLaterInstall}))});
    }
    std::printf("\n");

    print_header({"source callback", kInScale, kBeyondScale, kNotANumber});
    for (const NeedleCase& needle : kNeedles) {
        print_row({code(needle.name),
                   std::to_string(counts.at({kEntryTable, needle.name, kInScale})),
                   std::to_string(counts.at({kEntryTable, needle.name, kBeyondScale})),
                   std::to_string(counts.at({kEntryTable, needle.name, kNotANumber}))});
    }
    std::printf("\n");

    std::vector<std::string> columns = {"classic routine"};
    for (const char* module : kAnalogModules) columns.push_back(std::string(module) + ".gau");
    print_header(columns);
    uint64_t worst_one_call = 0;
    for (std::string_view name : host::layout::kClassicRoutineNames) {
        std::vector<std::string> cells = {code(std::string(name))};
        for (const char* module : kAnalogModules) {
            // The key's last part carries the .gau suffix, as the column heading does; the bare
            // module name would find no count.
            const uint64_t n =
                counts.at({kEntryTable, std::string(name), std::string(module) + ".gau"});
            // install makes three host calls and kill two; the others one.
            if (name != "on_install" && name != "on_kill")
                worst_one_call = std::max(worst_one_call, n);
            cells.push_back(std::to_string(n));
        }
        print_row(cells);
    }
    std::printf("\n");
    // The checks wait until the tables are closed, because each prints its line at once and would
    // break up a table's rows.
    verdicts.check(worst_other_code <= kOtherCodeTarget,
                   code("service_callback") + " with a code other than 2: at most " +
                       std::to_string(worst_other_code) + " instructions (target " +
                       std::to_string(kOtherCodeTarget) + ")");
    verdicts.check(worst_one_call <= kOneCallRoutineTarget,
                   "classic routines with one host call: at most " +
                       std::to_string(worst_one_call) + " instructions (target " +
                       std::to_string(kOneCallRoutineTarget) + ")");
    std::printf("\n");
}

void print_clicks(Counts& counts, Verdicts& verdicts) {
    std::printf("### Clicks by parameter string length\n\n");
    // The one-byte string serves as its own key. Its cost is quoted in the introduction as the
    // near-fixed price of a click, and stays out of the growth figures below.
    const uint64_t one_byte = counts.at({kClickTable, kOneByteClick, "1"});
    const uint64_t literal_one_byte = counts.at({kLiteralTable, kOneByteClick, "1"});
    std::printf(
        "A click on the one-byte string `%s` (no command) costs %llu module instructions "
        "(the literal reference: %llu). *Growth per byte* is what a click costs beyond the "
        "click on the next shorter string, per byte added: constant when the cost grows "
        "linearly.\n\n",
        kOneByteClick, (unsigned long long)one_byte, (unsigned long long)literal_one_byte);
    print_header({"parameter string", "bytes", "module", "per byte", "growth per byte",
                  "literal reference", "literal ÷ module"});
    // Holds each kind's results until the table is finished. The pointer refers to an element of
    // kClickStringKinds, so the loop below must take its elements by reference, not by copy.
    struct KindSummary {
        const ClickStringKind* kind;
        double worst_deviation;
        double ratio_at_longest;
    };
    std::vector<KindSummary> summaries;
    for (const ClickStringKind& kind : kClickStringKinds) {
        std::vector<double> growth;
        double ratio = 0;
        uint64_t previous = 0;
        size_t previous_length = 0;
        // The lengths must rise: the step between two of them is an unsigned subtraction, which
        // would wrap if a shorter one followed.
        for (size_t length : kClickStringLengths) {
            const std::string column = std::to_string(length);
            const uint64_t module = counts.at({kClickTable, kind.name, column});
            const uint64_t literal = counts.at({kLiteralTable, kind.name, column});
            std::string growth_cell = "";
            // Zero marks the first length, which has no shorter string to compare with; its growth
            // cell stays empty.
            if (previous_length) {
                // If 10 bytes cost 500 instructions and 50 bytes cost 900, the growth is 400 / 40
                // = 10.0 per byte. The costs are converted before subtracting, so a longer string
                // that costs less gives a negative growth instead of a huge unsigned number.
                growth.push_back((double(module) - double(previous)) /
                                 double(length - previous_length));
                growth_cell = fixed(growth.back(), 1);
            }
            // Overwritten at each length, so after the loop it holds the ratio at the longest one.
            // A module count of 0 gives 0, not a division by zero.
            ratio = module ? double(literal) / double(module) : 0;
            // The per byte cell divides the whole cost, including what a click costs at any
            // length, so it can fall with length while the growth stays constant.
            print_row({kind.name, column, std::to_string(module),
                       fixed(double(module) / double(length), 1), growth_cell,
                       std::to_string(literal), fixed(ratio, 1) + "×"});
            previous = module;
            previous_length = length;
        }
        double worst = 0;
        // Each growth is measured against the last one, taken over the longest strings. Growths of
        // 9, 10.5 and 10 deviate by 0.10, 0.05 and 0, so the worst is 0.10. With a single length
        // there is no growth to compare and the worst stays 0.
        for (double g : growth)
            worst = std::max(worst, std::fabs(g - growth.back()) / growth.back());
        summaries.push_back({&kind, worst, ratio});
    }
    std::printf("\n");
    // The last array element, which is the longest because the lengths rise.
    const std::string longest = std::to_string(std::end(kClickStringLengths)[-1]);
    for (const KindSummary& s : summaries) {
        verdicts.check(s.worst_deviation <= kLinearTolerance,
                       std::string("*") + s.kind->name +
                           "*: linear; the growth per byte at every length is within " +
                           fixed(100 * s.worst_deviation, 1) + " % of its growth up to " + longest +
                           " bytes (target " + fixed(100 * kLinearTolerance, 0) + " %)");
    }
    for (const KindSummary& s : summaries) {
        const std::string what =
            std::string("*") + s.kind->name + "*: " + fixed(s.ratio_at_longest, 1) +
            "× fewer instructions than the literal reference at " + longest + " bytes";
        // Only dense kinds are held to the ratio target. The others print their ratio as a plain
        // list item that leaves all_met alone, since the reference is linear on them as well.
        if (s.kind->dense) {
            verdicts.check(s.ratio_at_longest >= kLiteralRatioTarget,
                           what + " (target " + fixed(kLiteralRatioTarget, 0) + "×)");
        } else {
            std::printf(
                "- %s (one command: the reference scans for the markers once, so it "
                "is linear too)\n",
                what.c_str());
        }
    }
    std::printf("\n");
}

// The flag is only ever lowered here, so the caller must start it as true.
void print_sizes(const std::string& dist, bool& readable) {
    std::printf("### Module sizes, bytes\n\n");
    print_header({"module", "file", "code (.text)", "records and constants (.data, .rdata)",
                  "resources (bitmaps, version)", "headers, directories, relocations, padding"});
    for (const char* module : {kToggleModule, kAnalogModules[0], kAnalogModules[1]}) {
        const std::string path = dist + "/" + module + ".gau";
        auto image = host::load_module(path);
        std::error_code error;
        // With the error_code argument a failure is reported in error instead of thrown, so both
        // ways a module can fail end in the same branch.
        const uintmax_t file_size = std::filesystem::file_size(path, error);
        if (!image || error) {
            std::fprintf(
                stderr, "gauge_bench: %s\n",
                image ? (path + ": " + error.message()).c_str() : image.error().text().c_str());
            // A module that cannot be read loses its row, but the remaining ones are still listed;
            // the flag later turns the exit code into 2.
            readable = false;
            continue;
        }
        uint64_t text = 0, records = 0, resources = 0;
        // Added up by section name, so several sections of one name count together and a name that
        // is absent leaves 0.
        for (const host::Section& section : image->sections()) {
            if (section.name == ".text") text += section.virtual_size;
            if (section.name == ".data" || section.name == ".rdata")
                records += section.virtual_size;
        }
        for (const host::ResourceEntry& resource : image->resources()) resources += resource.size;
        // The last cell is a remainder, not a measurement: a file of 4096 bytes with 900 of code,
        // 700 of records and 1200 of resources leaves 1296. Whatever the other columns do not
        // count ends up there.
        print_row({std::string(module) + ".gau", std::to_string(file_size), std::to_string(text),
                   std::to_string(records), std::to_string(resources),
                   std::to_string(file_size - text - records - resources)});
    }
    std::printf("\n");
}

}  // namespace

int print_report(const std::string& counts_path, const std::string& dist) {
    Counts counts("gauge_bench");
    if (!counts.read(counts_path)) return 2;
    Verdicts verdicts;
    print_entry_points(counts, verdicts);
    print_clicks(counts, verdicts);
    bool readable = true;
    print_sizes(dist, readable);
    for (const std::string& key : counts.missing()) {
        std::fprintf(stderr, "gauge_bench: %s: no count for %s\n", counts_path.c_str(),
                     key.c_str());
    }
    // Tested before the verdicts: a module not read or a count not found means the report is
    // incomplete, so 2 takes precedence over a missed target's 1.
    if (!readable || !counts.missing().empty()) return 2;
    return verdicts.all_met ? 0 : 1;
}

}  // namespace bench
