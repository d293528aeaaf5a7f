// The command line itself: help for every command, wrapped and in the
// same words everywhere, the version, and the status of a command line
// that cannot be understood.
#include <gtest/gtest.h>

#include <sstream>

#include "run_tool.h"

namespace {

using tool_tests::run_panelhost;

const char* const kCommands[] = {"list",  "inspect", "check", "explain", "click", "render",
                                 "panel", "serve",   "set",   "add",     "remove"};

TEST(PanelhostCommandLine, HelpNamesEveryCommand) {
    auto run = run_panelhost({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("Usage: panelhost [OPTIONS] COMMAND\n"), run.out.find("Usage: "))
        << run.out;
    for (const char* command : kCommands)
        EXPECT_NE(run.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
    EXPECT_EQ(run_panelhost({"help"}).out, run.out);
}

// Help goes to a file here, so it is wrapped at 80 columns; a command's
// usage line names the program, not its path.
TEST(PanelhostCommandLine, EveryCommandsHelpIsWrappedAndNamesTheProgram) {
    for (const char* command : kCommands) {
        auto run = run_panelhost({command, "--help"});
        EXPECT_EQ(run.status, 0) << command << run.err;
        EXPECT_EQ(run.out.find("Usage: panelhost " + std::string(command)), run.out.find("Usage: "))
            << run.out;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << command << ": " << line;
        EXPECT_EQ(run_panelhost({"help", command}).out, run.out) << command;
    }
    EXPECT_EQ(run_panelhost({"help", "add", "gauge"}).out,
              run_panelhost({"add", "gauge", "--help"}).out);
}

// The arguments several commands share are named alike in all of them.
TEST(PanelhostCommandLine, SharedArgumentsHaveOneName) {
    const std::pair<const char*, std::vector<const char*>> kShared[] = {
        {"\n  MODULE ", {"list", "inspect", "check", "explain", "click", "render"}},
        {"\n  GAUGE ", {"inspect", "explain", "click", "render"}},
        {"\n  --params PARAMETERS ", {"explain", "click", "render"}},
        {"\n  PANEL ", {"panel", "serve", "set", "remove"}},
        {"\n  --gauges FOLDER ", {"panel", "serve", "set"}},
        {"\n  --screen WxH ", {"panel", "serve"}},
        {"\n  --value NAME=VALUE ", {"panel", "render"}},
    };
    for (const auto& [name, commands] : kShared)
        for (const char* command : commands)
            EXPECT_NE(run_panelhost({"help", command}).out.find(name), std::string::npos)
                << command << " lacks" << name;
}

TEST(PanelhostCommandLine, VersionIsTheRelease) {
    auto run = run_panelhost({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "panelhost " PANELHOST_VERSION "\n");
}

// Mistakes about the command itself; those about its arguments are rows
// of the end-to-end table (bad_input_test.cpp).
TEST(PanelhostCommandLine, AnUnknownCommandIsAnsweredWithTheNearest) {
    auto run = run_panelhost({"lst", "x.gau"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "panelhost: unknown command 'lst'; did you mean list?\n");
    auto help = run_panelhost({"help", "pannel"});
    EXPECT_EQ(help.status, 2);
    EXPECT_EQ(help.err,
              "panelhost help: there is no command 'pannel'; panelhost help lists them\n");
}

TEST(PanelhostCommandLine, NoCommandShowsTheHelp) {
    auto run = run_panelhost({});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, run_panelhost({"--help"}).out);
}

}  // namespace
