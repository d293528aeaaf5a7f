// The fault guard around calls into module code: module code that faults
// makes its call fail and leaves the caller able to go on, a service can
// end the call it serves, and a fault that is not module code's still
// stops the process.
#include "platform/fault_guard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "core/hex.h"
#include "fixtures.h"
#include "host_fault_exit.h"
#include "runtime/module_call.h"
#include "runtime/service_table.h"

namespace host {
namespace {

// Reads address 0, as buggy host code would. Left uninstrumented so that the
// sanitizer build lets the fault itself happen instead of reporting the read.
__attribute__((noinline, no_sanitize("undefined"))) uint32_t read_address_zero() {
    volatile uint32_t* nowhere = nullptr;
    return *nowhere;
}

#define STDCALL __attribute__((stdcall))

uint32_t STDCALL argument_address(uint32_t first) {
    return address_of(&first);
}

double STDCALL half(uint32_t whole) {
    return whole / 2.0;
}

uint16_t x87_control_word() {
    uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

void set_x87_control_word(uint16_t control) {
    asm volatile("fldcw %0" : : "m"(control));
}

// Counts the events module code sends and, from the `stop_at`-th on, ends
// the call; keeps nothing alive across abort_module_call. With
// `nested_function` set, each event calls that module function, a guarded
// call inside the one being served, and keeps how it ended.
class CountingHandler : public ServiceHandler {
  public:
    uint32_t stop_at = 0;  // 0: never
    uint32_t events = 0;
    bool fault_in_host_code = false;
    uint32_t nested_function = 0;
    std::optional<CallStop> nested_stop;

    uint32_t serve(ServiceSlot slot, std::span<const uint32_t>) noexcept override {
        if (slot != ServiceSlot::send_event) return 0;
        ++events;
        if (fault_in_host_code) return read_address_zero();
        if (nested_function != 0) {
            if (auto nested = call_word(nested_function, {}); !nested)
                nested_stop = nested.error().stop;
        }
        if (stop_at != 0 && events >= stop_at) abort_module_call("more than enough events");
        return 0;
    }
};

class FaultGuard : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = load_module(testing::fixture_path("fixture_faults.dll"));
        ASSERT_TRUE(loaded) << loaded.error().text();
        module.emplace(std::move(loaded).value());
        auto created = ServiceTable::create(handler);
        ASSERT_TRUE(created) << created.error().text();
        table.emplace(std::move(created).value());
        ASSERT_TRUE(install_service_table(*module, table->address()));
    }

    uint32_t function(const char* name) const { return *module->export_address(name); }

    // After anything the guard caught, ordinary calls behave as before: the
    // stack stands where the caller asked and results come back.
    void expect_calls_still_work() const {
        const uint32_t seven[] = {7};
        for (StackSkew skew : {StackSkew::aligned, StackSkew::by4, StackSkew::by12}) {
            auto address = call_word(address_of(argument_address), seven, skew);
            ASSERT_TRUE(address) << address.error().text();
            EXPECT_EQ(*address % 16, uint32_t(skew));
        }
        const uint32_t difference[] = {50, 8};
        EXPECT_EQ(*call_word(function("fixture_subtract"), difference), 42u);
        EXPECT_EQ(*call_f64(address_of(half), seven), 3.5);
        EXPECT_FALSE(module_call_active());
    }

