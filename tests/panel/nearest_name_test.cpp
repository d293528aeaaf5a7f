// The "did you mean" search: typos people make are found, names too far
// away are not offered, and a huge word costs nothing.
#include "core/nearest_name.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace host {
namespace {

struct DistanceCase {
    const char* name;
    const char* a;
    const char* b;
    std::size_t distance;
};

// Test names say which case failed; the bytes of the case would not.
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class EditDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(EditDistanceTest, CountsOneForEachTypo) {
    EXPECT_EQ(edit_distance(GetParam().a, GetParam().b), GetParam().distance);
    EXPECT_EQ(edit_distance(GetParam().b, GetParam().a), GetParam().distance);
}

INSTANTIATE_TEST_SUITE_P(
    Typos, EditDistanceTest,
    ::testing::Values(DistanceCase{"Same", "file", "file", 0},
                      DistanceCase{"CaseOnly", "GPS_PANEL", "gps_panel", 0},
                      DistanceCase{"Dropped", "RADIO_STAK_PANEL", "RADIO_STACK_PANEL", 1},
                      DistanceCase{"Swapped", "idnet", "ident", 1},
                      DistanceCase{"Replaced", "fole", "file", 1},
                      DistanceCase{"MissingUnderscore", "windowsize_ratio", "window_size_ratio", 1},
                      DistanceCase{"Empty", "", "size_mm", 7},
                      DistanceCase{"Unrelated", "zorder", "visible", 7}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr std::array<std::string_view, 4> kKeys{"file", "file_1024", "ident", "window_size_ratio"};

TEST(NearestName, OffersTheClosestLikelyTypo) {
    EXPECT_EQ(nearest_name("FILE", kKeys), "file");
    EXPECT_EQ(nearest_name("fiel", kKeys), "file");
    EXPECT_EQ(nearest_name("file_1042", kKeys), "file_1024");
    EXPECT_EQ(nearest_name("windowsize_rato", kKeys), "window_size_ratio");
}

TEST(NearestName, OffersNothingTooFarAway) {
    // Short names allow one edit: "fl" is two away from "file".
    EXPECT_EQ(nearest_name("fl", kKeys), std::nullopt);
    EXPECT_EQ(nearest_name("background", kKeys), std::nullopt);
    EXPECT_EQ(nearest_name("", kKeys), std::nullopt);
}

TEST(NearestName, TiesGoToTheEarlierCandidate) {
    constexpr std::array<std::string_view, 2> kWindows{"Window07", "Window17"};
    EXPECT_EQ(nearest_name("Window7", kWindows), "Window07");
}

TEST(NearestName, SkipsAWordFarLongerThanEveryCandidate) {
    std::string huge(4'000'000, 'f');
    EXPECT_EQ(nearest_name(huge, kKeys), std::nullopt);
}

}  // namespace
}  // namespace host
