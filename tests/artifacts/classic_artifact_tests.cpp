// The seven routines of each analog gauge, run through the module's compiled
// code by a recording host, as the simulator drives a classic gauge.
#include <gtest/gtest.h>

#include <vector>

#include "analog_expectations.h"
#include "built_module.h"
#include "records/module_resources.h"
#include "runtime/classic_driver.h"
#include "runtime/recording_host.h"

namespace {

using host::ClassicGauge;
using host::RecordingHost;
using host::StackSkew;

using namespace analog_expectations;

// One run of the tests: a module and how far the stack is off when its routines are called.
struct Case {
    const char* module;
    StackSkew skew;
};

const Case kCases[] = {
    {"Tavelin_Oil", StackSkew::by4},          {"Tavelin_Oil", StackSkew::by8},
    {"Tavelin_Oil", StackSkew::by12},         {"Tavelin_Airspeed_MPH", StackSkew::by4},
    {"Tavelin_Airspeed_MPH", StackSkew::by8}, {"Tavelin_Airspeed_MPH", StackSkew::by12},
};

// Test names must be unique within a suite, and each module appears three times, so the skew has
// to be part of the name.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.module) + "_StackOffBy" +
           std::to_string(uint32_t(info.param.skew));
}

// case_name reads only the parameter, so the index 0 is merely a filler.
void PrintTo(const Case& c, std::ostream* out) {
    *out << case_name({c, 0});
}

// Reduces the calls to their slot numbers, so that a whole sequence can be compared with the Slot
// values in one line.
std::vector<int> slots(const std::vector<host::ServiceCall>& calls) {
    std::vector<int> out;
    for (const auto& c : calls) out.push_back(host::slot_number(c.slot));
    return out;
}

// Puts a recording host under a freshly loaded module and drives its gauge through it. The header
// pointer leads into the module's records, so the module must stay loaded and unchanged while a
// test runs.
class ClassicGaugeRoutines : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        module = artifacts::load_built(GetParam().module);
        ASSERT_TRUE(module);
        ASSERT_EQ(module->records.gauges.size(), 1u);
        header = &module->records.gauges[0];
        recorder.emplace(&module->image);
        // The recorder has to be in place before a test calls a routine, since the routines reach
        // their services through the module's table.
        ASSERT_TRUE(recorder->install(module->image));
        gauge.emplace(*header, GetParam().skew);
    }
    void TearDown() override {
        // gtest runs TearDown even when an assertion in SetUp has failed, and then there may be no
        // recorder to ask.
        if (recorder) EXPECT_EQ(recorder->problems(), std::vector<std::string>{});
    }

    uint32_t first_element() const { return header->elements.at(0).address; }

    std::optional<artifacts::BuiltModule> module;
    const host::GaugeHeaderRecord* header = nullptr;
    std::optional<RecordingHost> recorder;
    std::optional<ClassicGauge> gauge;
};

// Runs the routines in one full cycle and compares every service call made. Install makes three
// calls and kill two, so seven routines give ten calls.
TEST_P(ClassicGaugeRoutines, ALifeCycleCallsTheServicesInOrder) {
    ASSERT_TRUE(gauge->query());
    ASSERT_TRUE(gauge->install(0));
    ASSERT_TRUE(gauge->initialize());
    ASSERT_TRUE(gauge->update());
    ASSERT_TRUE(gauge->generate(0));
    ASSERT_TRUE(gauge->draw());
    ASSERT_TRUE(gauge->kill());
    EXPECT_EQ(slots(recorder->calls()),
              (std::vector<int>{QUERY, INSTALL, INSTALL_RECTS, REGISTER_RECTS, INITIALIZE, UPDATE,
                                GENERATE, DRAW, UNREGISTER_RECTS, KILL}));
    for (const host::ServiceCall& call : recorder->calls()) {
        // Slots up to KILL take an element as their first argument. The three rectangle services,
        // 32 to 34, take the rectangle list there and are left out.
        if (host::slot_number(call.slot) <= KILL) {
            EXPECT_EQ(call.arguments.at(0), first_element())
                << call.service << " must get the background record, not the list";
        }
    }
}

