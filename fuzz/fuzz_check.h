// What every fuzz target shares: a broken invariant stops the process with a
// message, which libFuzzer reports as a crash and keeps the input for; and
// the built modules, loaded once per process from dist/.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
    std::abort();
}

inline void check(bool holds, const std::string& what) {
    if (!holds) fail(what);
}

// A refusal by a reader of a module read as `file`: an error that names that
// file and says what is wrong.
template <class T>
void expect_clear_refusal(const host::Result<T>& result, const std::string& file,
                          const std::string& step) {
    if (result) return;
    const host::Error& error = result.error();
    check(error.file == file,
          step + ": the error names '" + error.file + "', not " + file + ": " + error.text());
    check(!error.message.empty(), step + ": an error without a message");
    check(error.text().starts_with(file + ": "),
          step + ": '" + error.text() + "' does not begin with the file");
}

// Whether the file holds `value` in a word, at any offset (a word the
// loader relocated counted as the file holds it): such a number is the
// file's, and told as it stands.
inline bool held_in_the_file(const host::LoadedModule& module, uint32_t value) {
    const host::ImageRange range = module.range();
    const uint32_t moved = range.base - module.preferred_base();
    const auto* bytes = reinterpret_cast<const uint8_t*>(uintptr_t(range.base));
    for (uint32_t at = 0; at + 4 <= range.size; ++at) {
        uint32_t word;
        std::memcpy(&word, bytes + at, 4);
        const auto [first, last] =
            std::equal_range(range.relocated.begin(), range.relocated.end(), at);
        if (word - uint32_t(last - first) * moved == value) return true;
    }
    return false;
}

// A message of a reader, checked to name no address where the module's image
// lies in this process: each of its addresses is told at the preferred base
// (image/image_range.h), so that it reads the same at any base. A number
// the file holds that happens to be such an address (a fuzzed one may) is
// the file's, told as it stands.
inline void expect_told_addresses(const host::LoadedModule& module, const std::string& text) {
    const uint64_t base = module.base(), size = module.image_size();
    const uint64_t preferred = module.preferred_base();
    // Where the two ranges overlap, an address cannot be told from its told form.
    if (base <= preferred + size && preferred <= base + size) return;
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
        uint64_t value = 0;
        size_t digits = 0;
        for (size_t i = at + 2; i < text.size() && digits < 16; ++i, ++digits) {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) break;
            value = value * 16 + uint64_t(digit);
        }
        if (digits == 0 || digits > 8 || value < base || value > base + size) continue;
        check(held_in_the_file(module, uint32_t(value)),
              "a message names the address where the image lies in this process: " + text);
    }
}

struct BuiltModule {
    host::LoadedModule image;
    host::ModuleRecords records;
};

// dist/<name>.gau with its records; a module that does not load stops the
// target, since there is nothing to fuzz then.
inline BuiltModule load_built(const std::string& name) {
    auto image = host::load_module(std::string(GAUGE_DIST_DIR) + "/" + name + ".gau");
    if (!image) fail(image.error().text());
    auto records = host::read_module_records(*image);
    if (!records) fail(records.error().text());
    return {std::move(image).value(), std::move(records).value()};
}

}  // namespace fuzz
