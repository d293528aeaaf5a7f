// The same files give the same report: panelhost panel run twice on a panel
// of every kind of module prints the same bytes, as text and as JSON, and
// draws the same pictures, on either platform's build.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "mixed_panel.h"
#include "run_tool.h"

namespace {

using tool_tests::run_panelhost;

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Reproducible, TheSamePanelGivesTheSameBytesTwice) {
    tool_tests::MixedPanel panel("twice");
    const std::vector<std::string> pictures = {"Window00.png", "Window01.png", "start.png"};
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        SCOPED_TRACE(form.empty() ? "text" : "JSON");
        std::vector<std::string> arguments = {"panel", panel.panel(), "-o", panel.out(),
                                              "--overlay"};
        arguments.insert(arguments.end(), form.begin(), form.end());
        auto first = run_panelhost(arguments);
        ASSERT_EQ(first.status, 1) << first.err;
        std::map<std::string, std::string> drawn;
        for (const std::string& name : pictures) drawn[name] = file_bytes(panel.out() + "/" + name);
        auto second = run_panelhost(arguments);
        EXPECT_EQ(second.status, 1) << second.err;
        EXPECT_EQ(second.err, first.err);
        EXPECT_EQ(tool_tests::first_difference(first.out, second.out), "");
        for (const std::string& name : pictures) {
            EXPECT_FALSE(drawn[name].empty()) << name;
            EXPECT_TRUE(file_bytes(panel.out() + "/" + name) == drawn[name]) << name << " differs";
        }
    }
}

}  // namespace
