// A panel folder with a bit of everything a report says: our modules and
// two of other authors (one whose records are damaged, which the report
// quotes addresses of), an XML folder, a background, gauges past their
// window, a virtual cockpit, views and findings of most kinds; removed with
// the object. The report of such a panel must be the same bytes every run.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_tool.h"

namespace tool_tests {

class MixedPanel {
  public:
    explicit MixedPanel(const std::string& name)
        : root_(std::filesystem::path(::testing::TempDir()) /
                ("mixed_panel_" + name + "_" + std::to_string(getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        const fs::path panel = root_ / "panel";
        fs::create_directories(panel / "Vendor");
        fs::create_directories(panel / "DLA");
        for (const char* module : {"Sarvek_Instr.gau", "Tavelin_Oil.gau"})
            fs::copy_file(dist_file(module), panel / module);
        fs::copy_file(fixture_file("fixture_foreign.gau"), panel / "Vendor" / "Foreign.gau");
        fs::copy_file(fixture_file("fixture_foreign_damaged.gau"),
                      panel / "Vendor" / "Damaged.gau");
        for (const char* xml : {"KY_197.xml", "logic.xml"})
            std::ofstream(panel / "DLA" / xml) << "<Gauge Name=\"x\"/>\n";
        fs::copy_file(source_file("examples/jet_panel/main_panel.bmp"), panel / "main_panel.bmp");
        std::ofstream(panel / "panel.cfg") << R"([Window Titles]
Window00=Main
Window01=Radios
Window02=Autopilot

[Window00]
file=main_panel.bmp
size_mm=1024,300
ident=MAIN_PANEL
gauge00=Sarvek_Instr!Radios_Toggle, 40, 40, 19, 19, tRADIO_STACK_PANEL
gauge01=Sarvek_Instr!GPS_Togle, 60, 40, 19, 19
gauge02=Tavelin_Oil!Tavelin_Oil.gau, 1000, 250, 115, 115
gauge03=Vendor\Foreign!Foreign_Button, 200, 40, 40, 40
gauge04=Vendor\Damaged!Looping_Dial, 260, 40, 40, 40
gauge05=Vendor\Damaged!Stray_Pointer, 320, 40, 40, 40
gauge06=DLA!KY_197, 380, 40, 80, 40
gauge07=Nowhere!Gauge, -20, 40
gauge08=Sarvek_Instr!ADF_Indicator_Toggle, 500, 40, 19, 19, oRADIO_STAK_PANEL
pixel_size=512,512

[Window01]
file=missing.bmp
size_mm=300,200
ident=RADIO_STACK_PANEL
visible=0
background_color=30,60,90

[Window02]
size_mm=300
ident=RADIO_STACK_PANEL
window_size_ratio=2
position=4

[VCockpit01]
texture=$VC01
gauge00=Sarvek_Instr!GPS_Toggle, 0, 0, 64, 64
gauge01=Vendor\Foreign!Foreign_Buton, 64, 0, 64, 64

[Views]
VIEW_FORWARD_WINDOWS=MAIN_PANEL,RADIO_STACK_PANEL,GPS_PANEL
)";
    }
    ~MixedPanel() { std::filesystem::remove_all(root_); }
    MixedPanel(const MixedPanel&) = delete;
    MixedPanel& operator=(const MixedPanel&) = delete;

    std::string panel() const { return (root_ / "panel").string(); }
    std::string out() const { return (root_ / "out").string(); }

  private:
    std::filesystem::path root_;
};

}  // namespace tool_tests
