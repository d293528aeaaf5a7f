// Modules that import libraries, as other authors' modules do: mapped for
// reading only, their records read, and every way into their code refused
// before any of it runs. The foreign fixtures' code would leave a marker
// file in the current folder and then fault, so a test can tell that none
// of it ran.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "check/gauge_summary.h"
#include "core/address.h"
#include "fixtures.h"
#include "image/pe_image.h"
#include "records/first_frame.h"
#include "records/gauge_records.h"
#include "runtime/classic_driver.h"
#include "runtime/entry_call.h"
#include "runtime/gauge_driver.h"
#include "runtime/installed_mouse_rects.h"
#include "runtime/module_call.h"
#include "runtime/needle_driver.h"
#include "runtime/recording_host.h"
#include "runtime/serviced_driver.h"

namespace host {
namespace {

using testing::fixture_path;
namespace fs = std::filesystem;

// Shows that a module with imports can be read in full while none of its code runs. ForeignModule
// loads the fixture, reads its records and, after each test, checks that the marker is absent.
// RunAttemptTest and ReadOnlyRunAttemptTest put one list of attempts to the module, first refused
// for its imports, then with the imports removed but loaded for reading only. The ForeignFixture
// tests support that proof: the same code does leave the marker when it is allowed to run, and the
// refusal ends when the module is unmapped.
constexpr const char* kMarker = "panelhost-ran-foreign-code";  // foreign_records.h
// In the order of the fixture's import table and joined as the messages join them, so that tests
// can compare whole texts.
constexpr const char* kForeignImports = "KERNEL32.dll, USER32.dll";

struct ImportCase {
    const char* name;
    const char* file;
    std::vector<ImportedLibrary> imports;
};

const ImportCase kImportCases[] = {
    {"OurKind", "fixture_library.dll", {}},
    {"OneLibrary", "fixture_imports.dll", {{"KERNEL32.dll", {"GetTickCount"}}}},
    {"AnotherAuthors",
     "fixture_foreign.gau",
     {{"KERNEL32.dll", {"GetTickCount"}}, {"USER32.dll", {"MessageBoxA"}}}},
};

class ImportsTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportsTest, AreRecordedAndDecideWhetherTheModuleRuns) {
    auto module = load_module(fixture_path(GetParam().file));
    ASSERT_TRUE(module) << module.error().text();
    EXPECT_EQ(module->imports(), GetParam().imports);
    // The case needs no flag of its own: an empty import list is what makes these modules
    // runnable.
    EXPECT_EQ(module->runnable(), GetParam().imports.empty());
    EXPECT_EQ(bool(module->require_runnable()), GetParam().imports.empty());
}

INSTANTIATE_TEST_SUITE_P(Modules, ImportsTest, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The permissions of the mapping that starts at `base`, as /proc/self/maps
// shows them ("r--p").
std::string mapping_permissions(uint32_t base) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, permissions;
        fields >> range >> permissions;
        // A line such as "30000000-30008000 r--p ..." gives 0x30000000 from the digits before the
        // dash. Only a mapping that starts exactly at the base matches; an address in the middle
        // of one does not.
        if (std::stoul(range.substr(0, range.find('-')), nullptr, 16) == base) return permissions;
    }
    // Equal to no permission string, so a comparison fails with a readable text.
    return "(not mapped)";
}

// The foreign fixture with its imports taken out of its headers: a module
// that would run.
std::vector<uint8_t> unimported_foreign_bytes() {
    std::vector<uint8_t> bytes = testing::read_fixture("fixture_foreign.gau");
    // In a 32-bit optional header the data directories start at offset 96 with 8 bytes each, and
    // imports are entry 1, so the entry lies at 96 + 8 = 104. Its address and its size are both
    // cleared; the code and the import tables themselves stay in the file.
    const uint32_t import_directory = testing::optional_header(bytes) + 96 + 8 * 1;
    testing::put_u32(bytes, import_directory, 0);
    testing::put_u32(bytes, import_directory + 4, 0);
    return bytes;
}

class ForeignModule : public ::testing::Test {
  protected:
    // An ASSERT that fails in take() returns from take() only, but gtest skips the test body after
    // a fatal failure during SetUp, so tests may use module_ and records_ without checking them.
    void SetUp() override { take(load_module(fixture_path("fixture_foreign.gau"))); }
    void take(Result<LoadedModule> loaded) {
        fs::remove(kMarker);
        ASSERT_TRUE(loaded) << loaded.error().text();
        module_.emplace(std::move(*loaded));
        // The records hold addresses inside this mapping, such as click_fn and module_init, so
        // they must be read from the module that is kept and be used only while it lives.
        auto read = read_readable_records(*module_);
        ASSERT_TRUE(read) << read.error().text();
        records_ = std::move(*read);
    }
    // Runs even when SetUp failed, so it must not touch module_, which may be empty then.
    void TearDown() override {
        EXPECT_FALSE(fs::exists(kMarker)) << "module code ran";
        fs::remove(kMarker);
    }

