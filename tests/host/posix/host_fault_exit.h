// How a process ends when the host's own code reads address 0: POSIX kills
// it with SIGSEGV.
#pragma once

#include <gtest/gtest.h>

#include <csignal>

namespace host::testing {

inline auto ended_by_host_fault() {
    return ::testing::KilledBySignal(SIGSEGV);
}

}  // namespace host::testing
