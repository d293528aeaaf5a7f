// The pictures of the Windows build (GDI+) against those of the Linux build
// (Cairo), each program run on the same panel and modules: the same files
// at the same sizes, the same report (each gauge in the same box, each
// needle at the same direction), and pixels that agree within a stated
// tolerance. The two draw with different libraries, so the bitmaps' edges,
// where a needle is turned and a dial scaled, and the text of labels are
// smoothed differently; the tolerances below are what was measured, with
// some room. (The report's equality already holds every needle to the same
// direction; the pixels show each drawn along it.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "mixed_panel.h"
#include "picture_probe.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tool_tests::dist_file;
using tool_tests::Picture;
using tool_tests::source_file;

// Measured between the two builds: no channel of any pixel of a picture
// without text differs by more than 3 (of 255), needles turned and dials
// scaled included, but in the start screen's sky gradient, by 7; in the
// pictures with text (the overlay's labels, a sheet's gauge names) the
// glyphs' edges differ by up to 248, yet the means of 16 x 16 blocks by 17
// at most (a label cut by the window's edge, its glyphs a pixel lower). A
// needle turned 1.2 degrees off its ray moves pixels by up to 230, beyond
// the first tolerance (the panel's every needle is in its pictures without
// text too), though a block's mean by only 10; a face or a gauge missing or
// out of its box moves the means of the blocks it covers by far more than
// 24.
constexpr int kChannelTolerance = 12;  // each pixel, pictures without text
constexpr int kBlock = 16;
constexpr double kBlockTolerance = 24;  // each block's mean, every picture

struct Comparison {
    int worst = 0;  // the largest channel difference of a pixel
    int worst_x = 0, worst_y = 0;
    long over = 0;           // pixels with a channel beyond kChannelTolerance
    double worst_block = 0;  // the largest channel difference of a block's mean
    int block_x = 0, block_y = 0;
};

