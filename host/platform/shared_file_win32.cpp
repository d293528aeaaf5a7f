/*
 * Opens the file through Win32, where the sharing can be chosen, takes its size, then wraps the
 * handle in a C descriptor and that in a FILE. Each layer takes over the one below, so a failure
 * closes just the outermost layer reached.
 */
#include "platform/shared_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/system_error.h"
#include "platform/wide_text.h"

namespace host {

Result<SharedFile> open_shared_for_reading(const std::string& path) {
    const HANDLE handle = CreateFileW(wide_from_utf8(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Error::plain(last_system_error());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        Error error = Error::plain(last_system_error());
        CloseHandle(handle);
        return error;
    }
    // From here the C library owns the handle: closing the FILE closes it.
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
    // The descriptor was not made, so the handle is still this function's to close.
    if (descriptor == -1) {
        CloseHandle(handle);
        return Error::plain("the C library took no more open files");
    }
    SharedFile opened;
    opened.file.reset(_fdopen(descriptor, "rb"));
    if (!opened.file) {
        // Closes the handle too; a CloseHandle beside it would close it twice.
        _close(descriptor);
        return Error::plain("the C library took no more open files");
    }
    opened.size = uint64_t(size.QuadPart);
    return opened;
}

}  // namespace host
