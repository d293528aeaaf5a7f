// list, inspect and check given a folder of XML gauges or a cabinet of them,
// as panel finds them: the gauges it holds, named as panel names them, and
// a misspelt one answered with the nearest, as panel answers it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::run_panelhost;

// An XML folder, DLA/, with two gauges beside a bitmap, and the same files
// packed in a cabinet, DLA.cab; made once.
class XmlModule : public ::testing::Test {
  protected:
    // GoogleTest calls this once, before the suite's first test. The process id keeps test
    // processes running side by side out of each other's folder, and remove_all clears what an
    // earlier process with the same id left behind.
    static void SetUpTestSuite() {
        folder_ = new std::string(fs::path(::testing::TempDir()) /
                                  ("xml_module_" + std::to_string(getpid())));
        fs::remove_all(*folder_);
        fs::create_directories(*folder_ + "/DLA");
        // One extension is in capitals, and the tests expect both files to be found as gauges.
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before gcab reads them.
        for (const char* xml : {"KY_197.xml", "logic.XML"})
            std::ofstream(*folder_ + "/DLA/" + xml) << "<Gauge Name=\"x\"/>\n";
        std::ofstream(*folder_ + "/DLA/face.bmp") << "BM";
        // Run inside DLA, so that the files can be given by bare name; the cabinet itself is
        // written beside that folder by its full path. The result is kept for SetUp to judge.
        packed_ = new tool_tests::ToolRun(tool_tests::run_program(
            "/usr/bin/gcab", {"-c", *folder_ + "/DLA.cab", "KY_197.xml", "logic.XML", "face.bmp"},
            *folder_ + "/DLA"));
    }
    // Fails each test, before its body runs, when packing failed. If gcab could not be started,
    // status is still -1 and err says why.
    void SetUp() override { ASSERT_EQ(packed_->status, 0) << packed_->err; }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
        delete packed_;
    }
    // The path is in the Linux form for both builds, because run_panelhost translates it both
    // ways; expected texts can therefore use it directly.
    static std::string module(bool cabinet) { return *folder_ + (cabinet ? "/DLA.cab" : "/DLA"); }

    // Static because GoogleTest makes a new fixture object for each test, while the files are made
    // once.
    static std::string* folder_;
    static tool_tests::ToolRun* packed_;
};
std::string* XmlModule::folder_ = nullptr;
tool_tests::ToolRun* XmlModule::packed_ = nullptr;

TEST_F(XmlModule, ListNamesTheGaugesItHolds) {
    for (bool cabinet : {false, true}) {
        auto run = run_panelhost({"list", module(cabinet)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The whole output is compared, which also fixes the order and shows that face.bmp is not
        // counted. Names lose their extension: "logic.XML" is listed as "logic".
        EXPECT_EQ(run.out, module(cabinet) + ": 2 gauges, " + (cabinet ? "a cabinet" : "a folder") +
                               " of XML gauges: found, not drawn\n"
                               "  GAUGE   KIND\n"
                               "  KY_197  xml\n"
                               "  logic   xml\n");
    }
}

TEST_F(XmlModule, InspectShowsTheGaugesAsTextAndJson) {
    for (bool cabinet : {false, true}) {
        auto text = run_panelhost({"inspect", module(cabinet)});
        EXPECT_EQ(text.status, 0) << text.err;
        // Looks for these two adjacent lines only; the text around them may change freely.
        EXPECT_NE(text.out.find("  gauge \"KY_197\": XML\n  gauge \"logic\": XML\n"),
                  std::string::npos)
            << text.out;
        // The name is given in lower case and must still find KY_197, and only that gauge may
        // appear in the JSON.
        auto as_json = run_panelhost({"inspect", "--json", module(cabinet), "ky_197"});
        ASSERT_EQ(as_json.status, 0) << as_json.err;
        const json d = json::parse(as_json.out);
        EXPECT_EQ(d["schema"], "panelhost-inspect 1");
        EXPECT_EQ(d["kind"], cabinet ? "cabinet" : "xml-folder");
        EXPECT_EQ(d["runnable"], false);
        EXPECT_EQ(d["gauges"], json::parse(R"([{"name": "KY_197"}])"));
    }
}

TEST_F(XmlModule, CheckSaysItReadsAndNamesItsGauges) {
    for (bool cabinet : {false, true}) {
        auto run = run_panelhost({"check", module(cabinet)});
        EXPECT_EQ(run.status, 0) << run.err;
        // The note is expected on standard output and leaves the status at 0.
        EXPECT_EQ(run.out, module(cabinet) +
                               ": note: not checked: " + (cabinet ? "a cabinet" : "a folder") +
                               " of XML gauges that reads, 2 gauges (KY_197, logic): XML gauges "
                               "are files the simulator reads, which panelhost does not check\n" +
                               module(cabinet) + ": ok, 2 XML gauges\n");
        auto as_json = run_panelhost({"check", "--json", module(cabinet)});
        EXPECT_EQ(as_json.status, 0);
        const json notes = json::parse(as_json.out);
        // Must stop the test on failure, since notes[0] below needs an element to exist.
        ASSERT_EQ(notes.size(), 1u) << as_json.out;
        EXPECT_EQ(notes[0]["severity"], "note");
        EXPECT_EQ(notes[0]["rule"], "");
    }
}

// The nearest name, as panel gives it for the same gauge line.
TEST_F(XmlModule, AMisspeltGaugeGetsTheNearestName) {
    for (bool cabinet : {false, true}) {
        // The last two digits of KY_197 are swapped, so that it is nearer than "logic".
        auto run = run_panelhost({"inspect", module(cabinet), "KY_179"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "panelhost inspect: " + module(cabinet) +
                               ": no XML gauge named \"KY_179\"; did you mean \"KY_197\"?\n");
    }
}

TEST_F(XmlModule, TheCommandsThatRunGaugesRefuseIt) {
    // The gauge does exist in the cabinet, so the refusal comes from the kind of module and not
    // from the name.
    auto run = run_panelhost({"explain", module(true), "KY_197"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "panelhost explain: " + module(true) +
                  ": is a cabinet of XML gauges, which panelhost lists but does not run\n");
}

TEST_F(XmlModule, ACabinetThatDoesNotReadIsNamed) {
    const std::string broken = *folder_ + "/Broken.cab";
    // Starts with the signature of a cabinet, but plain text follows where the header's fields
    // belong.
    std::ofstream(broken) << "MSCF but nothing more";
    for (const char* command : {"list", "check"}) {
        auto run = run_panelhost({command, broken});
        EXPECT_EQ(run.status, 2) << command;
        // rfind with position 0 tests only the start of the message: command and file are fixed,
        // the reason after them is not.
        EXPECT_EQ(run.err.rfind(std::string("panelhost ") + command + ": " + broken + ": ", 0), 0u)
            << run.err;
    }
}

}  // namespace
