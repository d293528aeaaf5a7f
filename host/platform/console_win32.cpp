#include "platform/console.h"

#include <windows.h>

#include <cstdlib>

#include "platform/wide_text.h"

namespace host {
namespace {

// The console outlives the program (a command prompt): its code page is
// put back as the program ends.
UINT g_previous_output_page = 0;

void restore_output_page() {
    SetConsoleOutputCP(g_previous_output_page);
}

}  // namespace

void use_utf8_console() {
    const UINT page = GetConsoleOutputCP();
    if (page == 0 || page == CP_UTF8) return;  // no console, or UTF-8 already
    if (!SetConsoleOutputCP(CP_UTF8)) return;
    g_previous_output_page = page;
    std::atexit(restore_output_page);
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8_from_wide(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace host
