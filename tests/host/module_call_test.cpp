// The stdcall caller: the stack is set off a 16-byte boundary as asked,
// arguments arrive in order, both result registers come back, and a callee
// that does not pop its arguments is caught.
#include "runtime/module_call.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace host {
namespace {

#define STDCALL __attribute__((stdcall))

// The first argument lies just above the return address: its address is
// the stack pointer at the call instruction.
uint32_t STDCALL argument_address(uint32_t first) {
    return address_of(&first);
}

uint32_t STDCALL digits(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
    return a * 10000 + b * 1000 + c * 100 + d * 10 + e;
}

double STDCALL scaled(uint32_t whole, uint32_t percent) {
    return whole * (percent / 100.0);
}

uint32_t __attribute__((cdecl)) pops_nothing(uint32_t a, uint32_t b) {
    return a + b;
}

// A function that module code may call: it realigns the stack on entry, so
// its 16-byte aligned locals are aligned whatever the caller left.
uint32_t __attribute__((stdcall, force_align_arg_pointer)) aligned_local_offset(uint32_t seed) {
    alignas(16) volatile uint32_t local[4] = {seed, seed, seed, seed};
    // Read back through a volatile, so that the compiler cannot assume the
    // alignment it asked for.
    volatile uint32_t where = address_of(const_cast<uint32_t*>(local));
    return where % 16;
}

struct SkewCase {
    const char* name;
    StackSkew skew;
};

const SkewCase kSkews[] = {{"Aligned", StackSkew::aligned},
                           {"By4", StackSkew::by4},
                           {"By8", StackSkew::by8},
                           {"By12", StackSkew::by12}};

class SkewTest : public ::testing::TestWithParam<SkewCase> {
  protected:
    uint32_t skew() const { return uint32_t(GetParam().skew); }
};

TEST_P(SkewTest, StackPointerAtTheCallStandsAsAsked) {
    const uint32_t argument[] = {7};
    auto address = call_word(address_of(argument_address), argument, GetParam().skew);
    ASSERT_TRUE(address) << address.error().text();
    EXPECT_EQ(*address % 16, skew());
}

TEST_P(SkewTest, ModuleCodeSeesTheSameStack) {
    auto module = load_module(testing::fixture_path("fixture_library.dll"));
    ASSERT_TRUE(module) << module.error().text();
    const uint32_t argument[] = {7};
    auto address =
        call_word(*module->export_address("fixture_argument_address"), argument, GetParam().skew);
    ASSERT_TRUE(address) << address.error().text();
    EXPECT_EQ(*address % 16, skew());
    auto half = call_f64(*module->export_address("fixture_half"), argument, GetParam().skew);
    ASSERT_TRUE(half) << half.error().text();
    EXPECT_EQ(*half, 3.5);
}

TEST_P(SkewTest, RealigningServicesGetAlignedLocals) {
    const uint32_t seed[] = {1};
    auto offset = call_word(address_of(aligned_local_offset), seed, GetParam().skew);
    ASSERT_TRUE(offset) << offset.error().text();
    EXPECT_EQ(*offset, 0u);
}

INSTANTIATE_TEST_SUITE_P(Skews, SkewTest, ::testing::ValuesIn(kSkews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CallWord, PassesArgumentsFirstToLast) {
    const uint32_t arguments[] = {1, 2, 3, 4, 5};
    auto result = call_word(address_of(digits), arguments, StackSkew::by12);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(*result, 12345u);
}

TEST(CallF64, ReturnsTheFloatingPointResult) {
    const uint32_t arguments[] = {80, 25};
    auto result = call_f64(address_of(scaled), arguments, StackSkew::by4);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(*result, 20.0);
    // st(0) was popped: a long run of calls leaves the x87 stack as it was.
    for (int i = 0; i < 16; ++i) ASSERT_EQ(*call_f64(address_of(scaled), arguments), 20.0);
}

TEST(CallWord, CatchesACalleeThatLeavesItsArguments) {
    const uint32_t arguments[] = {1, 2};
    auto result = call_word(address_of(pops_nothing), arguments, StackSkew::by8);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().text().find("popped 0 bytes of arguments, not 8"), std::string::npos)
        << result.error().text();
}

TEST(CallWord, RefusesANullFunction) {
    auto result = call_word(0, {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text(), "call of a null function");
}

}  // namespace
}  // namespace host
