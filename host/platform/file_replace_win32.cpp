#include "platform/file_replace.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/system_error.h"
#include "platform/wide_text.h"

namespace host {
namespace {

// Another program holding the file open (an editor, a virus scanner)
// without letting it be deleted keeps it from being replaced: the rename
// fails with a sharing violation or access denied. Tried this often, this long
// apart, before giving up.
constexpr int kTries = 20;
constexpr DWORD kPauseMilliseconds = 100;

// The attributes a file keeps when it is replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

Error failed(const std::string& path, const std::string& what) {
    return Error::in(path, what + ": " + last_system_error());
}

std::wstring folder_of(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator);
}

std::wstring name_of(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// A file of `bytes` beside `path`, named after it; its name, or the error.
Result<std::wstring> write_temporary(const std::string& path, std::string_view bytes) {
    const std::wstring wide = wide_from_utf8(path);
    for (unsigned attempt = 0;; ++attempt) {
        const std::wstring name = folder_of(wide) + L"\\." + name_of(wide) + L"." +
                                  std::to_wstring(GetCurrentProcessId()) + L"." +
                                  std::to_wstring(attempt) + L".tmp";
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS && attempt < 100) continue;
            return failed(path, "cannot write a new file beside it");
        }
        bool written = true;
        for (std::size_t done = 0; written && done < bytes.size();) {
            DWORD n = 0;
            const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 24));
            written = WriteFile(file, bytes.data() + done, chunk, &n, nullptr) && n > 0;
            done += n;
        }
        written = written && FlushFileBuffers(file);
        Error error =
            written ? Error::plain("") : failed(path, "cannot write a new file beside it");
        CloseHandle(file);
        if (!written) {
            DeleteFileW(name.c_str());
            return error;
        }
        return name;
    }
}

bool worth_another_try(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_LOCK_VIOLATION;
}

// The file's access rules (its DACL) given to `temporary`, which a rename
// does not carry over. A file whose rules cannot be read has none of its
// own to keep: the new one takes its folder's, as any file made there.
Status give_security(const std::wstring& file, const std::wstring& temporary,
                     const std::string& path) {
    DWORD size = 0;
    GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    if (size == 0) return {};
    std::string descriptor(size, '\0');
    if (!GetFileSecurityW(file.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
        return {};
    if (!SetFileSecurityW(temporary.c_str(), DACL_SECURITY_INFORMATION, descriptor.data()))
        return failed(path, "cannot give the new file beside it the file's permissions");
    return {};
}

}  // namespace

Status check_writable(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide_from_utf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failed(path, "cannot be read");
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Error::in(path, "is marked read-only (its Read-only attribute is set)");
    return {};
}

Status replace_file(const std::string& path, std::string_view bytes) {
    auto temporary = write_temporary(path, bytes);
    if (!temporary) return temporary.error();
    const std::wstring target = wide_from_utf8(path);
    // A rename over the file, which leaves no moment without it (Wine's
    // ReplaceFile does: the file is gone between its steps), after the new
    // file is given what a rename does not carry over: the file's
    // permissions, and its attributes once it stands in its place.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (Status secured = give_security(target, *temporary, path); !secured) {
        DeleteFileW(temporary->c_str());
        return secured;
    }
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(temporary->c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            if (attributes != INVALID_FILE_ATTRIBUTES)
                SetFileAttributesW(target.c_str(), attributes & kKeptAttributes);
            return {};
        }
        const DWORD error = GetLastError();
        if (attempt >= kTries || !worth_another_try(error)) {
            Error failure = failed(path, "cannot be replaced");
            if (worth_another_try(error)) failure.message += " (another program may hold it open)";
            DeleteFileW(temporary->c_str());
            return failure;
        }
        Sleep(kPauseMilliseconds);
    }
}

Status create_file_like(const std::string& path, std::string_view bytes, const std::string& like) {
    (void)like;  // a new file takes its folder's security, as any file made there
    auto temporary = write_temporary(path, bytes);
    if (!temporary) return temporary.error();
    // Without MOVEFILE_REPLACE_EXISTING no file that is there is replaced.
    if (MoveFileExW(temporary->c_str(), wide_from_utf8(path).c_str(), MOVEFILE_WRITE_THROUGH))
        return {};
    Error error = failed(path, "cannot be written");
    DeleteFileW(temporary->c_str());
    return error;
}

}  // namespace host
