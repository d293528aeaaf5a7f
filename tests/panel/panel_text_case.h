// One table row of the reader's tests: a small panel configuration, every
// finding it must give, exactly (place, severity and wording are what a
// designer reads), and, where it matters, what the structures must hold.
// The rows live in panel_findings_test.cpp and real_files_test.cpp; the
// test that reads them is in panel_findings_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/panel_config.h"

namespace host::panel {

struct PanelTextCase {
    const char* name;
    std::string text;
    std::vector<std::string> findings;               // "file:line:column: severity: message"
    void (*reads_as)(const PanelConfig&) = nullptr;  // EXPECTs on what was read
};

// Test names say which case failed; the bytes of the case would not.
inline void PrintTo(const PanelTextCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelTextTest : public ::testing::TestWithParam<PanelTextCase> {};

}  // namespace host::panel
