/*
 * Implements the replacing and appending writes with POSIX calls. Both go through FillAndClose,
 * which takes over the descriptor; Replace puts a temporary file, a flush and a rename around it,
 * and its mode argument sets a private file apart from an ordinary one. Errors travel as errno
 * values, saved before cleanup calls can overwrite them.
 */
#include "platform/system/SysFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sysfile {

namespace {

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal came before any byte was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing sets no errno; returning EIO keeps the loop from spinning.
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Closes fd in every case; the first error of the write, flush or close.
int FillAndClose(int fd, std::string_view bytes, bool bFlush)
{
    int error = WriteAll(fd, bytes);
    if (error == 0 && bFlush && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes a rename in the folder survive a power cut, not only a crash.
int FlushFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// A mode of 0 leaves the temporary file's own.
int Replace(const std::filesystem::path& path, std::string_view bytes, mode_t mode)
{
    std::string temp = path.string() + ".XXXXXX";
    // mkstemp puts the real name into temp in place of the six X's, and the rename and unlink
    // below rely on it.
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return errno;
    int error = mode == 0 || ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0)
        error = FillAndClose(fd, bytes, true);
    else
        ::close(fd);
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    // Until the rename succeeds the old file is untouched, so removing the temporary one undoes
    // the attempt.
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    return FlushFolder(path.parent_path());
}

} // namespace

int ReplaceFile(const std::filesystem::path& path, std::string_view bytes) { return Replace(path, bytes, 0); }

int ReplacePrivateFile(const std::filesystem::path& path, std::string_view bytes)
{
    return Replace(path, bytes, S_IRUSR | S_IWUSR);
}

int AppendToFile(const std::filesystem::path& path, std::string_view bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    return FillAndClose(fd, bytes, false);
}

} // namespace sysfile
