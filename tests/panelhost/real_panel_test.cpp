// panelhost panel on a panel as real aircraft carry them: most of its
// gauges other authors', in subfolders written with backslashes, in XML
// folders and cabinets. Every module is found and named, a misspelt gauge
// name of each kind is answered with the nearest name, and with --overlay
// every gauge line is outlined in the picture, drawn or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "module_copies.h"
#include "picture_probe.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::Picture;
using tool_tests::Pixel;
using tool_tests::run_panelhost;
using tool_tests::source_file;

const std::string kDist = tool_tests::dist_folder();

constexpr const char* kPanel = R"([Window00]
file=main_panel.bmp
size_mm=1024,300
gauge00=Maker\Overhead!GPS_Toggle, 40, 40, 38, 38, tMAIN_PANEL
gauge01=maker/OVERHEAD!GPS_Togle, 100, 40, 38, 38
gauge02=DLA!KY_197, 160, 40, 80, 40
gauge03=DLA!KY_179, 260, 40, 80, 40
gauge04=Pack!radio, 360, 40, 80, 40
gauge05=pack!radoi, 460, 40, 80, 40
gauge06=Nowhere!Gauge, 560, 40, 60, 60
gauge07=Tavelin_Oil!Tavelin_Oil.gau, 700, 40, 115, 115
gauge08=Vendor\Foreign!Foreign_Button, 850, 40, 40, 40
gauge09=vendor/FOREIGN!Foreign_Buton, 900, 40, 40, 40
)";

class RealPanel : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new std::string(fs::path(::testing::TempDir()) /
                                  ("real_panel_" + std::to_string(getpid())));
        const fs::path panel = *folder_ + "/panel";
        fs::remove_all(*folder_);
        fs::create_directories(panel / "Maker");
        fs::create_directories(panel / "DLA");
        fs::create_directories(*folder_ + "/cabinet");
        fs::copy_file(kDist + "/Sarvek_Instr.gau", panel / "Maker" / "Overhead.gau");
        // Another author's module, which imports system libraries: its code
        // must never run (it would leave a marker file or fault).
        fs::create_directories(panel / "Vendor");
        fs::copy_file(std::string(GAUGE_FIXTURE_DIR) + "/fixture_foreign.gau",
                      panel / "Vendor" / "Foreign.gau");
        fs::copy_file(source_file("examples/jet_panel/main_panel.bmp"), panel / "main_panel.bmp");
        for (const char* xml : {"KY_197.xml", "logic.xml"})
            std::ofstream(panel / "DLA" / xml) << "<Gauge Name=\"x\"/>\n";
        std::ofstream(*folder_ + "/cabinet/radio.xml") << "<Gauge Name=\"radio\"/>\n";
        auto packed = tool_tests::run_program("/usr/bin/gcab",
                                              {"-c", (panel / "Pack.cab").string(), "radio.xml"},
                                              *folder_ + "/cabinet");
        packed_ = new tool_tests::ToolRun(packed);
        std::ofstream(panel / "panel.cfg") << kPanel;
        out_ = new std::string(*folder_ + "/out");
        run_ = new tool_tests::ToolRun(run_panelhost(
            {"panel", panel.string(), "--gauges", kDist, "-o", *out_, "--overlay", "--json"}));
        report_ = new json(json::parse(run_->out, nullptr, false));
    }
    // Each test first: the cabinet was made, and panelhost ran to its end.
    void SetUp() override {
        ASSERT_EQ(packed_->status, 0) << packed_->err;
        ASSERT_EQ(run_->status, 1) << run_->err;
        ASSERT_FALSE(report_->is_discarded()) << run_->out;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
        delete out_;
        delete report_;
        delete run_;
        delete packed_;
    }
    static const json& gauge(const std::string& key) {
        for (const json& g : (*report_)["gauges"])
            if (g["key"] == key) return g;
        ADD_FAILURE() << "no " << key;
        return (*report_)["gauges"][0];
    }
    static std::string* folder_;
    static std::string* out_;
    static json* report_;
    static tool_tests::ToolRun* run_;
    static tool_tests::ToolRun* packed_;
};
tool_tests::ToolRun* RealPanel::run_ = nullptr;
tool_tests::ToolRun* RealPanel::packed_ = nullptr;
std::string* RealPanel::folder_ = nullptr;
std::string* RealPanel::out_ = nullptr;
json* RealPanel::report_ = nullptr;

TEST_F(RealPanel, FindsEveryModuleAndNamesItsKind) {
    std::map<std::string, std::pair<json, json>> kinds;
    for (const json& m : (*report_)["modules"]) kinds[m["module"]] = {m["found"], m["kind"]};
    const std::string panel = *folder_ + "/panel";
    EXPECT_EQ(kinds["Maker\\Overhead"].first, panel + "/Maker/Overhead.gau");
    EXPECT_EQ(kinds["DLA"].second, "xml-folder");
    EXPECT_EQ(kinds["Pack"].second, "cabinet");
    EXPECT_EQ(kinds["Tavelin_Oil"].first, kDist + "/Tavelin_Oil.gau");
    EXPECT_TRUE(kinds["Nowhere"].first.is_null());
    EXPECT_EQ(kinds.count("maker/OVERHEAD"), 0u) << "one module, however it is written";
    EXPECT_EQ(gauge("gauge00")["state"], "running");
    EXPECT_EQ(gauge("gauge02")["state"], "XML");
    EXPECT_EQ(gauge("gauge04")["state"], "XML");
    EXPECT_EQ(kinds["Vendor\\Foreign"].first, panel + "/Vendor/Foreign.gau");
    EXPECT_EQ(gauge("gauge08")["state"], "not run");
    EXPECT_EQ(gauge("gauge08")["bitmap"], (json{{"width", 10}, {"height", 10}}));
    EXPECT_FALSE(fs::exists("panelhost-ran-foreign-code")) << "the foreign module's code ran";
}

