// Output a person reads: columns padded to their widest cell, two spaces
// apart, the last column left as it is.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace panelhost {

using TableRow = std::vector<std::string>;

inline void print_table(std::ostream& out, const std::vector<TableRow>& rows,
                        const std::string& indent = "") {
    std::vector<size_t> widths;
    for (const TableRow& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const TableRow& row : rows) {
        std::string line = indent;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

}  // namespace panelhost
