// The bytes of a file opened as a stream, read in large blocks: reading a
// byte at a time costs most of the time of loading a module, and more for a
// large file handed over by mistake.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace host {

// Everything from the stream's position to its end; `in.bad()` tells
// afterwards whether reading failed.
inline std::vector<uint8_t> read_to_end(std::istream& in) {
    std::vector<uint8_t> bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    return bytes;
}

}  // namespace host
