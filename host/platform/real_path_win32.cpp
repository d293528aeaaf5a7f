#include "platform/real_path.h"

#include <windows.h>

#include <string_view>

#include "platform/system_error.h"
#include "platform/wide_text.h"

namespace host {

// The system resolves the path as it opens it; the handle then knows the
// file it reached, as \\?\C:\... or \\?\UNC\server\share\....
Result<std::string> real_path(const std::string& path) {
    const HANDLE handle = CreateFileW(wide_from_utf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Error::plain(last_system_error());
    std::wstring real(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(handle, real.data(), DWORD(real.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < real.size()) break;
        real.resize(length + 1);  // too small: the length asked for, with its NUL
    }
    Error failure = Error::plain(length == 0 ? last_system_error() : "");
    CloseHandle(handle);
    if (length == 0) return failure;
    real.resize(length);
    std::wstring_view spelled(real);
    if (spelled.starts_with(L"\\\\?\\UNC\\"))
        return utf8_from_wide(L"\\\\" + std::wstring(spelled.substr(8)));
    if (spelled.starts_with(L"\\\\?\\")) spelled.remove_prefix(4);
    return utf8_from_wide(spelled);
}

}  // namespace host
