// gtest's main, except for a test suite whose SetUpTestSuite failed: gtest
// would report each of its tests as skipped, and ctest counts a skipped
// test as no failure, so a suite that could not set itself up would pass
// unseen. Here the program ends at once, failing, before the first such
// test is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class SuiteSetUpFailure : public ::testing::EmptyTestEventListener {
    // Called after the suite's SetUpTestSuite has run, and before any
    // printer reports the test's end ("[  SKIPPED ]").
    void OnTestStart(const ::testing::TestInfo& test) override {
        const ::testing::TestSuite* suite =
            ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite == nullptr || !suite->ad_hoc_test_result().Failed()) return;
        std::printf("[  FAILED  ] %s: its SetUpTestSuite failed (see above), so %s.%s and the "
                    "suite's other tests cannot run\n",
                    test.test_suite_name(), test.test_suite_name(), test.name());
        std::fflush(stdout);
        std::_Exit(1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SuiteSetUpFailure);
    return RUN_ALL_TESTS();
}
