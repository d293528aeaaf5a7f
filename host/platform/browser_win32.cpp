#include "platform/browser.h"

#include <windows.h>
// The shell's declarations build on windows.h's.
#include <shellapi.h>

#include "platform/wide_text.h"

namespace host {

// ShellExecuteW returns a number above 32 when it worked, and an error
// code as a fake handle otherwise.
Status open_in_browser(const std::string& url) {
    const std::wstring wide = wide_from_utf8(url);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        return Error::plain("the desktop could not open it (error " + std::to_string(result) + ")");
    return {};
}

}  // namespace host
