/*
 * Saves by writing a temporary file in the target's own folder and then giving it the final name
 * in one step: a rename to replace, a hard link to create. Both ways go through write_temporary,
 * which has the bytes synced and the mode set before that name changes, and both sync the folder
 * last. Error texts come from errno, so each is built before the clean-up calls that could change
 * it.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/utf8_path.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Reads errno as it stands, so it must run before any other call that may set it.
Error failed(const std::string& path, const std::string& what) {
    return Error::in(path, what + ": " + std::strerror(errno));
}

// A symbolic link is followed: the file it leads to is the one edited.
std::string file_of(const std::string& path) {
    // A rename onto the link itself would put a plain file in the link's place. A link that leads
    // nowhere comes back as given, and the caller's stat then reports it.
    std::error_code error;
    const fs::path at = path_of(path);
    if (!fs::is_symlink(at, error)) return utf8_of(at);
    const fs::path target = fs::canonical(at, error);
    return error ? utf8_of(at) : utf8_of(target);
}

// A file of `bytes` beside `path`, named after it, with the permissions
// (and, for root, the owner) of `like`; its name, or the error.
Result<std::string> write_temporary(const std::string& path, std::string_view bytes,
                                    const struct stat& like) {
    const fs::path at = path_of(path);
    // For "/a/panel.cfg" the pattern is "/a/.panel.cfg.XXXXXX"; mkstemp needs the six X's at the
    // end and overwrites them in `name`. Staying in one folder keeps both names on one file
    // system, which rename and link require.
    std::string name =
        utf8_of(at.parent_path() / path_of("." + utf8_of(at.filename()) + ".XXXXXX"));
    const int fd = mkstemp(name.data());
    if (fd < 0) return failed(path, "cannot write a new file beside it");
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was written: the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, so the loop goes on from `done`; a result of 0
        // counts as failure, or the loop could spin.
        written = n > 0;
        if (written) done += std::size_t(n);
    }
    // mkstemp makes the file private to its user, so the mode is set explicitly; the mask drops
    // the file type bits from st_mode.
    written = written && fsync(fd) == 0 && fchmod(fd, like.st_mode & 07777) == 0;
    if (written && geteuid() == 0) written = fchown(fd, like.st_uid, like.st_gid) == 0;
    // close may overwrite errno, so the first failure's reason is kept; when close alone failed,
    // its own errno is used.
    const int write_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        if (!written) errno = write_error;
        Error error = failed(path, "cannot write a new file beside it");
        ::unlink(name.c_str());
        return error;
    }
    return name;
}

// The folder's entry made lasting too.
void sync_folder(const std::string& path) {
    // Failures are ignored here: the file already has its final name, and only its lasting through
    // a crash is less certain.
    const int fd = ::open(utf8_of(path_of(path).parent_path()).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace

Status check_writable(const std::string& path) {
    struct stat st;
    if (::stat(file_of(path).c_str(), &st) != 0) return failed(path, "cannot be read");
    // The write bits of owner, group and others together: 0444 leaves 0 and is refused, even for
    // root, while 0644 leaves 0200 and passes.
    if ((st.st_mode & 0222) == 0)
        return Error::in(path, "is marked read-only (its permissions let no one write it)");
    if (::access(file_of(path).c_str(), W_OK) != 0)
        return failed(path, "may not be written by this user");
    return {};
}

Status replace_file(const std::string& path, std::string_view bytes) {
    const std::string file = file_of(path);
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return failed(path, "cannot be read");
    auto temporary = write_temporary(file, bytes, st);
    // write_temporary knew only the resolved file; its message is put under the path the caller
    // gave.
    if (!temporary) return Error::in(path, temporary.error().message);
    if (::rename(temporary->c_str(), file.c_str()) != 0) {
        Error error = failed(path, "cannot be replaced");
        ::unlink(temporary->c_str());
        return error;
    }
    sync_folder(file);
    return {};
}

Status create_file_like(const std::string& path, std::string_view bytes, const std::string& like) {
    struct stat st;
    if (::stat(file_of(like).c_str(), &st) != 0) return failed(like, "cannot be read");
    auto temporary = write_temporary(path, bytes, st);
    if (!temporary) return temporary.error();
    // A link, unlike a rename, never replaces a file that is there.
    const bool linked = ::link(temporary->c_str(), path.c_str()) == 0;
    // Built before the unlink, while errno is still link's. The unlink runs either way: after
    // success it removes only the second name, and the file stays under `path`.
    Error error = linked ? Error::plain("") : failed(path, "cannot be written");
    ::unlink(temporary->c_str());
    if (!linked) return error;
    sync_folder(path);
    return {};
}

}  // namespace host
