// panelhost render on the built modules: needles drawn along the direction
// their calibration tables give for the reading the module's own code
// returns, pure black left undrawn, the face a parameter string chooses,
// and the errors a designer meets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "module_copies.h"
#include "picture_probe.h"
#include "records/calibration.h"
#include "render/gauge_module.h"
#include "render/gauge_pose.h"
#include "render/reading_search.h"
#include "run_tool.h"
#include "runtime/needle_driver.h"

namespace {

using host::render::GaugeModule;
using tool_tests::BuiltNeedle;
using tool_tests::dist_file;
using tool_tests::ModuleOnDisk;
using tool_tests::Picture;
using tool_tests::run_panelhost;
using tool_tests::ScratchFolder;

std::string temp_png(const std::string& name) {
    return ::testing::TempDir() + "render_test_" + name + "_" + std::to_string(getpid()) + ".png";
}

Picture render(const std::string& file, const std::string& gauge, uint32_t token, double value,
               std::vector<std::string> extra, const std::string& name) {
    const std::string out = temp_png(name);
    std::vector<std::string> args = {"render",
                                     dist_file(file),
                                     gauge,
                                     "--value",
                                     std::to_string(token) + "=" + std::to_string(value),
                                     "-o",
                                     out};
    args.insert(args.end(), extra.begin(), extra.end());
    auto run = run_panelhost(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return Picture::read(out);
}

struct NeedleCase {
    const char* name;
    const char* module;
    size_t needle;                  // in element-tree order
    double value;                   // the simulator value drawn
    double elsewhere;               // a value that puts the needle well away from it
    std::vector<std::string> size;  // --size or --scale, or nothing
    double scale;                   // the picture's pixels per bitmap pixel
};

void PrintTo(const NeedleCase& c, std::ostream* out) {
    *out << c.name;
}

class NeedleOnItsMark : public ::testing::TestWithParam<NeedleCase> {};

// Along the ray that the calibration table gives for the module's reading,
// the picture differs from one with the needle elsewhere: the needle lies
// there, whatever the scale.
TEST_P(NeedleOnItsMark, NeedlePixelsLieAlongTheCalibratedDirection) {
    const NeedleCase& c = GetParam();
    BuiltNeedle built = BuiltNeedle::load(c.module, c.needle);
    ASSERT_TRUE(built.needle);
    const uint32_t token = built.needle->source.token;
    const std::string gauge = built.header->gauge_name;
    Picture here = render(c.module, gauge, token, c.value, c.size, std::string(c.name) + "_here");
    Picture there =
        render(c.module, gauge, token, c.elsewhere, c.size, std::string(c.name) + "_there");
    ASSERT_EQ(here.width(), int(std::lround(302 * c.scale)));
    ASSERT_EQ(here.height(), int(std::lround(302 * c.scale)));

    const double degrees = built.direction(c.value);
    ASSERT_GT(std::abs(std::remainder(degrees - built.direction(c.elsewhere), 360.0)), 30.0);
    // The share of points from 35 to 90 % of the needle's length, along
    // `ray`, where the two pictures differ.
    auto differing = [&](double ray) {
        int samples = 0, differ = 0;
        for (double d = 0.35 * built.tip; d <= 0.9 * built.tip; d += 2, ++samples) {
            auto [x, y] = built.point(ray, d, 0, c.scale);
            if (here.at(x, y).difference(there.at(x, y)) > 60) ++differ;
        }
        return double(differ) / samples;
    };
    // Where the needle crosses white marks or figures it matches them, so
    // not every point differs; a few degrees aside, hardly any does.
    EXPECT_GE(differing(degrees), 0.75) << "direction " << degrees << " degrees";
    EXPECT_LE(differing(degrees - 12), 0.25) << "12 degrees anticlockwise of " << degrees;
    EXPECT_LE(differing(degrees + 12), 0.25) << "12 degrees clockwise of " << degrees;
}

INSTANTIATE_TEST_SUITE_P(
    BuiltGauges, NeedleOnItsMark,
    ::testing::Values(
        NeedleCase{"AirspeedAtZero", "Tavelin_Airspeed_MPH.gau", 0, 0, 70, {}, 1},
        NeedleCase{"AirspeedNear40", "Tavelin_Airspeed_MPH.gau", 0, 34.75, 100, {}, 1},
        NeedleCase{"AirspeedNear80", "Tavelin_Airspeed_MPH.gau", 0, 69.5, 10, {}, 1},
        NeedleCase{"AirspeedNear120", "Tavelin_Airspeed_MPH.gau", 0, 104.26, 40, {}, 1},
        NeedleCase{"AirspeedBetweenMarks", "Tavelin_Airspeed_MPH.gau", 0, 113.3, 40, {}, 1},
        NeedleCase{"AirspeedAboveTheStop", "Tavelin_Airspeed_MPH.gau", 0, 400, 80, {}, 1},
        NeedleCase{
            "AirspeedTwiceAsLarge", "Tavelin_Airspeed_MPH.gau", 0, 52.13, 120, {"--scale", "2"}, 2},
        NeedleCase{"AirspeedAtHalfSize",
                   "Tavelin_Airspeed_MPH.gau",
                   0,
                   86.9,
                   20,
                   {"--size", "151x151"},
                   0.5},
        NeedleCase{"OilTemperatureLow", "Tavelin_Oil.gau", 0, 0, 20000, {}, 1},
        NeedleCase{"OilTemperatureMiddle", "Tavelin_Oil.gau", 0, 6501.5873, 20000, {}, 1},
        NeedleCase{"OilTemperatureHigh", "Tavelin_Oil.gau", 0, 20000, 0, {}, 1},
        NeedleCase{"OilPressureLow", "Tavelin_Oil.gau", 1, 0, 30000, {}, 1},
        NeedleCase{"OilPressureMiddle", "Tavelin_Oil.gau", 1, 16384, 0, {"--scale", "1.5"}, 1.5},
        NeedleCase{"OilPressureHigh", "Tavelin_Oil.gau", 1, 30000, 0, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The oil needle's bitmap is a thin red shaft on pure black: three pixels
// off its axis only the black surround lies, and it must not show. Nor may
// the black outside the dial's bezel.
TEST(RenderTransparency, PureBlackOfEveryBitmapIsLeftUndrawn) {
    BuiltNeedle built = BuiltNeedle::load("Tavelin_Oil.gau", 0);
    ASSERT_TRUE(built.needle);
    const uint32_t token = built.needle->source.token;
    Picture here = render("Tavelin_Oil.gau", "Tavelin_Oil.gau", token, 0, {}, "black_here");
    Picture there = render("Tavelin_Oil.gau", "Tavelin_Oil.gau", token, 20000, {}, "black_there");
    const double degrees = built.direction(0);
    for (double d = 15; d <= 60; d += 3) {
        for (double across : {-3.0, 3.0}) {
            auto [x, y] = built.point(degrees, d, across, 1);
            EXPECT_LE(here.at(x, y).difference(there.at(x, y)), 40) << d << " " << across;
        }
        auto [x, y] = built.point(degrees, d, 0, 1);
        EXPECT_GT(here.at(x, y).difference(there.at(x, y)), 60) << "the shaft itself, at " << d;
    }
    for (auto [x, y] : {std::pair{0, 0}, {301, 0}, {0, 301}, {301, 301}})
        EXPECT_EQ(here.at(x, y).a, 0) << x << "," << y;
    EXPECT_EQ(here.at(151, 151).a, 255);
}

// A parameter string's b command gives a button another face: GPS_Toggle
// set to b150 looks exactly like Fuel_Zoom, whose own face is 150.
TEST(RenderFaces, TheParameterStringChoosesTheFace) {
    auto draw = [](const std::string& gauge, std::vector<std::string> params,
                   const std::string& name) {
        std::vector<std::string> args = {
            "render", dist_file("Sarvek_Instr.gau"), gauge, "--scale", "3", "-o", temp_png(name)};
        args.insert(args.end(), params.begin(), params.end());
        auto run = run_panelhost(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return std::pair{run.out, Picture::read(temp_png(name))};
    };
    auto [set_out, set] = draw("GPS_Toggle", {"--params", "b150 tGPS_PANEL"}, "gps_b150");
    auto [fuel_out, fuel] = draw("Fuel_Zoom", {}, "fuel");
    auto [gps_out, gps] = draw("GPS_Toggle", {}, "gps");
    EXPECT_NE(set_out.find("bitmap 150"), std::string::npos) << set_out;
    EXPECT_NE(gps_out.find("bitmap 160"), std::string::npos) << gps_out;
    ASSERT_EQ(set.width(), 57);
    int differ_from_fuel = 0, differ_from_gps = 0;
    for (int y = 0; y < 57; ++y)
        for (int x = 0; x < 57; ++x) {
            differ_from_fuel += set.at(x, y).difference(fuel.at(x, y)) != 0;
            differ_from_gps += set.at(x, y).difference(gps.at(x, y)) != 0;
        }
    EXPECT_EQ(differ_from_fuel, 0);
    EXPECT_GT(differ_from_gps, 100);
}

// In one process (a preview server), a face chosen by one pose does not
// stay behind for the next pose of the same gauge.
TEST(RenderLibrary, EachPoseStartsFromTheBuiltFace) {
    auto module = GaugeModule::load(dist_file("Sarvek_Instr.gau"));
    ASSERT_TRUE(module) << module.error().text();
    auto gps = (*module)->gauge("GPS_Toggle");
    ASSERT_TRUE(gps);
    auto chosen = host::render::pose_gauge(**module, **gps, {"b150", {}});
    ASSERT_TRUE(chosen) << chosen.error().text();
    EXPECT_EQ(chosen->face, 150u);
    auto plain = host::render::pose_gauge(**module, **gps, {});
    ASSERT_TRUE(plain) << plain.error().text();
    EXPECT_EQ(plain->face, 160u);
}

// The value for a reading comes from running the needle's code, so the
// needle then reads what was asked.
TEST(RenderReadings, AReadingFindsTheValueThatShowsIt) {
    auto run =
        run_panelhost({"render", dist_file("Tavelin_Airspeed_MPH.gau"), "Tavelin_Airspeed_MPH.gau",
                       "--reading", "AIRSPEED=100", "-o", temp_png("reading")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("value 86.881 reads 100,"), std::string::npos) << run.out;
}

TEST(RenderSheet, DrawsEveryGaugeOfTheModuleInTheRowsAskedFor) {
    auto sheet = [](const std::string& columns) {
        const std::string out = temp_png("sheet" + columns);
        auto run = run_panelhost({"render", dist_file("Sarvek_Instr.gau"), "--sheet", "--scale",
                                  "2", "--columns", columns, "-o", out});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("24 gauges"), std::string::npos) << run.out;
        return Picture::read(out);
    };
    Picture four = sheet("4"), eight = sheet("8");
    EXPECT_LT(four.width(), eight.width());
    EXPECT_EQ((four.height() - 10) * 3, (eight.height() - 10) * 6);  // six rows against three
}

// -o naming a folder (one that exists, or any path ending in a separator)
// puts the picture there as GAUGE.png, or MODULE.png for a sheet. A gauge
// name is only made a file name: a module whose gauge is called
// "../Tog le" cannot have the picture written outside the folder.
struct IntoAFolder {
    const char* name;
    std::vector<std::string> args;  // after "render"; DIR stands for the folder
    const char* written;            // the file expected in the folder
};

void PrintTo(const IntoAFolder& c, std::ostream* out) {
    *out << c.name;
}

class RenderIntoAFolder : public ::testing::TestWithParam<IntoAFolder> {};

TEST_P(RenderIntoAFolder, WritesThePictureInsideItUnderTheGaugesName) {
    ScratchFolder scratch;
    const std::string folder = scratch.file("out");
    std::filesystem::create_directory(folder);
    ModuleOnDisk renamed = ModuleOnDisk::load("Sarvek_Instr.gau");
    const size_t name_at = renamed.offset(renamed.gauge("GPS_Toggle").gauge_name_address);
    std::memcpy(renamed.bytes.data() + name_at, "../Tog le", 10);
    scratch.write("Renamed.gau", renamed.bytes);

    std::vector<std::string> args = {"render"};
    for (const std::string& a : GetParam().args)
        args.push_back(a == "DIR"       ? folder
                       : a == "DIR/"    ? folder + "/"
                       : a == "BTNS"    ? dist_file("Sarvek_Instr.gau")
                       : a == "OIL"     ? dist_file("Tavelin_Oil.gau")
                       : a == "RENAMED" ? scratch.file("Renamed.gau")
                                        : a);
    auto run = run_panelhost(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = folder + "/" + GetParam().written;
    EXPECT_NE(run.out.find("-> " + written + "\n"), std::string::npos) << run.out;
    Picture picture = Picture::read(written);
    EXPECT_GT(picture.width(), 0);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.file(""))) {
        files += entry.path().filename() != "out" && entry.path().filename() != "Renamed.gau";
    }
    EXPECT_EQ(files, 0u) << "a file was written beside the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderIntoAFolder,
    ::testing::Values(
        IntoAFolder{"ExistingFolder", {"BTNS", "GPS_Toggle", "-o", "DIR"}, "GPS_Toggle.png"},
        IntoAFolder{"TrailingSeparator", {"BTNS", "Map_Toggle", "-o", "DIR/"}, "Map_Toggle.png"},
        IntoAFolder{"Dial", {"OIL", "Tavelin_Oil.gau", "-o", "DIR"}, "Tavelin_Oil.gau.png"},
        IntoAFolder{"Sheet", {"BTNS", "--sheet", "-o", "DIR/"}, "Sarvek_Instr.png"},
        IntoAFolder{"NameWithSeparators", {"RENAMED", "../Tog le", "-o", "DIR"}, "_.._Tog_le.png"},
        IntoAFolder{"SheetOfAnotherModule",
                    {"RENAMED", "--sheet", "--columns", "4", "-o", "DIR"},
                    "Renamed.png"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInput {
    const char* name;
    std::vector<std::string> args;  // after "render"; OUT stands for a PNG path
    std::string message;            // part of what panelhost must say
};

void PrintTo(const BadInput& c, std::ostream* out) {
    *out << c.name;
}

class RenderBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RenderBadInput, NamesTheProblemAndExitsTwo) {
    std::vector<std::string> args = {"render"};
    for (const std::string& a : GetParam().args)
        args.push_back(a == "OUT"    ? temp_png(GetParam().name)
                       : a == "OIL"  ? dist_file("Tavelin_Oil.gau")
                       : a == "BTNS" ? dist_file("Sarvek_Instr.gau")
                                     : a);
    auto run = run_panelhost(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderBadInput,
    ::testing::Values(
        BadInput{"MissingModule",
                 {"/nonexistent/x.gau", "G", "-o", "OUT"},
                 "/nonexistent/x.gau: cannot open"},
        BadInput{"NotAModule",
                 {GAUGE_SOURCE_DIR "/README.md", "G", "-o", "OUT"},
                 "README.md: not a gauge module: not a Windows program file; not a PE image"},
        BadInput{"MisspeltGauge",
                 {"BTNS", "GPS_Togle", "-o", "OUT"},
                 "no gauge named \"GPS_Togle\"; did you mean \"GPS_Toggle\"?"},
        BadInput{"NoGauge", {"BTNS", "-o", "OUT"}, "name the gauge"},
        BadInput{"MisspeltValueName",
                 {"OIL", "Tavelin_Oil.gau", "--value", "oil_temprature=3", "-o", "OUT"},
                 "did you mean oil_temperature?"},
        BadInput{"ValueNotANumber",
                 {"OIL", "Tavelin_Oil.gau", "--value", "oil_pressure=high", "-o", "OUT"},
                 "\"high\" is not a number"},
        BadInput{"ValueWithoutEquals",
                 {"OIL", "Tavelin_Oil.gau", "--value", "oil_pressure", "-o", "OUT"},
                 "is not NAME=NUMBER"},
        BadInput{"SizeWithoutHeight",
                 {"OIL", "Tavelin_Oil.gau", "--size", "300", "-o", "OUT"},
                 "--size \"300\" is not WIDTHxHEIGHT"},
        BadInput{"ReadingOffTheScale",
                 {"OIL", "Tavelin_Oil.gau", "--reading", "oil_temperature=300", "-o", "OUT"},
                 "never reads 300; it reads from 40 to 200"},
        BadInput{"ReadingOfAnotherGauge",
                 {"OIL", "Tavelin_Oil.gau", "--reading", "airspeed=60", "-o", "OUT"},
                 "has no needle reading 61 airspeed"},
        BadInput{"OutputInAMissingFolder",
                 {"OIL", "Tavelin_Oil.gau", "-o", "/nonexistent/dir/x.png"},
                 "panelhost render: /nonexistent/dir: no such folder to write into"},
        BadInput{"MissingOutputFolder",
                 {"OIL", "Tavelin_Oil.gau", "-o", "/nonexistent/dir/"},
                 "panelhost render: /nonexistent/dir/: no such folder to write into"},
        BadInput{"OutputInAFile",
                 {"OIL", "Tavelin_Oil.gau", "-o", GAUGE_SOURCE_DIR "/README.md/x.png"},
                 "README.md: is not a folder to write into"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
