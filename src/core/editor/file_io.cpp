/*
 * Reads and writes whole files with POSIX calls and turns errno codes into Russian reasons for
 * messages. Every failure throws std::runtime_error naming the action and the path.
 * writeFileAtomically writes into a hidden temporary beside the target, gives it the target's
 * permission bits (or the umask's default), syncs it, renames it over the target and syncs the
 * folder, so the target name holds either the old contents or the new ones.
 */
#include "editor/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace editor {
namespace {

std::string folderOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, so "." keeps the temporary and the folder sync in the
    // working folder.
    return parent.empty() ? "." : parent;
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " «" + path + "»: " + fileErrorReason(err));
}

mode_t modeForNewFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put straight back; a umask
    // of 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the rest goes in the next turn, and an
        // interrupted call is retried.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string fileErrorReason(int err) {
    switch (err) {
        case ENOENT: return "файл или папка не найдены";
        case EACCES:
        case EPERM: return "нет прав доступа";
        case ENOSPC: return "нет места на диске";
        case EDQUOT: return "превышена квота диска";
        case EROFS: return "диск доступен только для чтения";
        case EISDIR: return "это папка, а не файл";
        case ENOTDIR: return "часть пути не является папкой";
        case ENAMETOOLONG: return "слишком длинное имя файла";
        case EIO: return "ошибка ввода-вывода";
        // Codes not listed fall back to the C library's own text.
        default: return std::strerror(err);
    }
}

std::string readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Не удалось открыть файл", path, errno);
    struct stat st {};
    // Opening a folder read-only can succeed, so it is caught here and reported as EISDIR instead
    // of failing later in read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail("Не удалось прочитать файл", path, EISDIR);
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail("Не удалось прочитать файл", path, err);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    std::string tempName = folder + "/." + std::filesystem::path(path).filename().string() + ".XXXXXX";
    // mkostemp fills in the XXXXXX in place and creates the file exclusively; the leading dot
    // hides it in the folder.
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) fail("Не удалось создать файл в папке", folder, errno);

    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tempName.c_str());
        fail("Не удалось записать файл", path, err);
    };
    // Permissions are set before any data goes in, so the renamed file never shows the temporary's
    // restrictive mode.
    if (::fchmod(fd, modeForNewFile(path)) != 0) abandon(errno);
    if (!writeAll(fd, bytes)) abandon(errno);
    // The data must be on disk before the name points at it, or a power cut could
    // leave an empty file under the old name.
    if (::fsync(fd) != 0) abandon(errno);
    // close can report a write error held back until now, so it is checked; close has already
    // released fd, so abandon, which would close it again, is not used here.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tempName.c_str());
        fail("Не удалось записать файл", path, err);
    }
    // Within one folder rename replaces the target in a single step, so readers never see a
    // half-written file.
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tempName.c_str());
        fail("Не удалось записать файл", path, err);
    }
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder makes the rename itself durable; failing to open or sync it is ignored,
    // as the new file is already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace editor
