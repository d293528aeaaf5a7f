/*
 * Converts in two calls each way: the first, given no buffer, returns the length needed, and the
 * second fills a string of that length. Text lengths are passed explicitly, so no closing NUL is
 * counted.
 */
#include "platform/wide_text.h"

#include <windows.h>

namespace host {

std::wstring wide_from_utf8(std::string_view text) {
    // The system call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

std::string utf8_from_wide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

}  // namespace host
