// callgrind_counts FILE...
//
// Reads the dumps that callgrind wrote for gauge_bench (run with
// --dump-instr=yes --compress-pos=no --compress-strings=no) and prints, for
// each dump, its label and how many instructions ran inside and outside the
// address range that the label names:
//
//     <label> TAB <inside> TAB <outside>
//
// gauge_bench labels each dump "<what>@<low>-<high>" with the hexadecimal
// bounds of the code it measures, or "<what>@all" when everything collected
// is the subject. Only self costs are summed: the line after a calls= line
// is the inclusive cost of that call, already counted where it ran.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Dump {
    std::string label;
    uint64_t inside = 0;
    uint64_t outside = 0;
};

struct Range {
    bool all = true;
    uint64_t low = 0;
    uint64_t high = 0;
    bool contains(uint64_t address) const { return all || (address >= low && address < high); }
};

bool parse_hex(std::string_view text, uint64_t& value) {
    if (text.starts_with("0x")) text.remove_prefix(2);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "what@low-high" or "what@all".
bool parse_range(const std::string& label, Range& range) {
    const size_t at = label.rfind('@');
    if (at == std::string::npos) return false;
    const std::string_view bounds = std::string_view(label).substr(at + 1);
    if (bounds == "all") return true;
    const size_t dash = bounds.find('-');
    range.all = false;
    return dash != std::string_view::npos && parse_hex(bounds.substr(0, dash), range.low) &&
           parse_hex(bounds.substr(dash + 1), range.high) && range.low < range.high;
}

// Fails with a message that names the file and the line.
bool read_dump(const std::string& path, Dump& dump, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    const std::string trigger = "desc: Trigger: Client Request: ";
    size_t position_fields = 0;
    Range range;
    bool have_label = false;
    bool skip_next_cost = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& what) {
            error = path + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (line.starts_with(trigger)) {
            dump.label = line.substr(trigger.size());
            if (!parse_range(dump.label, range)) return fail("label without a code range");
            have_label = true;
        } else if (line.starts_with("positions:")) {
            std::istringstream fields(line.substr(10));
            std::string field;
            while (fields >> field) ++position_fields;
            if (position_fields == 0 || line.find("instr") == std::string::npos)
                return fail("no instruction positions (run callgrind with --dump-instr=yes)");
        } else if (line.starts_with("calls=")) {
            skip_next_cost = true;
        } else if (line.starts_with("0x")) {
            if (skip_next_cost) {
                skip_next_cost = false;
                continue;
            }
            std::istringstream fields(line);
            std::vector<std::string> words;
            for (std::string word; fields >> word;) words.push_back(word);
            uint64_t address = 0;
            uint64_t count = 0;
            if (words.size() <= position_fields || !parse_hex(words[0], address))
                return fail("unreadable cost line '" + line + "'");
            const std::string& cost = words[position_fields];
            auto [end, err] = std::from_chars(cost.data(), cost.data() + cost.size(), count);
            if (err != std::errc() || end != cost.data() + cost.size())
                return fail("unreadable cost '" + cost + "'");
            (range.contains(address) ? dump.inside : dump.outside) += count;
        } else if (!line.empty() && (line[0] == '+' || line[0] == '-' || line[0] == '*')) {
            return fail("compressed positions (run callgrind with --compress-pos=no)");
        }
    }
    if (!have_label) {
        error = path + ": no client request label; not a dump of gauge_bench";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: callgrind_counts FILE...\n";
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        Dump dump;
        std::string error;
        if (!read_dump(argv[i], dump, error)) {
            std::cerr << "callgrind_counts: " << error << "\n";
            return 2;
        }
        std::cout << dump.label << '\t' << dump.inside << '\t' << dump.outside << '\n';
    }
    return 0;
}
