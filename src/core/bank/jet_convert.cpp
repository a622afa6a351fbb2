/*
 * Converts an Access (Jet) bank into the program's SQLite format in place. The copy is written to
 * a temporary file beside the bank, given the original's permission bits and flushed. The original
 * then gets a backup name by hard link or rename, never overwriting a file, and the copy is
 * renamed over it. If that last rename fails, the backup step is undone. Every failure throws a
 * BankError whose message names the file.
 */
#include "bank/jet_convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bank/bank_error.h"
#include "bank/jet_bank.h"
#include "bank/schema.h"

namespace bank {
namespace {

namespace fs = std::filesystem;

// Bounds the search for a free backup name.
constexpr int kMaxBackups = 10000;

std::string folderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "bank.mdb" has an empty parent, which becomes ".".
    return folder.empty() ? "." : folder.string();
}

std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string reasonOf(int err) {
    switch (err) {
        case ENOSPC: return "на диске нет места";
        case EDQUOT: return "исчерпана дисковая квота";
        case EACCES:
        case EPERM: return "нет прав на запись в папку базы";
        case EROFS: return "папка базы доступна только для чтения";
        default: return std::strerror(err);
    }
}

[[noreturn]] void failConversion(const std::string& path, const std::string& reason) {
    throw BankError("Не удалось преобразовать базу Access «" + path + "»: " + reason + ". Файл не изменён.");
}

// Flushes a file or a folder entry to the disk, so that a power cut after the
// rename finds the new bank whole.
bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The converted copy while it is being written: beside the bank, so the final
// rename stays on one file system; removed with its journal unless kept.
class TempBank {
public:
    explicit TempBank(const std::string& bankPath) {
        std::string pattern = bankPath + ".converting-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemp creates a file under a unique name. Only the name is kept, since the SQLite copy
        // reopens it.
        int fd = ::mkstemp(name.data());
        if (fd < 0) failConversion(bankPath, "не удалось создать временный файл: " + reasonOf(errno));
        ::close(fd);
        path_ = name.data();
    }
    ~TempBank() {
        // After the final rename the path names the new bank itself, so it must not be unlinked.
        if (kept_) return;
        ::unlink(path_.c_str());
        ::unlink((path_ + "-journal").c_str());
    }
    TempBank(const TempBank&) = delete;
    TempBank& operator=(const TempBank&) = delete;

    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// The original under its backup name, never over an existing file.
struct Backup {
    std::string path;
    bool linked = false;  // false: the original was renamed away, not linked
};

bool linksUnsupported(int err) {
    return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS;
}

Backup makeBackup(const std::string& path) {
    bool canLink = true;
    for (int attempt = 0; attempt < kMaxBackups; ++attempt) {
        std::string candidate = jetBackupName(path, attempt);
        if (canLink) {
            // A link leaves the original at its own name, so undoing it only needs the extra name
            // removed.
            if (::link(path.c_str(), candidate.c_str()) == 0) return {candidate, true};
            // EEXIST means the name is taken; the next attempt's name is tried.
            if (errno == EEXIST) continue;
            if (!linksUnsupported(errno)) failConversion(path, "не удалось сохранить исходный файл: " + reasonOf(errno));
            canLink = false;  // FAT or a share without hard links: rename instead
        }
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return {candidate, false};
        if (errno == EEXIST) continue;
        // EINVAL or ENOSYS here means the no-replace flag is unsupported. Any other error ends the
        // conversion.
        if (errno != EINVAL && errno != ENOSYS)
            failConversion(path, "не удалось сохранить исходный файл: " + reasonOf(errno));
        // No atomic no-replace rename on this file system: look before renaming.
        std::error_code ec;
        // A name that exists, or whose existence cannot be checked, is skipped.
        if (fs::exists(candidate, ec) || ec) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) return {candidate, false};
        failConversion(path, "не удалось сохранить исходный файл: " + reasonOf(errno));
    }
    // Reached after kMaxBackups names were all taken.
    failConversion(path, "все имена для копии исходного файла заняты");
}

}  // namespace

std::string jetBackupName(const std::string& path, int attempt) {
    // For "b.mdb", attempt 0 gives "b.mdb.jet.bak" and attempt 2 gives "b.mdb.2.jet.bak".
    return attempt == 0 ? path + ".jet.bak" : path + "." + std::to_string(attempt) + ".jet.bak";
}

JetConversion convertJetBankInPlace(const std::string& path) {
    if (detectFileKind(path) != FileKind::Jet) throw BankError("Файл «" + path + "» не является базой Access (Jet)");
    struct stat original {};
    if (::stat(path.c_str(), &original) != 0) failConversion(path, reasonOf(errno));

    TempBank temp(path);
    // The copy is closed before chmod and fsync. A failed copy throws while the original is still
    // untouched.
    copyJetIntoSqlite(path, temp.path()).close();  // throws before anything is renamed
    // The mask keeps the permission, setuid, setgid and sticky bits of the original.
    if (::chmod(temp.path().c_str(), original.st_mode & 07777) != 0 || !syncPath(temp.path(), O_RDONLY))
        failConversion(path, "не удалось записать преобразованную базу: " + reasonOf(errno));

    Backup backup = makeBackup(path);
    if (::rename(temp.path().c_str(), path.c_str()) != 0) {
        int err = errno;
        // A linked backup is only an extra name and is removed. A renamed one is moved back to the
        // original name.
        if (backup.linked) ::unlink(backup.path.c_str());
        else ::rename(backup.path.c_str(), path.c_str());
        failConversion(path, "не удалось заменить файл: " + reasonOf(err));
    }
    temp.keep();
    // The folder is synced so the rename itself survives; a failure here is not reported.
    syncPath(folderOf(path), O_RDONLY | O_DIRECTORY);

    return {path, backup.path,
            "База Access «" + nameOf(path) + "» преобразована в формат программы; исходный файл сохранён как «" +
                nameOf(backup.path) + "»"};
}

}  // namespace bank
