#pragma once
// Undo and redo of the editor's changes to a bank. Every change the editor makes
// runs inside an UndoableChange: one transaction, recorded as one changeset with
// a Russian description. Undo applies the changeset turned around, redo applies it
// again, each in one transaction of its own, which writes the history too (see
// HistoryStore). The history is used only while the bank's content fingerprint is
// the one it ends at: for a bank changed by another program or replaced it is
// foreign. A foreign history is kept and listed but never applied; the next
// change starts a new one in its place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bank/sqlite_db.h"
#include "editor/undo/changeset.h"
#include "editor/undo/content_fingerprint.h"

namespace editor::undo {

class HistoryStore;

class History {
public:
    // Opens the history of the bank db has open and checks that it belongs to the
    // bank's present content (see foreign() and note()); nothing is written. A bank
    // open for reading only has an empty history that records nothing.
    explicit History(bank::Database& db);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // "BANK.history": where the history of the bank at bankPath is kept.
    static std::string pathFor(const std::string& bankPath);

    // What the author should know about the history: that it is foreign or
    // damaged and the next change starts it anew, or that it cannot be kept.
    // Empty when all is well.
    const std::string& note() const { return note_; }

    // Descriptions of what can be undone, newest first, and of what can be
    // redone, the next first; none while the history is foreign.
    std::vector<std::string> undoable();
    std::vector<std::string> redoable();

    // The change an undo or a redo would take now, as the history file holds it:
    // another window on the same bank may have added or undone changes since.
    // None while the history is foreign.
    struct Step {
        std::int64_t seq = 0;
        std::string description;
    };
    std::optional<Step> nextUndo();
    std::optional<Step> nextRedo();

    // What the last undo or redo wrote to the bank, as a changeset (an undo's
    // is the change turned around); empty before any.
    const Changeset& lastApplied() const { return lastApplied_; }

    // The history does not end at the bank's present content.
    bool foreign() const { return foreign_; }
    // A foreign history's changes, newest first (undone ones included).
    std::vector<std::string> foreignChanges();

    // Undo the newest change / redo the last undone one; returns its description.
    // Throws Refusal with a Russian message, the bank and the history unchanged,
    // when there is nothing to undo, when the bank no longer matches the history
    // (which is then foreign) or when a row the change touched has been changed since.
    std::string undo();
    std::string redo();
    // The same, only when the step is still the one the author was shown; else
    // Refusal saying that the bank was changed in another window meanwhile.
    std::string undo(const Step& shown);
    std::string redo(const Step& shown);

private:
    friend class UndoableChange;
    bool recording() const { return recording_; }
    // Attaches the history file, also one another window made since this one
    // opened the bank.
    bool attachExisting();
    std::string attach(bool create);
    void prepareForChange();
    Fingerprint fingerprintBeforeChange();
    void record(const std::string& description, const Changeset& changeset, Fingerprint before, Fingerprint after);
    void recorded();
    void requireMatchingBank();
    // Changes whenever another connection commits to the bank (PRAGMA data_version).
    std::int64_t dataVersion();
    void becomeForeign();
    std::string apply(bool undo, const std::optional<Step>& shown);

    bank::Database& db_;
    std::string path_;
    std::unique_ptr<HistoryStore> store_;  // attached while the file exists
    bool recording_ = false;
    bool foreign_ = false;
    bool damaged_ = false;  // the file is no history; the next change makes it anew
    std::string note_;
    Changeset lastApplied_;
    // The data version at which the bank was last found to be where the history
    // ends; none until it is checked.
    std::optional<std::int64_t> matchedAtVersion_;
};

// One change of the editor: opens the transaction and starts recording; commit()
// takes the changeset, adds it to the history and commits both. Destroyed without
// commit() it rolls everything back. The editor's own functions open their
// transactions inside it as savepoints, so it wraps any of them unchanged. On a
// bank open for reading only it does nothing: the function inside refuses.
class UndoableChange {
public:
    UndoableChange(History& history, std::string description);
    void commit();
    UndoableChange(const UndoableChange&) = delete;
    UndoableChange& operator=(const UndoableChange&) = delete;

private:
    History& history_;
    std::string description_;
    std::optional<bank::Transaction> tx_;  // none on a bank open for reading only
    Fingerprint before_ = 0;
    std::unique_ptr<ChangeRecorder> recorder_;
};

}  // namespace editor::undo
