// What `panelhost explain` printed, taken apart: the done lines as
// "label: text" and the warnings as their column and message.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tool_tests {

struct PrintedWarning {
    int column = 0;  // as printed, counted from 1
    std::string message;
};

struct ExplainOutput {
    std::vector<std::string> done;
    std::vector<PrintedWarning> warnings;
    std::vector<std::string> lines;  // every line, for the caret lines
};

inline ExplainOutput parse_explain(const std::string& out) {
    ExplainOutput parsed;
    std::istringstream in(out);
    const std::string prefix = "parameters:1:";
    for (std::string line; std::getline(in, line);) {
        parsed.lines.push_back(line);
        if (line.rfind(prefix, 0) == 0) {
            const size_t colon = line.find(':', prefix.size());
            const std::string warning = ": warning: ";
            parsed.warnings.push_back({std::stoi(line.substr(prefix.size(), colon - prefix.size())),
                                       line.substr(colon + warning.size())});
        } else if (line.rfind("  ", 0) == 0 && line.rfind("    ", 0) != 0) {
            // "  label<two or more spaces>text"
            const size_t gap = line.find("  ", 2);
            const size_t text = line.find_first_not_of(' ', gap);
            parsed.done.push_back(line.substr(2, gap - 2) + ": " + line.substr(text));
        }
    }
    return parsed;
}

}  // namespace tool_tests
