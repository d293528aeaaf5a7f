// Sarvek_Instr.gau as the simulator sees it: the substitute host loads the
// built module from dist/, reads its catalogue at raw byte offsets, drives
// its buttons through the compiled code and reads its bitmap and version
// resources. Every test loads its own copy of the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "built_module.h"
#include "formats/dib_bitmap.h"
#include "formats/version_info.h"
#include "records/module_resources.h"
#include "runtime/module_call.h"
#include "runtime/recording_host.h"
#include "runtime/serviced_driver.h"
#include "toggle_expectations.h"
#include "toggle_expected_catalogue.h"
#include "toggle_record_words.h"

namespace toggle_expected {
// A failing case names its gauge rather than dumping the row's bytes.
void PrintTo(const Gauge& gauge, std::ostream* out) {
    *out << gauge.name;
}
}  // namespace toggle_expected

namespace {

using namespace toggle_expected;
using namespace toggle_artifacts;
using namespace toggle_expectations;
using host::StackSkew;

// 24 bytes of fixed fields, then the gauge list area of 32 words.
constexpr uint32_t kLinkageSize = 152;
constexpr uint32_t kHeaderSize = 304;
constexpr uint32_t kImageElementSize = 96;
constexpr uint32_t kMouseRectSize = 44;
// The outer rectangle, its clickable child, the entry that closes the outer one, and the end
// entry.
constexpr uint32_t kMouseRectCount = 4;
// Byte offset in the gauge header of the word in which the module notes that an instance has had
// its start-up close; the next word holds the address of the parameter string.
constexpr uint32_t kUserData = 88;
constexpr uint32_t kParameters = 92;
constexpr uint32_t kNone = 0xFFFFFFFF;  // cursor -1
constexpr uint32_t kChildClickFlags = 0x20000000;

// The module freshly loaded, with a recording host's service table in its
// ImportTable.
class BuiltToggles : public testing::Test {
  protected:
    // The order is fixed: the recording host is given the address of the loaded image, so module
    // has to be in place first and must not be reassigned afterwards. Installing comes last, so
    // compiled code can reach the services in every test body.
    void SetUp() override {
        module = artifacts::load_built("Sarvek_Instr");
        ASSERT_TRUE(module);
        ASSERT_FALSE(module->records.gauges.empty());
        host.emplace(&module->image);
        auto installed = host->install(module->image);
        ASSERT_TRUE(installed) << installed.error().text();
    }

    // googletest runs this even after SetUp has failed, when host may still be empty. Comparing
    // with an empty vector prints whatever problems the host noted, and it applies to all tests
    // built on this fixture.
    void TearDown() override {
        if (host) {
            EXPECT_EQ(host->problems(), std::vector<std::string>{});
        }
    }

    // Falls back to the first gauge after recording the failure, since a reference must be
    // returned. SetUp has already made sure that the list is not empty.
    const host::GaugeHeaderRecord& header(const std::string& name) const {
        for (const auto& h : module->records.gauges)
            if (h.gauge_name == name) return h;
        ADD_FAILURE() << "no gauge named " << name;
        return module->records.gauges.front();
    }

    // Makes an instance with its own copy of the named header. A failure is recorded here and
    // comes back as nullopt, so callers need one ASSERT before using the result.
    std::optional<host::GaugeInstance> instance(const std::string& name,
                                                std::optional<std::string> parameters,
                                                StackSkew skew = host::kDefaultSkew) const {
        auto created = host::GaugeInstance::create(header(name), std::move(parameters), skew);
        if (!created) {
            ADD_FAILURE() << created.error().text();
            return std::nullopt;
        }
        return std::move(created).value();
    }

