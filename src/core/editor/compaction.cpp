// Compaction of a bank file, in place.
#include <filesystem>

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

}  // namespace

CompactSummary compactBank(const std::string& path) {
    CompactSummary summary;
    summary.bytesBefore = fileSize(path);
    bank::Database db = bank::openBank(path);
    requireWritable(db, "сжать её нельзя");
    restartCounters(db);
    // VACUUM rewrites the file in place through its rollback journal: the same
    // file, with its mode, owner, group and links, holds the old pages or the new
    // ones whatever moment a kill strikes, and other connections to it stay valid.
    if (sqlite3_exec(db.handle(), "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        bank::throwSqlite(db.handle(), "Не удалось сжать базу");
    summary.bytesAfter = fileSize(path);
    return summary;
}

}  // namespace editor
