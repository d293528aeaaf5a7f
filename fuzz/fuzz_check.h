// What every fuzz target shares: a broken invariant stops the process with a
// message, which libFuzzer reports as a crash and keeps the input for; and
// the built modules, loaded once per process from dist/.
#pragma once

#include <cstdio>
#include <cstdlib>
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
