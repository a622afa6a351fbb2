#pragma once
// The file that keeps a bank's undo history: an SQLite database beside the bank,
// "test.mdb.history", with one row per change (its description, its changeset and
// the bank's content fingerprint before and after it). The bank's own tables are
// not touched, so the runner and older programs never see it.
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

class HistoryStore {
public:
    // Opens (or creates) the history file at path. Throws bank::BankError.
    explicit HistoryStore(const std::string& path);

    // Changes that can be undone, newest first, and changes undone that can be
    // redone, the next redo first.
    std::vector<StoredChange> done();
    std::vector<StoredChange> undone();
    // The fingerprint the bank must have for the history to apply, or nothing for
    // an empty history.
    std::optional<Fingerprint> expectedFingerprint();

    Changeset changeset(std::int64_t seq);
    // A new change: the undone ones are dropped (a new change ends redo) and only
    // the last kHistoryDepth are kept.
    void append(const std::string& description, const Changeset& changeset, Fingerprint before, Fingerprint after);
    void setUndone(std::int64_t seq, bool undone);
    void clear();

private:
    std::vector<StoredChange> list(const char* sql);
    bank::Database db_;
};

}  // namespace editor::undo
