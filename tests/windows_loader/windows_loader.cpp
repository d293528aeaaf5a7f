// Loads a gauge module with the real Windows loader (run under Wine by the
// tests) and prints what the simulator would find in it: the two exports,
// the gauge names reached through Linkage, every bitmap as LoadImage sees it
// and the version resource as the version API reads it. The substitute host
// prints the same report from its own loader; the two must agree.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

int fail(const char* path, const char* what) {
    std::fprintf(stderr, "%s: %s (error %lu)\n", path, what, GetLastError());
    return 1;
}

BOOL CALLBACK collect_bitmap_id(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<unsigned>*>(ids)->push_back(unsigned(uintptr_t(name)));
    }
    return TRUE;
}

void print_gauge_names(const uint8_t* linkage) {
    // The gauge list starts at byte 24 and ends with a null pointer.
    const uint32_t* gauges = reinterpret_cast<const uint32_t*>(linkage + 24);
    for (; *gauges != 0; ++gauges) {
        const uint8_t* header = reinterpret_cast<const uint8_t*>(uintptr_t(*gauges));
        const char* name = reinterpret_cast<const char*>(
            uintptr_t(*reinterpret_cast<const uint32_t*>(header + 4)));
        std::printf("gauge %s\n", name);
    }
}

bool print_bitmaps(HMODULE module) {
    std::vector<unsigned> ids;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(2), collect_bitmap_id, LONG_PTR(&ids));
    bool ok = true;
    for (unsigned id : ids) {
        HANDLE image =
            LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        DIBSECTION dib{};
        if (!image || GetObjectW(image, sizeof dib, &dib) != sizeof dib) {
            std::printf("bitmap %u not loadable\n", id);
            ok = false;
            continue;
        }
        std::printf("bitmap %u %ldx%ld %u-bit\n", id, dib.dsBm.bmWidth, dib.dsBm.bmHeight,
                    unsigned(dib.dsBm.bmBitsPixel));
        DeleteObject(image);
    }
    return ok;
}

bool print_version(const wchar_t* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    std::vector<uint8_t> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return false;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixed_bytes = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_bytes)) {
        return false;
    }
    std::printf("file version %u.%u.%u.%u\n", unsigned(HIWORD(fixed->dwFileVersionMS)),
                unsigned(LOWORD(fixed->dwFileVersionMS)), unsigned(HIWORD(fixed->dwFileVersionLS)),
                unsigned(LOWORD(fixed->dwFileVersionLS)));
    std::printf("product version %u.%u.%u.%u\n", unsigned(HIWORD(fixed->dwProductVersionMS)),
                unsigned(LOWORD(fixed->dwProductVersionMS)),
                unsigned(HIWORD(fixed->dwProductVersionLS)),
                unsigned(LOWORD(fixed->dwProductVersionLS)));

    // Each translation is a language and a code page, one word each.
    WORD* words = nullptr;
    UINT translation_bytes = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&words), &translation_bytes)) {
        return false;
    }
    std::vector<std::pair<WORD, WORD>> translations;
    for (UINT i = 0; i + 1 < translation_bytes / sizeof(WORD); i += 2) {
        translations.emplace_back(words[i], words[i + 1]);
        std::printf("translation %04x %u\n", words[i], words[i + 1]);
    }
    // The string names a version resource may carry, in the order the report
    // lists them.
    static const wchar_t* const names[] = {
        L"Comments",         L"CompanyName",  L"FileDescription",
        L"FileVersion",      L"InternalName", L"LegalCopyright",
        L"OriginalFilename", L"ProductName",  L"ProductVersion",
    };
    for (const auto& [language, code_page] : translations) {
        wchar_t table[16];
        swprintf(table, 16, L"%04x%04x", language, code_page);
        for (const wchar_t* name : names) {
            std::wstring query = std::wstring(L"\\StringFileInfo\\") + table + L"\\" + name;
            wchar_t* value = nullptr;
            UINT value_length = 0;
            if (VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value),
                               &value_length) &&
                value_length > 0) {
                std::printf("string %s %s = %s\n", utf8(table).c_str(), utf8(name).c_str(),
                            utf8(value).c_str());
            }
        }
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: windows_loader MODULE.gau\n");
        return 2;
    }
    const wchar_t* path = argv[1];
    const std::string name = utf8(path);
    HMODULE module = LoadLibraryW(path);
    if (!module) return fail(name.c_str(), "LoadLibrary refused the module");

    for (const char* symbol : {"Linkage", "ImportTable"}) {
        if (!GetProcAddress(module, symbol)) return fail(name.c_str(), symbol);
        std::printf("export %s\n", symbol);
    }
    print_gauge_names(reinterpret_cast<const uint8_t*>(GetProcAddress(module, "Linkage")));
    const bool bitmaps_ok = print_bitmaps(module);
    if (!print_version(path)) return fail(name.c_str(), "no readable version resource");
    FreeLibrary(module);
    return bitmaps_ok ? 0 : 1;
}