Comparison compare(const Picture& linux_picture, const Picture& windows_picture) {
    Comparison c;
    const int width = linux_picture.width(), height = linux_picture.height();
    for (int by = 0; by < height; by += kBlock)
        for (int bx = 0; bx < width; bx += kBlock) {
            long sums[4] = {0, 0, 0, 0};
            int pixels = 0;
            for (int y = by; y < std::min(by + kBlock, height); ++y)
                for (int x = bx; x < std::min(bx + kBlock, width); ++x, ++pixels) {
                    const tool_tests::Pixel a = linux_picture.at(x, y),
                                            b = windows_picture.at(x, y);
                    const int channels[4] = {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
                    int d = 0;
                    for (int k = 0; k < 4; ++k) {
                        sums[k] += channels[k];
                        d = std::max(d, std::abs(channels[k]));
                    }
                    c.over += d > kChannelTolerance;
                    if (d > c.worst) std::tie(c.worst, c.worst_x, c.worst_y) = std::tuple(d, x, y);
                }
            for (long sum : sums) {
                const double mean = std::abs(double(sum)) / pixels;
                if (mean > c.worst_block)
                    std::tie(c.worst_block, c.block_x, c.block_y) = std::tuple(mean, bx, by);
            }
        }
    return c;
}

// A folder of this test's own, removed with it.
struct Folder {
    explicit Folder(const std::string& name)
        : path(fs::path(::testing::TempDir()) /
               ("platform_pictures_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path / "linux");
        fs::create_directories(path / "windows");
    }
    ~Folder() { fs::remove_all(path); }
    std::string linux_side() const { return (path / "linux").string(); }
    std::string windows_side() const { return (path / "windows").string(); }
    fs::path path;
};

struct PictureCase {
    const char* name;
    // The command line; OUT stands for each build's own output folder.
    std::vector<std::string> arguments;
    bool text;  // whether its pictures hold text
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kExample = source_file("examples/jet_panel");
const std::string kDist = tool_tests::dist_folder();

const PictureCase kCases[] = {
    {"Panel",
     {"panel", kExample, "--gauges", kDist, "--value", "airspeed=69.5", "--value",
      "oil_temperature=7000", "--value", "oil_pressure=12000", "--json", "-o", "OUT"},
     false},
    {"PanelOverlay",
     {"panel", kExample, "--gauges", kDist, "--overlay", "--json", "-o", "OUT"},
     true},
    {"Airspeed",
     {"render", dist_file("Tavelin_Airspeed_MPH.gau"), "Tavelin_Airspeed_MPH.gau", "--reading",
      "airspeed=100", "-o", "OUT/"},
     false},
    {"AirspeedScaled",
     {"render", dist_file("Tavelin_Airspeed_MPH.gau"), "Tavelin_Airspeed_MPH.gau", "--reading",
      "airspeed=37", "--size", "91x91", "-o", "OUT/"},
     false},
    {"Oil",
     {"render", dist_file("Tavelin_Oil.gau"), "Tavelin_Oil.gau", "--reading", "oil_temperature=140",
      "--reading", "oil_pressure=55", "-o", "OUT/"},
     false},
    {"ButtonWithAChosenFace",
     {"render", dist_file("Sarvek_Instr.gau"), "GPS_Toggle", "--params", "b150", "--scale", "4",
      "-o", "OUT/"},
     false},
    {"SmallFaceScaled",
     {"render", dist_file("Sarvek_Instr.gau"), "Map_Toggle", "--scale", "3", "-o", "OUT/"},
     false},
    {"ButtonFaces",
     {"render", dist_file("Sarvek_Instr.gau"), "--sheet", "--scale", "2", "-o", "OUT/"},
     true},
};

class BothBuilds : public ::testing::TestWithParam<PictureCase> {
  protected:
    void SetUp() override {
        if (!tool_tests::under_wine())
            GTEST_SKIP() << "PANELHOST_WINDOWS_EXE names no Windows build";
    }
};

std::vector<std::string> with_output(const std::vector<std::string>& arguments,
                                     const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& a : arguments)
        out.push_back(a == "OUT" ? folder : a == "OUT/" ? folder + "/" : a);
    return out;
}

// What a run printed with its own output folder's name taken out.
std::string without(std::string text, const std::string& folder) {
    for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "OUT");
    return text;
}

// What a run printed, its output folder's name taken out; of a panel's
// report, without the places each module was looked for, which end with
// the folder of the program itself, another for each build.
std::string comparable(const std::string& printed, const std::string& folder) {
    const std::string text = without(printed, folder);
    json report = json::parse(text, nullptr, false);
    if (report.is_discarded()) return text;
    for (json& module : report["modules"]) module.erase("tried");
    return report.dump(2);
}

TEST_P(BothBuilds, DrawTheSamePictures) {
    const PictureCase& c = GetParam();
    Folder folder(c.name);
    auto linux_run = tool_tests::run_linux_panelhost(with_output(c.arguments, folder.linux_side()));
    auto windows_run = tool_tests::run_panelhost(with_output(c.arguments, folder.windows_side()));
    ASSERT_LE(linux_run.status, 1) << linux_run.err;
    EXPECT_EQ(windows_run.status, linux_run.status) << windows_run.err;
    EXPECT_EQ(windows_run.err, linux_run.err);
    // The report: every window and gauge in the same box, every needle at
    // the same value, reading and direction, the same findings.
    EXPECT_EQ(tool_tests::first_difference(comparable(linux_run.out, folder.linux_side()),
                                           comparable(windows_run.out, folder.windows_side()),
                                           "Linux", "Windows"),
              "");

    std::set<std::string> linux_files, windows_files;
    for (const auto& e : fs::directory_iterator(folder.linux_side()))
        linux_files.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(folder.windows_side()))
        windows_files.insert(e.path().filename().string());
    ASSERT_FALSE(linux_files.empty());
    EXPECT_EQ(windows_files, linux_files);

    for (const std::string& name : linux_files) {
        if (!windows_files.count(name)) continue;
        SCOPED_TRACE(name);
        Picture linux_picture = Picture::read(folder.linux_side() + "/" + name);
        Picture windows_picture = Picture::read(folder.windows_side() + "/" + name);
        ASSERT_EQ(windows_picture.width(), linux_picture.width());
        ASSERT_EQ(windows_picture.height(), linux_picture.height());
        const Comparison d = compare(linux_picture, windows_picture);
        std::cout << c.name << " " << name << ": largest channel difference " << d.worst << " at ("
                  << d.worst_x << ", " << d.worst_y << "), " << d.over << " pixels beyond "
                  << kChannelTolerance << "; of a block's mean " << d.worst_block << " at ("
                  << d.block_x << ", " << d.block_y << ")\n";
        EXPECT_LE(d.worst_block, kBlockTolerance)
            << "the block at (" << d.block_x << ", " << d.block_y << ")";
        if (!c.text) {
            EXPECT_EQ(d.over, 0) << "the largest at (" << d.worst_x << ", " << d.worst_y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BothBuilds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a build printed with the folder of the program itself, where it
// looks for modules last, named OUT; and a folder tried, which the text
// report writes "Name/" (on Windows "Name\\"), in the Linux form.
std::string comparable_report(std::string text, const std::string& program) {
    text = without(std::move(text), program.substr(0, program.rfind('/')));
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line)) {
        if (line.starts_with("    tried ")) std::replace(line.begin(), line.end(), '\\', '/');
        out += line + "\n";
    }
    return out;
}

// The whole report of a panel of every kind of module, as text and as
// JSON: the Windows build's is the Linux build's but for the form of its
// paths (which run_panelhost reads back in the Linux form) and the
// program's own folder.
TEST(BothBuildsReport, TheSameButForThePathForm) {
    if (!tool_tests::under_wine()) GTEST_SKIP() << "PANELHOST_WINDOWS_EXE names no Windows build";
    tool_tests::MixedPanel panel("both_builds");
    for (const char* form : {"", "--json"}) {
        SCOPED_TRACE(*form ? "JSON" : "text");
        std::vector<std::string> arguments = {"panel", panel.panel()};
        if (*form) arguments.push_back(form);
        auto linux_run = tool_tests::run_linux_panelhost(arguments);
        auto windows_run = tool_tests::run_panelhost(arguments);
        ASSERT_EQ(linux_run.status, 1) << linux_run.err;
        EXPECT_EQ(windows_run.status, 1) << windows_run.err;
        EXPECT_EQ(tool_tests::first_difference(
                      comparable_report(linux_run.out, PANELHOST_BINARY),
                      comparable_report(windows_run.out, tool_tests::dist_file("panelhost.exe")),
                      "Linux", "Windows"),
                  "");
    }
}

}  // namespace
