#include "platform/program_folder.h"

#include <windows.h>

#include "platform/wide_text.h"

namespace host {

// GetModuleFileNameW cuts a name that does not fit, and says so only by
// filling the whole buffer: try larger ones until it fits.
std::optional<std::string> program_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0) return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        if (name.size() >= 32768) return std::nullopt;  // longer than any path can be
        name.resize(name.size() * 2);
    }
    const size_t separator = name.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return std::nullopt;
    return utf8_from_wide(std::wstring_view(name).substr(0, separator));
}

}  // namespace host
