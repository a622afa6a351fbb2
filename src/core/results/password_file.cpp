/*
 * Writes one password line into a libpq-style password file. It reads the old file, drops the line
 * whose first four fields match the target, and appends the new line. The file is then replaced by
 * writing a temporary beside it and renaming it over the old one. field escapes each value so it
 * stays a single field.
 */
#include "results/password_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace results {
namespace {

// ':' and '\' inside a field are written with a backslash before them.
std::string field(const std::string& value) {
    // An empty value becomes "*", which the file format reads as matching anything.
    if (value.empty()) return "*";
    std::string escaped;
    for (char c : value) {
        if (c == ':' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string failure(const std::string& path) {
    return "Не удалось записать пароль в файл «" + path + "»: " + std::strerror(errno);
}

}  // namespace

std::string defaultPasswordFile() {
    if (const char* file = std::getenv("PGPASSFILE"); file && *file) return file;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.pgpass";
}

void savePassword(const std::string& path, const PasswordFor& who, const std::string& password) {
    if (password.find_first_of("\r\n") != std::string::npos)
        throw std::runtime_error("Пароль не может содержать перевод строки");
    // rfind(key, 0) is a prefix test, so a line that starts with the same four escaped fields is
    // dropped and replaced. If no file exists yet, the stream reads nothing and only the new line
    // is written.
    const std::string key =
        field(who.host) + ":" + field(who.port) + ":" + field(who.database) + ":" + field(who.user) + ":";
    std::string text;
    {
        std::ifstream old(path);
        for (std::string line; std::getline(old, line);)
            if (line.rfind(key, 0) != 0) text += line + "\n";
    }
    text += key + field(password) + "\n";

    // A leftover temporary is unlinked first so that O_EXCL can create a fresh one with mode 0600.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) throw std::runtime_error(failure(path));
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // errno is saved before close can change it, so the message names the write or fsync failure.
    // When rename fails, the message uses rename's errno instead.
    int saved = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (!written) errno = saved;
        std::string message = failure(path);
        ::unlink(temporary.c_str());
        throw std::runtime_error(message);
    }
}

}  // namespace results
