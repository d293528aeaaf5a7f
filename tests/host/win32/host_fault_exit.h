// How a process ends when the host's own code reads address 0: Windows ends
// it with the exception's code as its exit status.
#pragma once

#include <gtest/gtest.h>

namespace host::testing {

inline auto ended_by_host_fault() {
    constexpr unsigned kAccessViolation = 0xC0000005;
    return ::testing::ExitedWithCode(int(kAccessViolation));
}

}  // namespace host::testing
