#include "platform/content_digest.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {

// Windows' own cryptography (CNG), in every Windows since Vista.
std::string sha256_hex(std::string_view bytes) {
    std::vector<uint8_t> digest(32);
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool done = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0;
    done = done && BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) >= 0;
    // BCryptHashData takes at most a ULONG at a time.
    for (std::size_t at = 0; done && at < bytes.size(); at += 1u << 30) {
        const ULONG size = ULONG(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        done = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at)),
                              size, 0) >= 0;
    }
    done = done && BCryptFinishHash(hash, digest.data(), ULONG(digest.size()), 0) >= 0;
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    // No digest is no match: an empty one equals none that is asked for.
    if (!done) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace host