TEST_F(RealPanel, AnswersAMisspeltGaugeOfEachKindWithTheNearestName) {
    std::map<int, std::string> said;
    for (const json& f : (*report_)["findings"]) said[f["line"]] += f["message"].get<std::string>();
    for (const auto& [line, nearest] : {std::pair{5, "did you mean \"GPS_Toggle\"?"},
                                        {7, "did you mean \"KY_197\"?"},
                                        {9, "did you mean \"radio\"?"},
                                        {13, "did you mean \"Foreign_Button\"?"}})
        EXPECT_NE(said[line].find(nearest), std::string::npos) << line << ": " << said[line];
    EXPECT_NE(said[10].find("module \"Nowhere\" not found"), std::string::npos) << said[10];
}

// Every gauge line's box has an outline of the overlay's colours along its
// top edge: the areas of a drawn gauge, the orange of one that is not.
TEST_F(RealPanel, TheOverlayOutlinesEveryGaugeLine) {
    Picture picture = Picture::read(*out_ + "/Window00.png");
    const Pixel orange{255, 140, 25, 255}, tooltip{51, 217, 255, 255};
    for (const json& g : (*report_)["gauges"]) {
        const json& box = g["box"];
        const Pixel expected = g["state"] == "running" ? tooltip : orange;
        if (g["state"] == "not run" && !g["areas"].empty()) continue;  // its areas lie on top
        int near = 0;
        for (double x = box["x"]; x < double(box["x"]) + double(box["width"]); ++x)
            if (picture.at(x + 0.5, double(box["y"]) + 0.5).difference(expected) < 60) ++near;
        EXPECT_GT(near, 3) << g["key"] << " " << g["state"];
    }
}

// A mouse rectangle of a kind this host does not know (other authors'
// modules may carry kinds beyond 0 to 3): the gauge is still read, shown
// and run, and every command says that what a click does is not known,
// none that it does nothing; a window only such a button might open is not
// said to be opened by none.
TEST(UnknownRectKind, AClickThereIsNotKnownAndNotSaidToDoNothing) {
    tool_tests::ModuleOnDisk module = tool_tests::ModuleOnDisk::load("Sarvek_Instr.gau");
    const auto& child = module.gauge("GPS_Toggle").mouse_rects.at(1);
    module.patch_word(child.address + host::layout::mouse_rect::rect_kind, 4);
    tool_tests::ScratchFolder folder;
    folder.write("Odd.gau", module.bytes);
    std::ofstream(folder.file("panel.cfg")) << "[Window Titles]\nWindow00=Main\nWindow01=GPS\n\n"
                                               "[Window00]\nsize_mm=100,100\nvisible=1\n"
                                               "gauge00=Odd!GPS_Toggle, 10,10\n"
                                               "gauge01=Odd!Map_Toggle, 40,10\n\n"
                                               "[Window01]\nsize_mm=50,50\nvisible=0\n"
                                               "ident=GPS_PANEL\ngauge00=Odd!Map_Toggle, 0,0\n";

    auto listed = run_panelhost({"list", folder.file("Odd.gau")});
    EXPECT_EQ(listed.status, 0) << listed.err;
    const size_t row = listed.out.find("GPS_Toggle ");
    ASSERT_NE(row, std::string::npos) << listed.out;
    const std::string line = listed.out.substr(row, listed.out.find('\n', row) - row);
    EXPECT_NE(line.find("unknown rect kind"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 7), "unknown") << line;

    for (const auto& [command, said] :
         {std::pair<std::string, std::string>{"explain", "click          not known: MouseRect[1] "
                                                         "has rect_kind 4, which this host does "
                                                         "not know\n"},
          {"click", "click 1: what else a click does is not known: MouseRect[1] has rect_kind 4"},
          {"inspect", "kind 4  box (3, 3, 13, 13), cursor 5, click_flags 0x20000000, click_fn "}}) {
        auto run = run_panelhost({command, folder.file("Odd.gau"), "GPS_Toggle"});
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
        EXPECT_NE(run.out.find(said), std::string::npos) << command << ":\n" << run.out;
    }

    auto panel = run_panelhost({"panel", folder.file("")});
    EXPECT_EQ(panel.status, 0) << panel.err;
    for (const char* said :
         {"panel.cfg: 2 windows\n",
          "Window00 gauge00 GPS_Toggle: what a click does is not known: MouseRect[1] has "
          "rect_kind 4, which this host does not know\n",
          "Window01 (225 GPS_PANEL) is hidden at start and no button whose click is known opens "
          "it; 1 button has a mouse rectangle of a kind this host does not know"})
        EXPECT_NE(panel.out.find(said), std::string::npos) << said << "\n" << panel.out;

    std::ofstream(folder.file("panel.cfg"))
        << "[Window00]\nsize_mm=100,100\ngauge00=Odd!Map_Toggle, 0,0\n";
    panel = run_panelhost({"panel", folder.file("")});
    EXPECT_NE(panel.out.find("panel.cfg: 1 window\n"), std::string::npos) << panel.out;
}

}  // namespace
