// Cabinets listed with libmspack: its decompressor's open() reads the
// header and the file table and nothing else, so a listing costs little
// and damaged data blocks do not matter. The library is built with 64-bit
// file offsets; this file is too (host/CMakeLists.txt), and the library's
// self-test confirms it before each use.
#include <mspack.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "panel/cabinet_files.h"
#include "panel/cabinet_name_text.h"

namespace host::panel {
namespace {

// The library's file and memory calls, as its own default ones do them,
// except that its messages ("WARNING; cabinet version is not 1.3") are
// dropped rather than printed: what matters comes back as an error code,
// and the tool's output stays its own. Files are only ever read.
FILE* as_file(mspack_file* file) {
    return reinterpret_cast<FILE*>(file);
}

mspack_file* open_file(mspack_system*, const char* name, int mode) {
    if (mode != MSPACK_SYS_OPEN_READ) return nullptr;
    return reinterpret_cast<mspack_file*>(std::fopen(name, "rb"));
}

void close_file(mspack_file* file) {
    std::fclose(as_file(file));
}

int read_file(mspack_file* file, void* buffer, int bytes) {
    if (bytes < 0) return -1;
    const std::size_t got = std::fread(buffer, 1, std::size_t(bytes), as_file(file));
    return got == 0 && std::ferror(as_file(file)) ? -1 : int(got);
}

int write_file(mspack_file*, void*, int) {
    return -1;
}

int seek_file(mspack_file* file, off_t offset, int mode) {
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET
                       : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR
                                                     : SEEK_END;
    return fseeko(as_file(file), offset, whence);
}

off_t tell_file(mspack_file* file) {
    return ftello(as_file(file));
}

void drop_message(mspack_file*, const char*, ...) {}

void* allocate(mspack_system*, std::size_t bytes) {
    return std::malloc(bytes);
}

void release(void* memory) {
    std::free(memory);
}

void copy_bytes(void* from, void* to, std::size_t bytes) {
    std::memmove(to, from, bytes);
}

mspack_system quiet_system = {open_file,    close_file, read_file, write_file, seek_file, tell_file,
                              drop_message, allocate,   release,   copy_bytes, nullptr};

std::string why(int code) {
    switch (code) {
        case MSPACK_ERR_OPEN:
            return "cannot be opened";
        case MSPACK_ERR_READ:
        case MSPACK_ERR_SEEK:
            return "cannot be read to the end of its file table: the cabinet is cut short";
        case MSPACK_ERR_SIGNATURE:
            return "is not a cabinet: it does not start with \"MSCF\"";
        case MSPACK_ERR_DATAFORMAT:
            return "is a damaged cabinet: its header or file table is not valid";
        case MSPACK_ERR_NOMEMORY:
            return "cannot be read: out of memory";
        default:
            return "cannot be read as a cabinet (libmspack error " + std::to_string(code) + ")";
    }
}

struct DecompressorDeleter {
    void operator()(mscab_decompressor* d) const { mspack_destroy_cab_decompressor(d); }
};

}  // namespace

Result<std::vector<std::string>> cabinet_file_names(const std::string& path) {
    int selftest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK)
        return Error::in(path,
                         "cannot be listed: libmspack does not use this build's file "
                         "offsets (self-test error " +
                             std::to_string(selftest) + ")");
    std::unique_ptr<mscab_decompressor, DecompressorDeleter> reader(
        mspack_create_cab_decompressor(&quiet_system));
    if (!reader) return Error::in(path, "cannot be listed: no cabinet reader (out of memory)");
    mscabd_cabinet* cabinet = reader->open(reader.get(), path.c_str());
    if (!cabinet) return Error::in(path, why(reader->last_error(reader.get())));
    std::vector<std::string> names;
    for (const mscabd_file* file = cabinet->files; file; file = file->next)
        names.push_back(
            cabinet_name_utf8(file->filename, (file->attribs & MSCAB_ATTRIB_UTF_NAME) != 0));
    reader->close(reader.get(), cabinet);
    return names;
}

}  // namespace host::panel