    std::optional<LoadedModule> module;
    CountingHandler handler;
    std::optional<ServiceTable> table;
};

struct FaultCase {
    const char* name;
    const char* function;
    std::vector<uint32_t> arguments;
    FaultSignal signal;
    std::optional<uint32_t> address;  // the address the fault reports, where it is known
};

const FaultCase kFaults[] = {
    {"NullRead", "fixture_read_at", {0}, FaultSignal::segv, 0},
    {"WildRead", "fixture_read_at", {0x10}, FaultSignal::segv, 0x10},
    {"IllegalInstruction", "fixture_illegal_instruction", {}, FaultSignal::ill, std::nullopt},
    {"DivisionByZero", "fixture_divide", {1, 0}, FaultSignal::fpe, std::nullopt},
    {"StackOverflow", "fixture_recurse", {0xFFFFFFFF}, FaultSignal::segv, std::nullopt},
};

class FaultingCode : public FaultGuard, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultingCode, FailsTheCallAndTheCallerGoesOn) {
    const FaultCase& fault = GetParam();
    auto result = call_word(function(fault.function), fault.arguments);
    ASSERT_FALSE(result);
    const std::string text = result.error().text();
    EXPECT_NE(text.find("faulted (" + signal_name(fault.signal) + " at 0x"), std::string::npos)
        << text;

    const auto& stop = result.error().stop;
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->kind, CallStop::Kind::fault);
    EXPECT_EQ(stop->signal, fault.signal);
    EXPECT_TRUE(module->contains(stop->pc, 1)) << hex(stop->pc) << " is not module code";
    if (fault.address) {
        EXPECT_EQ(stop->address, *fault.address);
    }
    // As POSIX reports them, on every platform.
    if (fault.signal == FaultSignal::ill || fault.signal == FaultSignal::fpe) {
        EXPECT_EQ(stop->address, stop->pc);
    }
    expect_calls_still_work();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultingCode, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultGuard, RepeatedFaultsAreEachCaught) {
    const uint32_t null[] = {0};
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(call_word(function("fixture_read_at"), null));
    expect_calls_still_work();
}

TEST_F(FaultGuard, PutsTheFloatingPointUnitBack) {
    // A control word of the caller's own (double rather than extended
    // precision), which a handler's fresh floating-point state would lose.
    const uint16_t before = x87_control_word();
    set_x87_control_word(0x027F);
    const uint32_t null[] = {0};
    ASSERT_FALSE(call_word(function("fixture_spoil_x87_then_read"), null));
    EXPECT_EQ(x87_control_word(), 0x027F);
    set_x87_control_word(before);
    // The values it left on the x87 stack are gone: a run of f64 results,
    // each popped from st(0), would otherwise overflow it.
    const uint32_t seven[] = {7};
    for (int i = 0; i < 16; ++i) ASSERT_EQ(*call_f64(address_of(half), seven), 3.5);
}

TEST_F(FaultGuard, AServiceCanEndTheCallItServes) {
    handler.stop_at = 5;
    const uint32_t arguments[] = {65735, 2000000000};
    auto result = call_word(function("fixture_send_events"), arguments);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().text().find("was stopped: more than enough events"), std::string::npos)
        << result.error().text();
    ASSERT_TRUE(result.error().stop);
    EXPECT_EQ(result.error().stop->kind, CallStop::Kind::stopped);
    EXPECT_EQ(result.error().stop->reason, "more than enough events");
    EXPECT_EQ(result.error().stop->text(), "more than enough events");
    EXPECT_EQ(handler.events, 5u);
    expect_calls_still_work();
    // The host-code marks of the abandoned service are undone: a fault in
    // module code is still the module's.
    const uint32_t null[] = {0};
    auto faulted = call_word(function("fixture_read_at"), null);
    ASSERT_FALSE(faulted);
    ASSERT_TRUE(faulted.error().stop);
    EXPECT_EQ(faulted.error().stop->kind, CallStop::Kind::fault);
}

TEST_F(FaultGuard, AnOrdinaryServiceLetsTheCallFinish) {
    const uint32_t arguments[] = {65734, 3};
    auto sent = call_word(function("fixture_send_events"), arguments);
    ASSERT_TRUE(sent) << sent.error().text();
    EXPECT_EQ(*sent, 3u);
    EXPECT_EQ(handler.events, 3u);
}

// Module code that never returns is stopped after the time limit, whether
// the time runs out in its own loop or in a service it keeps calling.
class EndlessCode : public FaultGuard {
  protected:
    void SetUp() override {
        FaultGuard::SetUp();
        set_module_call_time_limit(std::chrono::milliseconds(100));
    }
    void TearDown() override { set_module_call_time_limit(kDefaultModuleCallTimeLimit); }

