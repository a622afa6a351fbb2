#pragma once
// The file that keeps a bank's undo history: an SQLite database beside the bank,
// "test.mdb.history", with one row per change (its description, its changeset and
// the bank's content fingerprint before and after it). The bank's own tables are
// not touched, so the runner and older programs never see it.
//
// The file is attached to the bank's own connection as the schema "history": a
// change, its undo or its redo writes the bank and the history in one transaction,
// which SQLite commits to both files or to neither (a rollback journal per file
// and a super-journal naming both), whatever moment a crash or a full disk strikes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/sqlite_db.h"
#include "editor/undo/changeset.h"
#include "editor/undo/content_fingerprint.h"

namespace editor::undo {

// How many changes the history keeps; older ones are forgotten.
inline constexpr int kHistoryDepth = 100;

struct StoredChange {
    std::int64_t seq = 0;
    std::string description;
    Fingerprint before = 0;
    Fingerprint after = 0;
};

// The file is not an SQLite database or is damaged (not merely locked or unreadable).
class HistoryDamaged : public bank::BankError {
public:
    using bank::BankError::BankError;
};

class HistoryStore {
public:
    // Attaches the history file at path to db (made first, with the bank's mode and
    // group, when create is set and it is missing). The file's mode and group follow
    // the bank's, so it is never more readable than the bank. Must be called outside
    // a transaction. Throws HistoryDamaged for a damaged file, bank::BankError for
    // any other failure; the file is then not attached.
    HistoryStore(bank::Database& db, const std::string& path, bool create);
    // Detaches the file (when the connection still has it).
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Whether db still has the file attached: a connection closed and opened again
    // (as around a compaction in the window) has lost it.
    bool attached() const;
    // True when the file may be read but not written.
    bool readOnly() const;

    // Changes that can be undone, newest first, and changes undone that can be
    // redone, the next redo first.
    std::vector<StoredChange> done();
    std::vector<StoredChange> undone();
    // The fingerprint the bank must have for the history to apply, or nothing for
    // an empty history.
    std::optional<Fingerprint> expectedFingerprint();

    Changeset changeset(std::int64_t seq);
    // The writes below go into the transaction the caller has open on the bank.
    // A new change: the undone ones are dropped (a new change ends redo) and only
    // the last kHistoryDepth are kept.
    void append(const std::string& description, const Changeset& changeset, Fingerprint before, Fingerprint after);
    void setUndone(std::int64_t seq, bool undone);
    void clear();

private:
    std::vector<StoredChange> list(const char* sql);
    bank::Database& db_;
    sqlite3* handle_;  // the connection the file was attached to
};

// Gives the file at path the mode and group of the bank at bankPath where it is
// more open or of another group; a file the process does not own stays as it is.
void followBankPermissions(const std::string& path, const std::string& bankPath);

}  // namespace editor::undo
