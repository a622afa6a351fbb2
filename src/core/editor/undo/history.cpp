#include "editor/undo/history.h"

#include <filesystem>

#include "editor/editor_error.h"
#include "editor/undo/history_store.h"

namespace editor::undo {

std::string History::pathFor(const std::string& bankPath) { return bankPath + ".history"; }

History::History(bank::Database& db) : db_(db) {
    if (db.isReadOnly()) return;
    recording_ = true;
    const std::string path = pathFor(db.path());
    // The file is made by the first change: opening a bank leaves nothing beside it.
    if (!std::filesystem::exists(path)) return;
    try {
        store_ = std::make_unique<HistoryStore>(path);
        store_->expectedFingerprint();
    } catch (const std::exception&) {
        // A history file spoilt (say by a power cut) is started anew.
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        try {
            store_ = std::make_unique<HistoryStore>(path);
            note_ = "История изменений базы «" + db.path() + "» была повреждена и начата заново.";
        } catch (const std::exception& e) {
            note_ = std::string("История изменений не ведётся: ") + e.what();
            recording_ = false;
            return;
        }
    }
    try {
        requireMatchingBank();
    } catch (const Refusal&) {
        // The note says it; the author simply starts a new history.
    }
}

History::~History() = default;

void History::drop(const std::string& reason) {
    store_->clear();
    note_ = reason;
}

// Checked before the history is used: a history is never applied to a bank whose
// content is not the one it ends at.
void History::requireMatchingBank() {
    if (!store_) return;
    auto expected = store_->expectedFingerprint();
    if (!expected || *expected == contentFingerprint(db_)) return;
    drop("История изменений базы «" + db_.path() +
         "» удалена: база изменена другой программой или заменена после последнего изменения в редакторе, "
         "поэтому прежние изменения отменить нельзя.");
    throw Refusal(note_);
}

void History::openStoreMadeMeanwhile() {
    if (store_ || !recording_ || !std::filesystem::exists(pathFor(db_.path()))) return;
    try {
        store_ = std::make_unique<HistoryStore>(pathFor(db_.path()));
    } catch (const std::exception&) {
        // Read again at the next look; a change made here starts it anew.
    }
}

namespace {

std::optional<History::Step> firstStep(const std::vector<StoredChange>& changes) {
    if (changes.empty()) return std::nullopt;
    return History::Step{changes.front().seq, changes.front().description};
}

}  // namespace

std::optional<History::Step> History::nextUndo() {
    openStoreMadeMeanwhile();
    return store_ ? firstStep(store_->done()) : std::nullopt;
}

std::optional<History::Step> History::nextRedo() {
    openStoreMadeMeanwhile();
    return store_ ? firstStep(store_->undone()) : std::nullopt;
}

namespace {

// The step shown to the author is no longer the one the history would take.
[[noreturn]] void refuseChangedMeanwhile(bool undo, const History::Step& shown,
                                         const std::optional<History::Step>& now) {
    std::string text = std::string(undo ? "Отменить" : "Повторить") + " «" + shown.description + "» нельзя: ";
    if (now)
        text += std::string("базу изменили в другом окне редактора, и теперь ") +
                (undo ? "последнее изменение" : "первое из отменённых изменений") + " — «" + now->description + "».";
    else
        text += "в другом окне редактора историю изменений базы уже изменили.";
    throw Refusal(text + " База осталась такой, какой была; меню «Правка» показывает историю такой, какая она теперь.");
}

}  // namespace

std::string History::undo(const Step& shown) {
    const auto now = nextUndo();
    if (!now || now->seq != shown.seq) refuseChangedMeanwhile(true, shown, now);
    return undo();
}

std::string History::redo(const Step& shown) {
    const auto now = nextRedo();
    if (!now || now->seq != shown.seq) refuseChangedMeanwhile(false, shown, now);
    return redo();
}

std::vector<std::string> History::undoable() {
    openStoreMadeMeanwhile();
    std::vector<std::string> result;
    if (store_)
        for (auto& c : store_->done()) result.push_back(c.description);
    return result;
}

std::vector<std::string> History::redoable() {
    openStoreMadeMeanwhile();
    std::vector<std::string> result;
    if (store_)
        for (auto& c : store_->undone()) result.push_back(c.description);
    return result;
}

namespace {

std::string conflictMessage(const char* verb, const std::string& description, const ApplyConflict& conflict) {
    return std::string(verb) + " «" + description + "» нельзя: " + conflict.what() +
           ". База осталась такой, какой была.";
}

}  // namespace

std::string History::undo() {
    openStoreMadeMeanwhile();
    auto done = store_ ? store_->done() : std::vector<StoredChange>{};
    if (done.empty()) throw Refusal("Отменять нечего: в истории изменений базы нет изменений.");
    const StoredChange& change = done.front();
    {
        bank::Transaction tx(db_);
        requireMatchingBank();
        try {
            applyChangeset(db_, invertChangeset(store_->changeset(change.seq)));
        } catch (const ApplyConflict& conflict) {
            throw Refusal(conflictMessage("Отменить", change.description, conflict));
        }
        tx.commit();
    }
    store_->setUndone(change.seq, true);
    return change.description;
}

std::string History::redo() {
    openStoreMadeMeanwhile();
    auto undone = store_ ? store_->undone() : std::vector<StoredChange>{};
    if (undone.empty()) throw Refusal("Повторять нечего: отменённых изменений нет.");
    const StoredChange& change = undone.front();
    {
        bank::Transaction tx(db_);
        requireMatchingBank();
        try {
            applyChangeset(db_, store_->changeset(change.seq));
        } catch (const ApplyConflict& conflict) {
            throw Refusal(conflictMessage("Повторить", change.description, conflict));
        }
        tx.commit();
    }
    store_->setUndone(change.seq, false);
    return change.description;
}

Fingerprint History::fingerprintBeforeChange() {
    // The history's end is the bank's content as long as only this editor wrote it;
    // a history that was empty starts from the content read once.
    openStoreMadeMeanwhile();
    if (store_)
        if (auto expected = store_->expectedFingerprint()) return *expected;
    return contentFingerprint(db_);
}

void History::record(const std::string& description, const Changeset& changeset, Fingerprint before,
                     Fingerprint after) {
    try {
        if (!store_) store_ = std::make_unique<HistoryStore>(pathFor(db_.path()));
        store_->append(description, changeset, before, after);
    } catch (const std::exception& e) {
        // The change itself is in the bank; only its undo is lost.
        note_ = "Изменение «" + description + "» записано в базу, но не в историю изменений: " + e.what();
    }
}

UndoableChange::UndoableChange(History& history, std::string description)
    : history_(history), description_(std::move(description)) {
    if (history_.db_.isReadOnly()) return;
    tx_.emplace(history_.db_);
    if (!history_.recording()) return;
    before_ = history_.fingerprintBeforeChange();
    recorder_ = std::make_unique<ChangeRecorder>(history_.db_);
}

void UndoableChange::commit() {
    if (!tx_) return;
    if (!recorder_) {
        tx_->commit();
        return;
    }
    const Changeset changeset = recorder_->changeset();
    recorder_.reset();
    if (changeset.empty()) {
        tx_->commit();
        return;
    }
    const Fingerprint after = fingerprintAfter(history_.db_, before_, changeset);
    tx_->commit();
    history_.record(description_, changeset, before_, after);
}

}  // namespace editor::undo
