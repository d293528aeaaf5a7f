// The command line itself: help for every command, and the status of a
// command line that cannot be understood.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace {

using tool_tests::run_panelhost;

TEST(PanelhostCommandLine, HelpNamesEveryCommand) {
    auto run = run_panelhost({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : {"list", "inspect", "check", "explain", "click", "render", "panel"})
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

TEST(PanelhostCommandLine, AnUnknownCommandIsBadInput) {
    auto run = run_panelhost({"frobnicate"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("panelhost: ", 0), 0u) << run.err;
}

}  // namespace
