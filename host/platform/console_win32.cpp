#include "platform/console.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/console_stream_win32.h"
#include "platform/wide_text.h"

namespace host {
namespace {

// The console outlives the program (a command prompt): its code page is
// put back as the program ends.
UINT g_previous_output_page = 0;

void restore_output_page() {
    std::cout.flush();
    std::cerr.flush();
    SetConsoleOutputCP(g_previous_output_page);
}

// For each argument of a command line, whether a double quote stood in
// it, splitting as the system's CommandLineToArgvW does: the first
// argument ends at the first space or tab outside quotes; after it, a
// quote preceded by an odd number of backslashes is a letter, any other
// opens or closes quoting.
std::vector<bool> quoted_arguments(std::wstring_view line) {
    std::vector<bool> quoted;
    std::size_t i = 0;
    const auto blank = [&](std::size_t at) { return line[at] == L' ' || line[at] == L'\t'; };
    bool first = true;
    while (true) {
        if (!first)
            while (i < line.size() && blank(i)) ++i;
        if (i >= line.size()) break;
        bool inside = false, had_quote = false;
        std::size_t backslashes = 0;
        for (; i < line.size() && (inside || !blank(i)); ++i) {
            if (line[i] == L'\\' && !first) {
                ++backslashes;
                continue;
            }
            if (line[i] == L'"' && (first || backslashes % 2 == 0)) {
                had_quote = true;
                // Inside quotes, "" is a quote letter and quoting goes on.
                if (inside && !first && i + 1 < line.size() && line[i + 1] == L'"')
                    ++i;
                else
                    inside = !inside;
            }
            backslashes = 0;
        }
        quoted.push_back(had_quote);
        first = false;
    }
    return quoted;
}

// The files and folders that an argument's last part matches when it
// holds * or ?, each after the folder part as written; none when it holds
// no wildcard or matches nothing.
std::vector<std::string> wildcard_matches(const std::string& pattern) {
    const std::size_t cut = pattern.find_last_of("\\/:");
    const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    if (pattern.find_first_of("*?", folder.size()) == std::string::npos) return {};
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(wide_from_utf8(pattern).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::vector<std::string> names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(utf8_from_wide(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + name;
    return names;
}

}  // namespace

void use_utf8_console() {
    // The program's streams go to a console as UTF-16; what else writes
    // bytes to it (the C library's own output) is read as UTF-8.
    write_wide_to_consoles();
    const UINT page = GetConsoleOutputCP();
    if (page == 0 || page == CP_UTF8) return;  // no console, or UTF-8 already
    if (!SetConsoleOutputCP(CP_UTF8)) return;
    g_previous_output_page = page;
    std::atexit(restore_output_page);
}

int console_width() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    const wchar_t* line = GetCommandLineW();
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(line, &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<CommandArgument> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back({utf8_from_wide(wide[i]), false});
    LocalFree(wide);
    // Which arguments were quoted, from the line itself; should the two
    // readings not agree on the count, nothing counts as unquoted.
    const std::vector<bool> quoted = quoted_arguments(line);
    for (std::size_t i = 0; i < arguments.size(); ++i)
        arguments[i].quoted = quoted.size() != arguments.size() || quoted[i];
    return expand_wildcards(arguments);
}

std::vector<std::string> expand_wildcards(const std::vector<CommandArgument>& arguments) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CommandArgument& argument = arguments[i];
        std::vector<std::string> matches;
        if (i > 0 && !argument.quoted) matches = wildcard_matches(argument.text);
        if (matches.empty())
            texts.push_back(argument.text);
        else
            texts.insert(texts.end(), matches.begin(), matches.end());
    }
    return texts;
}

}  // namespace host
