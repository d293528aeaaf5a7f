#include "platform/program_folder.h"

#include <windows.h>

#include <string>

namespace host {

// GetModuleFileNameW cuts a name that does not fit, and says so only by
// filling the whole buffer: try larger ones until it fits.
std::optional<std::filesystem::path> program_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0) return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        if (name.size() >= 32768) return std::nullopt;  // longer than any path can be
        name.resize(name.size() * 2);
    }
}

}  // namespace host