    // The reference points into records_ and lasts as long as the fixture. An unknown name is
    // recorded as a failure and the first gauge stands in for it, so the records must hold at
    // least one.
    const GaugeHeaderRecord& gauge(const std::string& name) const {
        for (const GaugeHeaderRecord& h : records_.gauges)
            if (h.gauge_name == name) return h;
        ADD_FAILURE() << "no gauge " << name;
        return records_.gauges.front();
    }

    std::optional<LoadedModule> module_;
    ModuleRecords records_;
};

TEST_F(ForeignModule, IsMappedReadOnly) {
    // Neither writable nor executable: even a call that slipped past every check would fault at
    // its first instruction.
    EXPECT_EQ(mapping_permissions(module_->base()), "r--p");
    EXPECT_EQ(module_->require_runnable().error().text(),
              fixture_path("fixture_foreign.gau") + ": not run: imports " + kForeignImports +
                  "; this host provides no library, so the module is read for its records only");
}

TEST_F(ForeignModule, ItsRecordsAreReadWithoutRunningIt) {
    std::vector<std::string> names;
    for (const GaugeHeaderRecord& h : records_.gauges) names.push_back(h.gauge_name);
    EXPECT_EQ(names, (std::vector<std::string>{"Foreign_Dial", "Foreign_Button", "Foreign_Event",
                                               "Foreign_Layers", "Foreign_Future"}));
    // Foreign_Future's version and the unknown element kind in Foreign_Layers do not make a gauge
    // unreadable.
    EXPECT_TRUE(records_.unreadable.empty());
    EXPECT_EQ(records_.linkage.link_version, 0x900u);
    // Decimal 900, unlike the hexadecimal 0x900 above, which is 2304.
    EXPECT_EQ(gauge("Foreign_Future").header_version, 900u);
    EXPECT_FALSE(gauge("Foreign_Layers").elements.at(0).children.at(0).known_kind());
    // The reader goes on below an element whose kind it does not know: the child's resource is
    // still found.
    EXPECT_EQ(gauge("Foreign_Layers").elements[0].children[0].children.at(0).resource_id, 102u);
}

// What a panel draws of a gauge that is not run.
TEST_F(ForeignModule, ItsFirstFramesComeFromTheRecords) {
    struct Expected {
        const char* gauge;
        uint32_t bitmap;
        int32_t width;
        // Empty means that the frame must have no rectangle list at all, which is not the same as
        // a list of none.
        std::optional<size_t> rects;
    };
    const Expected expected[] = {{"Foreign_Dial", 101, 12, std::nullopt},
                                 {"Foreign_Button", 103, 10, 4},
                                 {"Foreign_Event", 103, 10, 4},
                                 {"Foreign_Future", 103, 10, std::nullopt}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.gauge);
        const FirstFrame frame = read_first_frame(*module_, gauge(e.gauge));
        EXPECT_EQ(frame.bitmap_id, e.bitmap);
        ASSERT_TRUE(frame.bitmap) << frame.bitmap_problem;
        EXPECT_EQ(frame.bitmap->width(), e.width);
        // The fixture's bitmaps are square, so one number serves for both sides.
        EXPECT_EQ(frame.bitmap->height(), e.width);
        // Must end the test when it fails, because the size check below dereferences the frame's
        // list whenever the case expects one.
        ASSERT_EQ(frame.mouse_rects.has_value(), e.rects.has_value());
        if (e.rects) {
            EXPECT_EQ(frame.mouse_rects->size(), *e.rects);
        }
    }
    const FirstFrame event = read_first_frame(*module_, gauge("Foreign_Event"));
    EXPECT_EQ(event.mouse_rects->at(0).help_id, 43924u);
    EXPECT_EQ(event.mouse_rects->at(1).event_id, 65564u);
    EXPECT_EQ(event.mouse_rects->at(1).box, (Box{1, 1, 8, 8}));
}