    std::optional<artifacts::BuiltModule> module;
    std::optional<host::RecordingHost> host;  // declared after the module it reads
};

// Adds a parameter to BuiltToggles while keeping its set-up and its check for host problems.
template <class Param>
class BuiltTogglesWith : public BuiltToggles, public testing::WithParamInterface<Param> {};

// A null pointer means that the gauge is given no parameters at all, which stays distinct from an
// empty string.
std::optional<std::string> parameter_string(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

// These end up in test names, where googletest accepts only letters, digits and underscores; hence
// words and not a sign or a number alone.
const char* skew_name(StackSkew skew) {
    switch (skew) {
        case StackSkew::aligned:
            return "Aligned";
        case StackSkew::by4:
            return "SkewedBy4";
        case StackSkew::by8:
            return "SkewedBy8";
        case StackSkew::by12:
            return "SkewedBy12";
    }
    return "Unknown";
}

const auto kAllSkews =
    testing::Values(StackSkew::aligned, StackSkew::by4, StackSkew::by8, StackSkew::by12);

template <class Case>
std::string case_and_skew_name(const testing::TestParamInfo<std::tuple<Case, StackSkew>>& info) {
    // Joins both halves because the same case runs on four stacks and test names must be unique
    // within a suite, as in "Name_SkewedBy4".
    return std::string(std::get<0>(info.param).name) + "_" + skew_name(std::get<1>(info.param));
}

// ---- the catalogue at raw offsets

TEST_F(BuiltToggles, LinkageListsTheTwentyFourHeadersInCatalogueOrder) {
    const host::LinkageRecord& linkage = module->records.linkage;
    // Fatal because the loop below reads one listed address for each catalogue row.
    ASSERT_EQ(linkage.gauges.size(), kCatalogue.size());
    // The map names the nonzero words; an offset left out is expected to hold zero. The two
    // function addresses depend on where the module was loaded, so they are taken from the record
    // itself.
    Words words{{0, 0x13}, {4, linkage.module_init}, {8, linkage.module_deinit}, {20, 0x900}};
    for (uint32_t i = 0; i < kCatalogue.size(); ++i) words[24 + 4 * i] = linkage.gauges[i];
    // The null that ends the list at byte 120, then seven more zero words.
    EXPECT_EQ(word_differences("Linkage", linkage.address, kLinkageSize, words),
              std::vector<std::string>{});

    ASSERT_EQ(module->records.gauges.size(), kCatalogue.size());
    for (size_t i = 0; i < kCatalogue.size(); ++i)
        EXPECT_EQ(module->records.gauges[i].gauge_name, kCatalogue[i].name) << "entry " << i;
}

class CatalogueEntryTest : public BuiltTogglesWith<Gauge> {};

TEST_P(CatalogueEntryTest, RecordsHoldExactlyTheCatalogueValues) {
    const Gauge& expected = GetParam();
    const host::GaugeHeaderRecord& h = header(expected.name);
    // A gauge with a fixed event leaves the click to the host and has neither a service callback
    // nor a click function. The other kinds must have both.
    const bool runs_code = expected.kind != Kind::fixed_event;

    EXPECT_EQ(h.service_callback != 0, runs_code);
    // The user data and parameter words at 88 and 92 are not in the map, so the header as built
    // must hold zero there. The host's copies are where they get values.
    EXPECT_EQ(word_differences("GaugeHeader", h.address, kHeaderSize,
                               {{0, 800},
                                {4, h.gauge_name_address},
                                {8, h.element_list},
                                {44, 19},
                                {80, h.mouse_rects_address},
                                {84, h.service_callback}}),
              std::vector<std::string>{});

    ASSERT_EQ(h.elements.size(), 1u);
    const host::ElementRecord& image = h.elements.front();
    // Eight bytes are one element address and the null that ends the list.
    EXPECT_EQ(word_differences("element list", h.element_list, 8, {{0, image.address}}),
              std::vector<std::string>{});
    EXPECT_EQ(image.bytes.size(), kImageElementSize);
    // Offset 32 points back to the header that owns the element, so a record attached to the wrong
    // gauge is caught here.
    EXPECT_EQ(word_differences(
                  "StaticImageElement", image.address, kImageElementSize,
                  {{0, 0 /* static image */}, {4, expected.bitmap}, {32, h.address}, {48, 3}}),
              std::vector<std::string>{});

    ASSERT_EQ(h.mouse_rects.size(), kMouseRectCount);
    // The click function sits in the second entry, the child. It is compared with zero here; which
    // function it is gets checked across gauges further down.
    const uint32_t click_fn = h.mouse_rects[1].click_fn;
    EXPECT_EQ(click_fn != 0, runs_code);
    // Starting offsets of the entries after the first: 44, 88 and 132.
    constexpr uint32_t child = kMouseRectSize, close = 2 * kMouseRectSize, end = 3 * kMouseRectSize;
    EXPECT_EQ(
        word_differences("MouseRect list", h.mouse_rects_address, kMouseRectCount * kMouseRectSize,
                         {{0, 1},
                          {20, kNone},
                          {24, expected.help_id},
                          {child, 2},
                          {child + 4, 3},
                          {child + 8, 3},
                          {child + 12, 13},
                          {child + 16, 13},
                          {child + 20, 5},
                          {child + 28, kChildClickFlags},
                          {child + 32, expected.event_id},
                          {child + 36, click_fn},
                          {close, 3},
                          {close + 20, kNone},
                          {end + 20, kNone}}),
        std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Gauges, CatalogueEntryTest, testing::ValuesIn(kCatalogue),
                         [](const testing::TestParamInfo<Gauge>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BuiltToggles, ParameterisedGaugesShareOneServiceCallbackAndThreeClickFunctions) {
    // Sets drop duplicates, so a size of one at the end proves that all the gauges concerned share
    // the function.
    std::set<uint32_t> service_callbacks, plain_clicks;
    uint32_t seat_down = 0, seat_up = 0;
    for (const Gauge& expected : kCatalogue) {
        const host::GaugeHeaderRecord& h = header(expected.name);
        if (expected.kind == Kind::fixed_event) continue;
        service_callbacks.insert(h.service_callback);
        uint32_t click_fn = h.mouse_rects.at(1).click_fn;
        if (expected.kind == Kind::plain) plain_clicks.insert(click_fn);
        if (expected.kind == Kind::seat_down) seat_down = click_fn;
        if (expected.kind == Kind::seat_up) seat_up = click_fn;
    }
    // These two must be fatal, since begin() of an empty set cannot be dereferenced below.
    ASSERT_EQ(service_callbacks.size(), 1u);
    ASSERT_EQ(plain_clicks.size(), 1u);
    // A seat function that was never found stays 0. If both are missing they collapse into one
    // member and the count fails; if one is missing, 0 is not an address inside the image and the
    // loop below fails.
    const std::set<uint32_t> functions = {*service_callbacks.begin(), *plain_clicks.begin(),
                                          seat_down, seat_up};
    EXPECT_EQ(functions.size(), 4u) << "the four functions must be distinct";
    for (uint32_t function : functions) EXPECT_TRUE(module->image.contains(function, 1));
}

TEST_F(BuiltToggles, NoTwoRecordsOverlap) {
    struct Span {
        uint32_t start, size;
        std::string what;
    };
    std::vector<Span> spans;
    for (const host::GaugeHeaderRecord& h : module->records.gauges) {
        const std::string of = " of " + h.gauge_name;
        spans.push_back({h.address, kHeaderSize, "GaugeHeader" + of});
        // One byte more than the name's length, for its terminating zero.
        spans.push_back({h.gauge_name_address, uint32_t(h.gauge_name.size() + 1), "name" + of});
        spans.push_back({h.element_list, 8, "element list" + of});
        for (const host::ElementRecord& e : h.elements)
            spans.push_back({e.address, kImageElementSize, "StaticImageElement" + of});
        spans.push_back(
            {h.mouse_rects_address, kMouseRectCount * kMouseRectSize, "MouseRect list" + of});
    }
    // Once sorted by start, comparing neighbours is enough: if any two spans overlap, some
    // adjacent pair does too.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    // Records may touch, hence less than or equal. The sum is made in 64 bits so that a span near
    // the top of the address space cannot wrap round and seem to end early.
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(uint64_t(spans[i - 1].start) + spans[i - 1].size, spans[i].start)
            << spans[i - 1].what << " overlaps " << spans[i].what;
}

// ---- clicks through the compiled code

class ClickTest : public BuiltTogglesWith<std::tuple<ClickCase, StackSkew>> {};

TEST_P(ClickTest, MakesExactlyTheseHostCalls) {
    const auto& [c, skew] = GetParam();
    // The click comes without any earlier notification, so the function has to work from the
    // header copy and its parameters alone.
    auto gauge = instance(c.gauge, parameter_string(c.parameters), skew);
    ASSERT_TRUE(gauge);
    auto result = gauge->click(kChildClickFlags);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(*result, 0u);
    // The whole sequence is compared, including its order; a case with an empty list asserts that
    // the click reaches no service.
    EXPECT_EQ(recorded_calls(host->calls()), c.calls);
    // Bytes 0 to 7 of the context are the host's filler; the header comes
    // from byte 8 only, so the filler never reaches a service.
    for (const host::ServiceCall& call : host->calls())
        for (uint32_t filler : host::kClickContextFiller)
            EXPECT_EQ(std::count(call.arguments.begin(), call.arguments.end(), filler), 0) << call;
}

// Every click case runs on all four stack offsets, so one new row in kClickCases adds four tests.
INSTANTIATE_TEST_SUITE_P(Parameters, ClickTest,
                         testing::Combine(testing::ValuesIn(kClickCases), kAllSkews),
                         case_and_skew_name<ClickCase>);

// ---- service codes through the compiled code

class ServiceTest : public BuiltTogglesWith<std::tuple<ServiceCase, StackSkew>> {};

TEST_P(ServiceTest, AppliesTheInstallCommands) {
    const auto& [c, skew] = GetParam();
    auto gauge = instance(c.gauge, parameter_string(c.parameters), skew);
    ASSERT_TRUE(gauge);
    // The codes go to the same instance one after another, so a case can show what a repeated or
    // unrelated code does after an earlier one. The calls of all of them are compared together.
    for (uint32_t code : c.codes) {
        auto notified = gauge->notify(code);
        ASSERT_TRUE(notified) << notified.error().text();
    }
    EXPECT_EQ(recorded_calls(host->calls()), c.calls);
    // Read after the last code, because the bitmap and help id are whatever the commands have left
    // in the module's records.
    auto bitmap = gauge->first_resource_id();
    auto help_id = gauge->first_help_id();
    ASSERT_TRUE(bitmap && help_id) << bitmap.error().text() << help_id.error().text();
    EXPECT_EQ(*bitmap, c.bitmap);
    EXPECT_EQ(*help_id, c.help_id);
    // Read from the instance's copy of the header; the module's own header is checked separately
    // below.
    EXPECT_EQ(gauge->user_data(), c.user_data);
    // The flag goes into the header the host handed over, never the module's.
    EXPECT_EQ(artifacts::word_at(header(c.gauge).address + kUserData), 0u);
}

INSTANTIATE_TEST_SUITE_P(Parameters, ServiceTest,
                         testing::Combine(testing::ValuesIn(kServiceCases), kAllSkews),
                         case_and_skew_name<ServiceCase>);

// ---- per-instance header copies

TEST_F(BuiltToggles, EachHeaderCopyGetsItsOwnStartClose) {
    // Same gauge and same parameters, so the header copy is the one thing that can keep the two
    // instances apart.
    auto first = instance("GPS_Toggle", "aGPS_PANEL");
    auto second = instance("GPS_Toggle", "aGPS_PANEL", StackSkew::by12);
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(first->notify(2));
    // The first notification sends the close and sets the flag to 1; this repeat finds the flag
    // set and must send nothing.
    ASSERT_TRUE(first->notify(2));
    EXPECT_EQ(recorded_calls(host->calls()), Calls{event(kEvWindowClose, 225)});
    EXPECT_EQ(first->user_data(), 1u);
    EXPECT_EQ(second->user_data(), 0u);

    ASSERT_TRUE(second->notify(2));
    // The recorder keeps its history, so two events in total mean that the second instance sent
    // exactly one of its own.
    EXPECT_EQ(recorded_calls(host->calls()), repeated(event(kEvWindowClose, 225), 2));
    EXPECT_EQ(second->user_data(), 1u);
    EXPECT_EQ(artifacts::word_at(header("GPS_Toggle").address + kUserData), 0u);
}

TEST_F(BuiltToggles, ModuleWritesOnlyUserDataOfTheHeaderItIsHanded) {
    const host::GaugeHeaderRecord& as_built = header("Fuel_Zoom");
    // A long parameter string that combines many commands, so that many paths of the module get a
    // chance to write where they should not.
    auto gauge = instance("Fuel_Zoom", "b170hTOGGLE_RADIO_WINDOWaOVERHEAD_PANELo50c75t0p-2");
    ASSERT_TRUE(gauge);
    // The second round runs with the flag already set, which covers the path taken after the first
    // notification as well.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(gauge->notify(2));
        ASSERT_TRUE(gauge->click(kChildClickFlags));
    }

    Words built;
    // Converts the header's bytes into the offset-to-word map that word_differences takes. All 76
    // words are entered, so nothing is left to the default of zero.
    for (uint32_t offset = 0; offset < kHeaderSize; offset += 4)
        std::memcpy(&built[offset], as_built.bytes.data() + offset, 4);
    EXPECT_EQ(word_differences("GaugeHeader as built", as_built.address, kHeaderSize, built),
              std::vector<std::string>{});
    // The copy may differ from the header as built in two words: the flag, which the module sets,
    // and the parameter address, which is filled in when the instance is made.
    Words copy = built;
    copy[kUserData] = 1;
    copy[kParameters] = gauge->parameters_address();
    EXPECT_EQ(word_differences("GaugeHeader copy", gauge->header_address(), kHeaderSize, copy),
              std::vector<std::string>{});
}

TEST_F(BuiltToggles, InstancesShareElementAndTooltipSoTheLastNotifiedDecides) {
    auto first = instance("Autopilot_Toggle", "b150");
    auto second = instance("Autopilot_Toggle", "b200hTOGGLE_RADIO_WINDOW");
    ASSERT_TRUE(first && second);
    const host::GaugeHeaderRecord& h = header("Autopilot_Toggle");
    // These two words belong to the module's own records, not to a header copy: the bitmap id is
    // the element's second word, and the help id lies 24 bytes into the first mouse rectangle.
    const uint32_t bitmap = h.elements.at(0).address + 4;
    const uint32_t tooltip = h.mouse_rects_address + 24;

    ASSERT_TRUE(first->notify(2));
    EXPECT_EQ(artifacts::word_at(bitmap), 150u);
    EXPECT_EQ(artifacts::word_at(tooltip), 0u);
    // The second instance overwrites what the first one set, although the first is still alive.
    ASSERT_TRUE(second->notify(2));
    EXPECT_EQ(artifacts::word_at(bitmap), 200u);
    EXPECT_EQ(artifacts::word_at(tooltip), 43910u);
    // The first instance's parameters name a bitmap but no tooltip, so it takes back the bitmap
    // and leaves the other instance's help id in place.
    ASSERT_TRUE(first->notify(2));
    EXPECT_EQ(artifacts::word_at(bitmap), 150u);
    EXPECT_EQ(artifacts::word_at(tooltip), 43910u) << "nothing restores the tooltip as built";
}

// ---- bitmaps

TEST_F(BuiltToggles, CarriesExactlyTheTwentyFourFaces) {
    std::vector<uint32_t> expected;
    for (const Gauge& g : kCatalogue) expected.push_back(g.bitmap);
    // The catalogue is in gauge order, while the comparison expects ascending ids. Comparing whole
    // lists also rejects a surplus bitmap that no gauge uses.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(module->image.resource_ids(host::kResourceBitmap), expected);
}

class FaceTest : public BuiltTogglesWith<Gauge> {};

using Pixels = std::vector<std::pair<int32_t, int32_t>>;

TEST_P(FaceTest, HasItsFormatAndPureBlackWhereTheFaceIsNotDrawn) {
    const Gauge& g = GetParam();
    auto bitmap = host::read_bitmap_resource(module->image, g.bitmap);
    ASSERT_TRUE(bitmap) << bitmap.error().text();
    EXPECT_EQ(bitmap->width(), g.face.width);
    EXPECT_EQ(bitmap->height(), g.face.height);
    EXPECT_EQ(bitmap->bits_per_pixel(), g.face.bits_per_pixel);
    // Compression 0 is plain uncompressed pixels and 40 bytes is the basic BITMAPINFOHEADER.
    // Together with the bottom-up row order this is the simplest form of DIB.
    EXPECT_EQ(bitmap->compression(), 0u);
    EXPECT_EQ(bitmap->header_size(), 40u);
    EXPECT_TRUE(bitmap->bottom_up());

    constexpr host::Rgb kBlack{0, 0, 0};
    if (g.face.bits_per_pixel == 8) {
        // Fatal because entry 0 is read next.
        ASSERT_EQ(bitmap->palette().size(), 256u);
        EXPECT_EQ(bitmap->palette()[0], kBlack);
        // With black confined to entry 0, a pixel is pure black exactly when its index is 0, so no
        // drawn part of the face can drop out through a second black entry.
        for (size_t i = 1; i < bitmap->palette().size(); ++i)
            EXPECT_NE(bitmap->palette()[i], kBlack) << "palette entry " << i;
    } else {
        EXPECT_TRUE(bitmap->palette().empty());
    }

    // Collected row by row from the top left, so the list is in scan order and can be compared
    // directly with an expected one.
    Pixels black;
    for (int32_t y = 0; y < bitmap->height(); ++y)
        for (int32_t x = 0; x < bitmap->width(); ++x)
            if (*bitmap->rgb(x, y) == kBlack) black.push_back({x, y});
    const int32_t right = bitmap->width() - 1, bottom = bitmap->height() - 1;
    // In the order in which the rows above are scanned.
    const Pixels corners = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    switch (g.face.black) {
        case Black::corners_only:
            // Comparing the full list also rejects black anywhere else; the next case merely
            // requires the corners to be drawn and allows black inside the face.
            EXPECT_EQ(black, corners);
            break;
        case Black::corners_not:
            for (const auto& corner : corners)
                EXPECT_EQ(std::count(black.begin(), black.end(), corner), 0)
                    << "corner (" << corner.first << ", " << corner.second << ")";
            break;
        case Black::nowhere:
            EXPECT_EQ(black, Pixels{});
            break;
        case Black::everywhere:
            // The count is sufficient, because the scan visits each pixel once.
            EXPECT_EQ(black.size(), size_t(bitmap->width() * bitmap->height()));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest, testing::ValuesIn(kCatalogue),
                         [](const testing::TestParamInfo<Gauge>& info) {
                             return "Bitmap" + std::to_string(info.param.bitmap);
                         });

// Lists the ids from the first to the last inclusive, so the suite below follows the three
// constants with no list to keep up by hand.
std::vector<uint32_t> choosable_bitmaps() {
    std::vector<uint32_t> ids;
    for (uint32_t id = kFirstChoosableBitmap; id <= kLastChoosableBitmap;
         id += kChoosableBitmapStep)
        ids.push_back(id);
    return ids;
}

class ChosenFaceTest : public BuiltTogglesWith<uint32_t> {};

TEST_P(ChosenFaceTest, IsCarriedByTheModule) {
    const uint32_t id = GetParam();
    // The number is passed as parameter text, as in "b150", so this covers the module's parsing as
    // well as the presence of the bitmap.
    auto gauge = instance("Invisible_Toggle", "b" + std::to_string(id));
    ASSERT_TRUE(gauge);
    // The choice takes effect on this notification and not when the instance is made; before it
    // the element still holds its earlier id.
    ASSERT_TRUE(gauge->notify(2));
    auto chosen = gauge->first_resource_id();
    ASSERT_TRUE(chosen) << chosen.error().text();
    EXPECT_EQ(*chosen, id);
    // The id in the element is merely a number, so the resource it names is read too: a choice
    // without a bitmap behind it would leave nothing to draw.
    auto bitmap = host::read_bitmap_resource(module->image, id);
    ASSERT_TRUE(bitmap) << bitmap.error().text();
    EXPECT_EQ(bitmap->width(), 19);
    EXPECT_EQ(bitmap->height(), 19);
}

INSTANTIATE_TEST_SUITE_P(Faces, ChosenFaceTest, testing::ValuesIn(choosable_bitmaps()),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "b" + std::to_string(info.param);
                         });

// ---- version resource

TEST_F(BuiltToggles, VersionResourceDescribesAnFs2004Gauge) {
    auto version = host::read_version_info(module->image);
    ASSERT_TRUE(version) << version.error().text();
    using Version = std::array<uint16_t, 4>;
    EXPECT_EQ(version->file_version, (Version{1, 0, 0, 0}));
    EXPECT_EQ(version->product_version, (Version{1, 0, 0, 0}));
    ASSERT_EQ(version->string_tables.size(), 1u);
    ASSERT_TRUE(version->string_tables.contains("040904b0"));
    const auto& strings = version->string_tables.at("040904b0");
    // A missing key gives a visible marker, so the comparison fails with a readable message and
    // the remaining strings are still checked; at() would throw and end the test.
    auto string = [&](const std::string& key) {
        auto it = strings.find(key);
        return it == strings.end() ? std::string("(missing)") : it->second;
    };
    EXPECT_EQ(string("FileDescription"), "Flight Simulator 2004 Gauge");
    EXPECT_EQ(string("FileVersion"), "1.0.0");
    EXPECT_EQ(string("ProductVersion"), "1.0.0");
    EXPECT_EQ(version->translations, (std::vector<host::Translation>{{0x0409, 1200}}));
}

}  // namespace
