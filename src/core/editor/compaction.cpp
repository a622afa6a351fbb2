// Compaction of a bank file: a compacted copy is written beside the bank and
// renamed over it, so the file under the bank's name is always a whole bank, the
// old one or the compacted one.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "editor/file_io.h"
#include "editor/maintenance.h"

namespace editor {
namespace {

std::uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The old engine's compaction restarted every AutoNumber after the highest id in
// use. Doing the same keeps question ids small across repeated imports, which the
// 16-bit link Otveti.idvopr of older banks relies on.
void restartCounters(bank::Database& db) {
    auto exists = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'");
    if (!exists.step()) return;
    bank::Transaction tx(db);
    db.exec(
        "UPDATE sqlite_sequence SET seq = (SELECT COALESCE(MAX(id), 0) FROM Tema) WHERE name = 'Tema';"
        "UPDATE sqlite_sequence SET seq = (SELECT COALESCE(MAX(id), 0) FROM Voprosi) WHERE name = 'Voprosi';"
        "UPDATE sqlite_sequence SET seq = (SELECT COALESCE(MAX(id), 0) FROM Otveti) WHERE name = 'Otveti';");
    tx.commit();
}

[[noreturn]] void fail(const std::string& path, const std::string& step, int err) {
    throw bank::BankError("Не удалось сжать базу «" + path + "»: " + step + " (" + fileErrorReason(err) + ")");
}

void syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void removeIfPresent(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace

CompactSummary compactBank(const std::string& path) {
    CompactSummary summary;
    summary.bytesBefore = fileSize(path);
    bank::Database hold = bank::openBank(path);
    requireWritable(hold, "сжать её нельзя");
    // A reserved lock on the bank until the rename: nobody commits a change the
    // copy would not have. Compactions of one bank therefore run one at a time, so
    // a copy already there is a leftover of a killed one.
    bank::Transaction noWriters(hold);
    const std::string copy = path + ".compact.tmp";
    removeIfPresent(copy + "-journal");
    removeIfPresent(copy);
    try {
        {
            bank::Database source(path, bank::Database::Mode::ReadOnly);
            source.prepare("VACUUM INTO ?").bind(1, copy).run();
        }
        {
            bank::Database compacted(copy, bank::Database::Mode::ReadWrite);
            restartCounters(compacted);
        }
        syncPath(copy, O_RDONLY);
        if (::rename(copy.c_str(), path.c_str()) != 0) fail(path, "сжатая копия не заняла место базы", errno);
    } catch (...) {
        removeIfPresent(copy + "-journal");
        removeIfPresent(copy);
        throw;
    }
    // A journal beside the bank can only be a blank one left by a killed change of
    // the old file (a live one was rolled back when the lock was taken); it must
    // not meet the new file.
    removeIfPresent(path + "-journal");
    auto folder = std::filesystem::path(path).parent_path().string();
    syncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    summary.bytesAfter = fileSize(path);
    return summary;
}

}  // namespace editor