TEST_F(ForeignModule, IsSummarizedFromItsRecords) {
    auto button = summarize_gauge(*module_, gauge("Foreign_Button"));
    ASSERT_TRUE(button) << button.error().text();
    EXPECT_EQ(button->kind, GaugeKind::click_function);
    // The bare reason, without the "not run: " that error texts put before it.
    EXPECT_EQ(button->not_run, std::string("imports ") + kForeignImports);
    // One id for the whole gauge, although its first frame has four mouse rectangles.
    EXPECT_EQ(button->help_ids, std::vector<uint32_t>{43911});
    auto dial = summarize_gauge(*module_, gauge("Foreign_Dial"));
    ASSERT_TRUE(dial) << dial.error().text();
    EXPECT_EQ(dial->kind, GaugeKind::classic);
    EXPECT_FALSE(dial->help_ids) << "its MouseRect list comes from on_install";
    auto event = summarize_gauge(*module_, gauge("Foreign_Event"));
    ASSERT_TRUE(event) << event.error().text();
    EXPECT_EQ(event->kind, GaugeKind::fixed_event);
    // The same event that the second rectangle of its first frame carries.
    EXPECT_EQ(event->fixed_event, 65564u);
}

template <class T>
Status status_of(const Result<T>& result) {
    // Drops the value so that calls with different result types fit the one signature of
    // RunAttempt. The error is passed on whole, because expect_refused() also looks at its stop.
    return result ? Status() : Status(result.error());
}

// Each way into module code, tried on the foreign module.
struct RunAttempt {
    const char* name;
    // Takes the base fixture because RunAttemptTest, which is parameterized by this struct, is
    // declared only after it.
    std::function<Status(const LoadedModule&, const ForeignModule&)> attempt;
};

class RunAttemptTest : public ForeignModule, public ::testing::WithParamInterface<RunAttempt> {
  public:
    // Public, with records(), because the attempts are lambdas outside the class and cannot reach
    // the protected members of ForeignModule.
    const GaugeHeaderRecord& header(const std::string& name) const { return gauge(name); }
    const ModuleRecords& records() const { return records_; }

  protected:
    void expect_refused() {
        // Looked up before the attempt; exports are read from the image and need none of its code.
        const uint32_t import_table = *module_->export_address("ImportTable");
        const Status tried = GetParam().attempt(*module_, *this);
        ASSERT_FALSE(tried);
        // Searches for the reason instead of comparing whole texts, so each way in may put words
        // of its own around it.
        EXPECT_NE(tried.error().text().find("not run: " + module_->not_run_reason()),
                  std::string::npos)
            << tried.error().text();
        EXPECT_FALSE(tried.error().stop) << "no call was made, so none faulted";
        EXPECT_EQ(read_word(import_table + 4), 0u) << "ImportTable is left as it is";
    }
};

// The same module with nothing imported, loaded for reading only: refused
// the same way, though its code would run (ItsCodeLeavesTheMarkerWhenItRuns).
class ReadOnlyRunAttemptTest : public RunAttemptTest {
  protected:
    // Replaces the base class's SetUp, so the module with imports is never loaded here. With
    // nothing imported, read_only is the only ground left for a refusal.
    void SetUp() override {
        take(load_module_bytes(unimported_foreign_bytes(), "unimported.gau", {.read_only = true}));
    }
};

const RunAttempt kRunAttempts[] = {
    {"AttachModule", [](const LoadedModule& m, const ForeignModule&) { return attach_module(m); }},
    {"CallEntry", [](const LoadedModule& m,
                     const ForeignModule&) { return status_of(call_entry(m, kDllProcessAttach)); }},
    {"InstallServiceTable",
     [](const LoadedModule& m, const ForeignModule&) {
         RecordingHost host(&m);
         return status_of(host.install(m));
     }},
    {"ModuleInit",
     [](const LoadedModule&, const ForeignModule& f) {
         // The cast is valid because expect_refused() passes the running fixture, and both suites
         // using this list are RunAttemptTest or derived from it. Passing a plain ForeignModule
         // would be undefined behaviour.
         const auto& t = static_cast<const RunAttemptTest&>(f);
         // call_word gets a bare address and no module, so the refusal must come from knowing
         // which image that address lies in.
         return status_of(call_word(t.records().linkage.module_init, {}));
     }},
    {"ClassicRoutine",
     [](const LoadedModule&, const ForeignModule& f) {
         const auto& t = static_cast<const RunAttemptTest&>(f);
         return status_of(ClassicGauge(t.header("Foreign_Dial")).install(0));
     }},
    {"InstalledMouseRects",
     [](const LoadedModule& m, const ForeignModule& f) {
         const auto& t = static_cast<const RunAttemptTest&>(f);
         return status_of(installed_mouse_rects(m, t.header("Foreign_Dial")));
     }},
    {"NeedleReading",
     [](const LoadedModule&, const ForeignModule& f) {
         const auto& t = static_cast<const RunAttemptTest&>(f);
         return status_of(read_needle(t.header("Foreign_Dial").elements.at(0).children.at(0), 1.0));
     }},
    {"GaugeInstance",
     [](const LoadedModule&, const ForeignModule& f) {
         const auto& t = static_cast<const RunAttemptTest&>(f);
         return status_of(GaugeInstance::create(t.header("Foreign_Button"), "t225"));
     }},
    {"GaugeDriver",
     [](const LoadedModule& m, const ForeignModule& f) {
         const auto& t = static_cast<const RunAttemptTest&>(f);
         return status_of(GaugeDriver::create(m, t.header("Foreign_Dial")));
     }},
    {"ClickFunction",
     [](const LoadedModule&, const ForeignModule& f) {
         const auto& t = static_cast<const RunAttemptTest&>(f);
         const uint32_t arguments[] = {0, 0x20000000};
         // Another bare address, this time out of a mouse rectangle's record instead of the
         // linkage.
         return status_of(
             call_word(t.header("Foreign_Button").mouse_rects.at(1).click_fn, arguments));
     }},
};