TEST_P(ClassicGaugeRoutines, InstallHandsOverTheRectanglesWithByteFourOfTheImageRecord) {
    ASSERT_TRUE(gauge->install(0x5EED));
    // Held as a reference to the recorder's own list, so the two calls made by kill further down
    // turn up in it at indexes 3 and 4.
    const auto& calls = recorder->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arguments, (std::vector<uint32_t>{first_element(), 0x5EED}));
    // The address is not known beforehand, so it is taken from the call, checked to lie inside the
    // loaded image, and then expected again in each later rectangle call.
    const uint32_t rects = calls[1].arguments.at(0);
    EXPECT_TRUE(module->image.contains(rects, 44)) << "the module's own rectangle list";
    EXPECT_EQ(calls[1].arguments, (std::vector<uint32_t>{rects, header->address,
                                                         recorder->image_record_address() + 4}));
    EXPECT_EQ(calls[2].arguments, (std::vector<uint32_t>{rects, header->address}));

    ASSERT_TRUE(gauge->kill());
    EXPECT_EQ(calls[3].arguments, (std::vector<uint32_t>{rects, header->address}));
    EXPECT_EQ(calls[4].arguments, (std::vector<uint32_t>{first_element()}));
}

TEST_P(ClassicGaugeRoutines, WordsFromTheHostPassThroughUnchanged) {
    for (uint32_t word : {0u, 0xFFFFFFFFu}) {
        // Without this, the second pass would look at the first pass's calls at indexes 0 and 1.
        recorder->clear_calls();
        ASSERT_TRUE(gauge->generate(word));
        ASSERT_TRUE(gauge->install(word));
        EXPECT_EQ(recorder->calls().at(0).arguments.at(1), word);
        EXPECT_EQ(recorder->calls().at(1).arguments.at(1), word);
    }
}

// Every slot answers with a different word, so the returned value shows which call it came from:
// install must give 0xA0000021, from REGISTER_RECTS (33). The high bits are set so that a result
// cut to fewer bits would differ.
TEST_P(ClassicGaugeRoutines, EachRoutineReturnsItsLastServiceResult) {
    for (int slot = QUERY; slot <= UNREGISTER_RECTS; ++slot) {
        recorder->set_result(host::ServiceSlot(slot), 0xA0000000u + uint32_t(slot));
    }
    EXPECT_EQ(*gauge->query(), 0xA0000000u + QUERY);
    EXPECT_EQ(*gauge->install(1), 0xA0000000u + REGISTER_RECTS);
    EXPECT_EQ(*gauge->initialize(), 0xA0000000u + INITIALIZE);
    EXPECT_EQ(*gauge->update(), 0xA0000000u + UPDATE);
    EXPECT_EQ(*gauge->generate(1), 0xA0000000u + GENERATE);
    EXPECT_EQ(*gauge->draw(), 0xA0000000u + DRAW);
    EXPECT_EQ(*gauge->kill(), 0xA0000000u + KILL);
}

TEST_P(ClassicGaugeRoutines, AReplacedServiceTableIsUsedFromTheNextCall) {
    ASSERT_TRUE(gauge->draw());
    // The second recorder takes over the same module while the first still exists. The first must
    // keep its single DRAW, which shows that the routines hold no copy of the old table.
    RecordingHost replacement(&module->image);
    ASSERT_TRUE(replacement.install(module->image));
    ASSERT_TRUE(gauge->draw());
    ASSERT_TRUE(gauge->update());
    EXPECT_EQ(slots(recorder->calls()), (std::vector<int>{DRAW}));
    EXPECT_EQ(slots(replacement.calls()), (std::vector<int>{DRAW, UPDATE}));
}

INSTANTIATE_TEST_SUITE_P(Dist, ClassicGaugeRoutines, ::testing::ValuesIn(kCases), case_name);

// The analog modules' version resources name the module's file, as the
// gauge does.
class AnalogModuleVersion : public ::testing::TestWithParam<const char*> {};

TEST_P(AnalogModuleVersion, StringsNameTheModuleFile) {
    auto module = artifacts::load_built(GetParam());
    ASSERT_TRUE(module);
    auto version = host::read_version_info(module->image);
    ASSERT_TRUE(version) << version.error().text();
    // at() throws when the table or a string is missing, which gtest reports as a failure of this
    // test.
    const auto& strings = version->string_tables.at("040904b0");
    // The expected name is built from the parameter, so "Tavelin_Oil" must carry "Tavelin_Oil.gau"
    // in both name strings.
    const std::string file = std::string(GetParam()) + ".gau";
    EXPECT_EQ(strings.at("FileDescription"), "Flight Simulator 98 gauge");
    EXPECT_EQ(strings.at("FileVersion"), "1, 0, 0, 1");
    EXPECT_EQ(strings.at("ProductVersion"), "1, 0, 0, 1");
    EXPECT_EQ(strings.at("InternalName"), file);
    EXPECT_EQ(strings.at("OriginalFilename"), file);
}

INSTANTIATE_TEST_SUITE_P(Dist, AnalogModuleVersion,
                         ::testing::Values("Tavelin_Oil", "Tavelin_Airspeed_MPH"));

}  // namespace
