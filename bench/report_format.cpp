/*
 * Loads measured counts into a map that reports query by key, and prints verdict lines and
 * Markdown rows to stdout. A key that is not found yields 0 and is remembered, so a report can run
 * to its end and consult missing() before trusting its verdicts.
 */
#include "report_format.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

bool Counts::read(const std::string& path) {
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), what.c_str());
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail(path + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string label, inside, outside;
        if (!std::getline(fields, label, '\t') || !std::getline(fields, inside, '\t') ||
            label.rfind('@') == std::string::npos)
            return fail(path + ":" + std::to_string(number) + ": not a line of counts");
        // Cutting at the last '@' lets the label itself contain one: "a@b@3" is stored under
        // "a@b". A label that occurs again replaces the earlier count.
        counts_[label.substr(0, label.rfind('@'))] = std::stoull(inside);
    }
    return true;
}

uint64_t Counts::at(const Key& key) {
    auto found = counts_.find(key.text());
    if (found != counts_.end()) return found->second;
    missing_.push_back(key.text());
    return 0;
}

void Verdicts::check(bool met, const std::string& what) {
    std::printf("- %s %s\n", met ? "meets:" : "MISSES:", what.c_str());
    // One miss keeps all_met false, whatever later checks find.
    all_met = all_met && met;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string code(const std::string& name) {
    return "`" + name + "`";
}

void print_row(const std::vector<std::string>& cells) {
    std::string line = "|";
    for (const std::string& cell : cells) line += " " + cell + " |";
    std::printf("%s\n", line.c_str());
}

void print_header(const std::vector<std::string>& cells) {
    print_row(cells);
    std::string rule = "|";
    for (size_t i = 0; i < cells.size(); ++i) rule += i == 0 ? "---|" : "---:|";
    std::printf("%s\n", rule.c_str());
}

}  // namespace bench
