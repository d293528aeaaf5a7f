// The overlay's labels on a crowded panel (a 740 x 57 strip of four gauges,
// buttons a pixel apart at a window's top edge, a gauge inside another, a
// window drawn at half its size on the screen), laid out in this process as
// the pictures and the page lay them out: every label lies within its
// window's picture, or its window's place on the screen, on no other label
// and on no other gauge's box but those nested with its own; what finds no
// place is in the key, its gauge numbered; on the screen the labels keep
// their own size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panel/label_placement.h"
#include "panel/overlay_caption.h"
#include "panel/overlay_layout.h"
#include "panel/panel_pictures.h"
#include "panel/panel_run.h"
#include "panel/window_renderer.h"
#include "run_tool.h"

namespace host::panel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCrowded = R"([Window Titles]
Window00=Strip
Window01=Buttons
Window02=Main

[Window00]
size_mm=740,57
ident=MAIN_PANEL
window_pos=0,0.9
gauge00=Tavelin_Oil!Tavelin_Oil.gau, 0, 0, 57, 57
gauge01=Nowhere!Radio, 60, 2, 300, 53
gauge02=Sarvek_Instr!GPS_Togle, 370, 2, 200, 53
gauge03=Tavelin_Airspeed_MPH!Tavelin_Airspeed_MPH.gau, 580, 0, 57, 57

[Window01]
file=gps.bmp
size_mm=320,240
ident=GPS_PANEL
window_pos=0.5,0.05
window_size=0.25,0.3
gauge00=Sarvek_Instr!GPS_Toggle, 10, 0, 19, 19, tGPS_PANEL
gauge01=Sarvek_Instr!Radios_Toggle, 30, 0, 19, 19
gauge02=Sarvek_Instr!Map_Toggle, 50, 0, 19, 19
gauge03=Sarvek_Instr!ATC_Toggle, 70, 0, 19, 19
gauge04=Sarvek_Instr!Kneeboard_Toggle, 90, 0, 19, 19
gauge05=Sarvek_Instr!GPS_Toggle, 110, 0, 19, 19
gauge06=Sarvek_Instr!GPS_Toggle, 10, 100, 19, 19
gauge07=Sarvek_Instr!Radios_Toggle, 30, 100, 19, 19
gauge08=Sarvek_Instr!Map_Toggle, 50, 100, 19, 19
gauge09=Nowhere!Big, 150, 60, 150, 150
gauge10=Sarvek_Instr!GPS_Toggle, 200, 100, 19, 19

[Window02]
file=main_panel.bmp
size_mm=1024,300
ident=10000
window_pos=0,0.2
window_size=0.4,0.2
gauge00=Sarvek_Instr!GPS_Toggle, 0, 0, 19, 19
gauge01=Tavelin_Oil!Tavelin_Oil.gau, 100, 20, 115, 115
gauge02=Nowhere!X, 100, 20
)";

bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9 &&
           inner.x + inner.width <= outer.x + outer.width + 1e-9 &&
           inner.y + inner.height <= outer.y + outer.height + 1e-9;
}

// The rule, on a layout whose labels must lie within `region(gauge)`.
template <class Region>
void expect_the_rule(const OverlayLayout& layout, Region region) {
    const std::vector<Rect>& boxes = layout.gauge_boxes;
    for (size_t i = 0; i < layout.labels.size(); ++i) {
        const OverlayLabel& l = layout.labels[i];
        SCOPED_TRACE("label \"" + l.text + "\" of gauge " + std::to_string(l.gauge));
        EXPECT_TRUE(holds(region(l.gauge), l.place)) << "cut off";
        EXPECT_EQ(l.place.height, kCaptionHeight) << "drawn at its own size";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(l.place.overlaps(layout.labels[j].place))
                << "on label \"" << layout.labels[j].text << "\"";
        for (size_t b = 0; b < boxes.size(); ++b)
            EXPECT_FALSE(!nested(boxes[l.gauge], boxes[b]) && l.place.overlaps(boxes[b]))
                << "on gauge " << b;
    }
    // Every gauge's key is beside it or in the key, whose entries each
    // stand for a numbered gauge (or say where its box is).
    for (size_t g = 0; g < boxes.size(); ++g) {
        bool labelled = false, numbered = false, listed = false;
        for (const OverlayLabel& l : layout.labels) {
            if (l.gauge != g) continue;
            if (l.number)
                numbered = true;
            else
                labelled = true;
        }
        for (const OverlayKeyEntry& e : layout.key)
            if (e.gauge == g) {
                listed = true;
                EXPECT_TRUE(numbered || e.text.find("(its box at ") != std::string::npos) << e.text;
            }
        EXPECT_TRUE(labelled || listed) << "gauge " << g << " is named nowhere";
    }
}

class CrowdedOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) / ("overlay_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* bmp : {"main_panel.bmp", "gps.bmp"})
            fs::copy_file(tool_tests::source_file(std::string("examples/jet_panel/") + bmp),
                          folder_ / bmp);
        std::ofstream(folder_ / "panel.cfg") << kCrowded;
        auto run = run_panel({folder_.string(), {tool_tests::dist_folder()}, std::nullopt});
        ASSERT_TRUE(run) << run.error().text();
        run_.emplace(std::move(run).value());
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    std::optional<PanelRun> run_;
};

TEST_F(CrowdedOverlay, EachWindowsLabelsKeepTheRuleOrGoToTheKey) {
    const PanelSession& session = *run_->session;
    size_t numbered = 0;
    for (const LiveWindow& w : session.windows()) {
        SCOPED_TRACE(w.scene->name);
        auto picture = draw_window_picture(session, w);
        ASSERT_TRUE(picture) << picture.error().text();
        const Rect whole{0, 0, double(picture->image.width()), double(picture->image.height())};
        const OverlayWindow source{&w, picture->drawn, whole, whole};
        const OverlayLayout layout = lay_out_overlay(session, {&source, 1}, false);
        expect_the_rule(layout, [&](size_t) { return whole; });
        numbered += layout.key.size();
        // The picture grows by its key, below it.
        auto drawn = draw_window(session, w, true);
        ASSERT_TRUE(drawn);
        EXPECT_GE(drawn->width(), picture->image.width());
        EXPECT_EQ(drawn->height() > picture->image.height(), !layout.key.empty());
    }
    // The strip holds no row for its four gauges' labels beside them.
    EXPECT_GE(numbered, 4u);
}

TEST_F(CrowdedOverlay, TheStartScreensLabelsKeepTheRuleAtTheScreensScale) {
    const PanelSession& session = *run_->session;
    const ScreenLayout screen = screen_layout(session);
    const OverlayLayout layout = screen_overlay(session, screen, {});
    std::vector<Rect> regions;
    for (const ScreenWindow& s : screen.windows)
        if (s.window->open_at_start)
            for (size_t i = 0; i < s.window->gauges.size(); ++i)
                regions.push_back({s.on_screen.x, s.on_screen.y,
                                   std::min(s.on_screen.width, 1280.0 - s.on_screen.x),
                                   std::min(s.on_screen.height, 800.0 - s.on_screen.y)});
    ASSERT_EQ(regions.size(), layout.gauge_boxes.size());
    expect_the_rule(layout, [&](size_t gauge) { return regions[gauge]; });
    // Window02 is drawn at 0.5 of its size: its labels are not.
    for (const OverlayKeyEntry& e : layout.key)
        EXPECT_NE(e.text.find("Window0"), std::string::npos) << "the key names the window";
    auto pictures = draw_panel_pictures(session, screen, true);
    ASSERT_TRUE(pictures) << pictures.error().text();
    EXPECT_EQ(pictures->start->width(), 1280);
    EXPECT_GT(pictures->start->height(), 800) << "the key below the screen";
}

}  // namespace
}  // namespace host::panel
