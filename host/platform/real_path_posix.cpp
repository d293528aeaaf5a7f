/*
 * Resolves the path with canonical, which needs the whole path to exist, and turns its failure
 * into an error.
 */
#include "platform/real_path.h"

#include <filesystem>

#include "core/utf8_path.h"

namespace host {

Result<std::string> real_path(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path_of(path), error);
    if (error) return Error::plain(error.message());
    return utf8_of(real);
}

}  // namespace host
