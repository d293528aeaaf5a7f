// A record of the loaded module compared word by word with what it should
// hold: the words named are expected with their values, every other word of
// the record must be 0. Differences come back as readable lines, so that a
// failure says which byte of which record is wrong.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/hex.h"

namespace toggle_artifacts {

using Words = std::map<uint32_t, uint32_t>;  // byte offset -> word

inline std::vector<std::string> word_differences(const std::string& record, uint32_t address,
                                                 uint32_t size, const Words& expected) {
    std::vector<std::string> differences;
    for (uint32_t offset = 0; offset < size; offset += 4) {
        uint32_t actual;
        std::memcpy(&actual, reinterpret_cast<const void*>(uintptr_t(address + offset)), 4);
        auto it = expected.find(offset);
        uint32_t wanted = it == expected.end() ? 0 : it->second;
        if (actual != wanted)
            differences.push_back(record + " byte " + std::to_string(offset) + " holds " +
                                  host::hex(actual) + ", not " + host::hex(wanted));
    }
    return differences;
}

}  // namespace toggle_artifacts
