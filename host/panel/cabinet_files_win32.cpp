// Cabinets listed with the system's own cabinet library (cabinet.dll, its
// FDI functions, on every Windows). FDICopy walks the file table and asks,
// file by file, whether to unpack it; each is declined, so the listing
// reads the header and the table and decompresses nothing.
//
// FDI opens files through callbacks by a name it builds from a folder and
// a file name of at most 256 bytes each, in the code page. The path is
// held here instead, as UTF-16, and FDI is handed a placeholder name, so
// that a path of any length and any characters opens.
#include <windows.h>
// windows.h first: fdi.h uses its types.
#include <fdi.h>
#include <fcntl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/byte_view.h"
#include "panel/cabinet_files.h"
#include "panel/cabinet_name_text.h"
#include "platform/wide_text.h"

namespace host::panel {
namespace {

// The name FDI is given for the cabinet (FDICopy takes it as char*).
char g_placeholder[] = "cabinet";

// The cabinet the callbacks below open on this thread: FDI's open
// callback carries no context of its own.
thread_local const std::wstring* t_opening = nullptr;

FNALLOC(allocate) {
    return ::operator new(cb, std::nothrow);
}

FNFREE(release) {
    ::operator delete(pv);
}

// Only ever read: FDI asks to open nothing else while every file is
// declined, and a continuation cabinet it might ask for is not opened.
FNOPEN(open_file) {
    (void)pmode;
    if ((oflag & (_O_WRONLY | _O_RDWR | _O_CREAT)) != 0) return -1;
    if (t_opening == nullptr || std::string_view(pszFile) != g_placeholder) return -1;
    HANDLE file = CreateFileW(t_opening->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? -1 : INT_PTR(file);
}

FNREAD(read_file) {
    DWORD got = 0;
    if (!ReadFile(HANDLE(hf), pv, cb, &got, nullptr)) return UINT(-1);
    return got;
}

FNWRITE(write_file) {
    (void)hf, (void)pv, (void)cb;
    return UINT(-1);
}

FNCLOSE(close_file) {
    return CloseHandle(HANDLE(hf)) ? 0 : -1;
}

// FDI's seek types are the C library's, which are the system's move methods.
FNSEEK(seek_file) {
    const DWORD to = SetFilePointer(HANDLE(hf), dist, nullptr, DWORD(seektype));
    return to == INVALID_SET_FILE_POINTER ? -1 : __LONG32(to);
}

// Every file's name, in table order; none is unpacked.
FNFDINOTIFY(note_file) {
    auto* names = static_cast<std::vector<std::string>*>(pfdin->pv);
    switch (fdint) {
        case fdintCOPY_FILE:
        case fdintPARTIAL_FILE:
            names->push_back(cabinet_name_utf8(pfdin->psz1, (pfdin->attribs & _A_NAME_IS_UTF) != 0));
            return 0;
        case fdintNEXT_CABINET:
            return -1;
        default:
            return 0;
    }
}

constexpr char kCutShort[] =
    "cannot be read to the end of its file table: the cabinet is cut short";
constexpr char kDamaged[] = "is a damaged cabinet: its header or file table is not valid";

// The cabinet header's fields read before FDI is asked (CFHEADER).
constexpr uint32_t kSignature = 0x4643534D;  // "MSCF"
constexpr uint64_t kCabinetSize = 8;         // the whole cabinet's bytes
constexpr uint64_t kFolderCount = 26;
constexpr uint64_t kFileCount = 28;
constexpr uint64_t kHeaderSize = 36;

struct CabinetStart {
    std::vector<uint8_t> bytes;  // up to kHeaderSize
    uint64_t file_size = 0;
};

// The file's first bytes and its size; nothing when it cannot be opened
// (or is a folder).
std::optional<CabinetStart> read_start(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    CabinetStart start;
    LARGE_INTEGER size{};
    DWORD got = 0;
    start.bytes.resize(kHeaderSize);
    const bool read = GetFileSizeEx(file, &size) &&
                      ReadFile(file, start.bytes.data(), DWORD(kHeaderSize), &got, nullptr);
    CloseHandle(file);
    if (!read) return std::nullopt;
    start.bytes.resize(got);
    start.file_size = uint64_t(size.QuadPart);
    return start;
}

std::string why(const ERF& error) {
    switch (error.erfOper) {
        case FDIERROR_CABINET_NOT_FOUND:
            return "cannot be opened";
        case FDIERROR_NOT_A_CABINET:
            return "is not a cabinet: it does not start with \"MSCF\"";
        case FDIERROR_UNKNOWN_CABINET_VERSION:
            return "is a cabinet of a version the system's cabinet library does not read";
        case FDIERROR_CORRUPT_CABINET:
        case FDIERROR_RESERVE_MISMATCH:
            return kDamaged;
        case FDIERROR_ALLOC_FAIL:
            return "cannot be read: out of memory";
        default:
            return "cannot be read as a cabinet (cabinet.dll error " + std::to_string(error.erfOper) +
                   ")";
    }
}

struct FdiDestroyer {
    void operator()(void* fdi) const { FDIDestroy(fdi); }
};

}  // namespace

Result<std::vector<std::string>> cabinet_file_names(const std::string& path) {
    const std::wstring wide = wide_from_utf8(path);
    const std::optional<CabinetStart> start = read_start(wide);
    if (!start) return Error::in(path, "cannot be opened");
    // What FDI would call only "corrupt", said as the other platform's
    // reader says it (libmspack reads the same header fields).
    const ByteView header(start->bytes, path);
    if (header.u32(0) != kSignature)
        return Error::in(path, "is not a cabinet: it does not start with \"MSCF\"");
    const bool cut_short = start->file_size < header.u32(kCabinetSize);
    if (!header.contains(0, kHeaderSize))
        return Error::in(path, kCutShort);
    if (header.u16(kFolderCount) == 0 || header.u16(kFileCount) == 0)
        return Error::in(path, kDamaged);

    ERF error{};
    std::unique_ptr<void, FdiDestroyer> fdi(FDICreate(allocate, release, open_file, read_file,
                                                      write_file, close_file, seek_file, cpuUNKNOWN,
                                                      &error));
    if (!fdi) return Error::in(path, "cannot be listed: the system's cabinet library " + why(error));
    std::vector<std::string> names;
    t_opening = &wide;
    char no_folder[] = "";
    const BOOL listed =
        FDICopy(fdi.get(), g_placeholder, no_folder, 0, note_file, nullptr, &names);
    t_opening = nullptr;
    if (!listed) return Error::in(path, cut_short ? kCutShort : why(error));
    return names;
}

}  // namespace host::panel
