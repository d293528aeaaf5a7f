// Panel configurations through the reader: arbitrary bytes as the text of
// a panel.cfg, seeded with the example panel and the tests' small ones and
// steered by a dictionary of section names, keys and gauge-line pieces.
// Invariants:
// - nothing faults and no sanitizer reports;
// - a refusal is an error whose file is the name the text was read under,
//   with a message, and whose line of text says both;
// - every finding names that file, says what is wrong and of what kind,
//   and points inside the text: line 0 (the whole file) with column 0, or
//   a line of the text with its source line attached and a column from 0
//   (the whole line) to one past its last character;
// - every finding prints, caret and all.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "config/panel_config.h"
#include "config/panel_findings.h"
#include "config/text_columns.h"

namespace {

using fuzz::check;
namespace panel = host::panel;

constexpr std::string_view kName = "aircraft/panel/panel.cfg";

std::string place(const panel::Finding& f) {
    return std::to_string(f.line) + ":" + std::to_string(f.column) + " (" + f.kind + ")";
}

void check_finding(const panel::PanelConfig& config, const panel::Finding& f) {
    check(f.file == kName, "a finding names the file \"" + f.file + "\"");
    check(!f.message.empty() && !f.kind.empty(), "a finding at " + place(f) + " says nothing");
    const int lines = int(config.lines.size());
    check(f.line >= 0 && f.line <= lines,
          "finding at " + place(f) + " past the text's " + std::to_string(lines) + " lines");
    if (f.line == 0) {
        check(f.column == 0, "a finding about the whole file at column " + place(f));
    } else {
        const std::string& line = config.lines[size_t(f.line - 1)];
        check(f.source_line == line, "the finding at " + place(f) + " quotes another line");
        const int characters = panel::character_count(line);
        check(f.column >= 0 && f.column <= characters + 1,
              "finding at " + place(f) + " outside its line of " + std::to_string(characters) +
                  " characters");
    }
    const std::string printed = panel::format_finding(f);
    check(printed.find(f.message) != std::string::npos && printed.back() == '\n',
          "the finding at " + place(f) + " prints without its message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = panel::read_panel_text(bytes, kName);
    if (!read) {
        const host::Error& error = read.error();
        check(error.file == kName, "a refusal names the file \"" + error.file + "\"");
        check(!error.message.empty(), "a refusal without a message");
        const std::string text = error.text();
        check(
            text.find(kName) != std::string::npos && text.find(error.message) != std::string::npos,
            "a refusal reads \"" + text + "\"");
        return 0;
    }
    check(read->config.file == kName, "the configuration is named \"" + read->config.file + "\"");
    for (const panel::Finding& finding : read->findings) check_finding(read->config, finding);
    return 0;
}