TEST_P(RunAttemptTest, IsRefusedBeforeAnyOfItsCodeRuns) {
    EXPECT_EQ(module_->not_run_reason(), std::string("imports ") + kForeignImports);
    expect_refused();
}

TEST_P(ReadOnlyRunAttemptTest, IsRefusedBeforeAnyOfItsCodeRuns) {
    EXPECT_EQ(module_->not_run_reason(), "loaded for reading only");
    // Without imports to forbid running, the mapping is still read-only: the load option alone
    // decides it.
    EXPECT_EQ(mapping_permissions(module_->base()), "r--p");
    expect_refused();
}

INSTANTIATE_TEST_SUITE_P(Ways, RunAttemptTest, ::testing::ValuesIn(kRunAttempts),
                         [](const auto& info) { return std::string(info.param.name); });
// Both suites take the same list, so a way into module code added to kRunAttempts is tried against
// both reasons for refusal.
INSTANTIATE_TEST_SUITE_P(Ways, ReadOnlyRunAttemptTest, ::testing::ValuesIn(kRunAttempts),
                         [](const auto& info) { return std::string(info.param.name); });

// The proof above holds only if the fixture's code would leave its marker:
// with its imports taken out of its headers, the same module runs, leaves
// the marker, and faults on the import nothing filled in.
TEST(ForeignFixture, ItsCodeLeavesTheMarkerWhenItRuns) {
    auto module = load_module_bytes(unimported_foreign_bytes(), "unimported.gau");
    ASSERT_TRUE(module) << module.error().text();
    // Checked first, since a refused module would leave no marker either and the test would then
    // say nothing about the code.
    ASSERT_TRUE(module->runnable());

    // mkdtemp writes the name it chose over the six X's, so this must be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/foreign_markerXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const fs::path before = fs::current_path();
    // The marker's name is relative, so it lands in whatever folder is current. That is a setting
    // of the whole process, hence it is put back before any check can end the test.
    fs::current_path(folder);
    const Status attached = attach_module(*module);
    // Kept in a variable because the folder is deleted before the result is checked.
    const bool marked = fs::exists(kMarker);
    fs::current_path(before);
    fs::remove_all(folder);

    EXPECT_TRUE(marked);
    // The fault comes back as an error from attach_module and does not end the test process.
    ASSERT_FALSE(attached);
    EXPECT_NE(attached.error().text().find("faulted"), std::string::npos)
        << attached.error().text();
}

// A read-only image is forgotten with its module: code later mapped at the
// same place runs.
TEST(ForeignFixture, IsForgottenWhenItGoes) {
    constexpr uint32_t kAddress = 0x1c000000;  // free in these tests, see loader_test.cpp
    {
        auto foreign = load_module(fixture_path("fixture_foreign.gau"), {.map_at = kAddress});
        ASSERT_TRUE(foreign) << foreign.error().text();
        // Makes sure that the address really was under refusal before the block ends and unmaps
        // it.
        ASSERT_FALSE(foreign->runnable());
    }
    auto ours = load_module(fixture_path("fixture_library.dll"), {.map_at = kAddress});
    ASSERT_TRUE(ours) << ours.error().text();
    // Had the range from 0x1c000000 on stayed listed as read-only, this call would be refused
    // although the code there now belongs to a runnable module.
    auto answer = call_word(*ours->export_address("fixture_answer"), {});
    ASSERT_TRUE(answer) << answer.error().text();
    EXPECT_EQ(*answer, 42u);
}

}  // namespace
}  // namespace host