    void expect_timed_out(const Result<uint32_t>& result) const {
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().text().find("did not return within 100 ms of processor time"),
                  std::string::npos)
            << result.error().text();
        ASSERT_TRUE(result.error().stop);
        EXPECT_EQ(result.error().stop->kind, CallStop::Kind::timed_out);
        EXPECT_EQ(result.error().stop->limit, std::chrono::milliseconds(100));
        expect_calls_still_work();
    }
};

TEST_F(EndlessCode, ALoopOfItsOwnIsStopped) {
    expect_timed_out(call_word(function("fixture_spin"), {}));
}

TEST_F(EndlessCode, EndlessServiceCallsAreStopped) {
    const uint32_t arguments[] = {65734, 0xFFFFFFFF};
    expect_timed_out(call_word(function("fixture_send_events"), arguments));
    EXPECT_GT(handler.events, 0u);
}

// The time of the outermost call runs out in a call nested in its service:
// that call ends first, then the outer one as the service returns to it.
TEST_F(EndlessCode, AnOuterCallEndsAfterItsNestedCallRanOutOfTime) {
    handler.nested_function = function("fixture_spin");
    const uint32_t arguments[] = {65734, 0xFFFFFFFF};
    expect_timed_out(call_word(function("fixture_send_events"), arguments));
    EXPECT_EQ(handler.events, 1u);
    ASSERT_TRUE(handler.nested_stop);
    EXPECT_EQ(handler.nested_stop->kind, CallStop::Kind::timed_out);
}

// Each thread's calls are timed on their own: two loops at once are both
// stopped, each in its own thread, and a thread that has ended leaves the
// others' limits working.
TEST_F(EndlessCode, EachThreadsLoopIsStoppedInThatThread) {
    std::optional<CallStop> stops[2];
    std::thread first([&] {
        if (auto spun = call_word(function("fixture_spin"), {}); !spun)
            stops[0] = spun.error().stop;
    });
    std::thread second([&] {
        if (auto spun = call_word(function("fixture_spin"), {}); !spun)
            stops[1] = spun.error().stop;
    });
    first.join();
    second.join();
    for (const auto& stop : stops) {
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->kind, CallStop::Kind::timed_out);
    }
    expect_timed_out(call_word(function("fixture_spin"), {}));
}

TEST_F(EndlessCode, ACallThatReturnsIsNotStoppedLater) {
    const uint32_t arguments[] = {65734, 3};
    ASSERT_TRUE(call_word(function("fixture_send_events"), arguments));
    // Host work after the call, long enough for a timer left running to fire.
    volatile uint64_t sum = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) sum = sum + 1;
    expect_calls_still_work();
}

TEST(FaultGuardOutsideACall, AbortingWithNoCallDoesNothing) {
    EXPECT_FALSE(module_call_active());
    EXPECT_FALSE(abort_module_call("nothing to stop"));
}

// The guard takes only module code's faults: the host's own stay fatal, so
// that a host bug is never blamed on a gauge.
using FaultGuardDeathTest = FaultGuard;

TEST_F(FaultGuardDeathTest, AFaultOutsideAGuardedCallStopsTheProcess) {
    const uint32_t null[] = {0};
    ASSERT_FALSE(call_word(function("fixture_read_at"), null));  // handlers installed
    EXPECT_EXIT(std::exit(int(read_address_zero())), testing::ended_by_host_fault(), "");
}

TEST_F(FaultGuardDeathTest, AFaultInTheHostsServiceCodeStopsTheProcess) {
    handler.fault_in_host_code = true;
    const uint32_t arguments[] = {65734, 1};
    EXPECT_EXIT(std::exit(int(call_word(function("fixture_send_events"), arguments).ok())),
                testing::ended_by_host_fault(), "");
}

}  // namespace
}  // namespace host
