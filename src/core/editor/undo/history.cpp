#include "editor/undo/history.h"

#include <filesystem>

#include "editor/editor_error.h"
#include "editor/undo/history_store.h"

namespace editor::undo {

std::string History::pathFor(const std::string& bankPath) { return bankPath + ".history"; }

History::History(bank::Database& db) : db_(db), path_(pathFor(db.path())) {
    if (db.isReadOnly()) return;
    recording_ = true;
    // The file is made by the first change: opening a bank leaves nothing beside it.
    if (!attachExisting()) return;
    if (store_->readOnly()) {
        note_ = "История изменений не ведётся: файл «" + path_ + "» доступен только для чтения.";
        store_.reset();
        recording_ = false;
        return;
    }
    try {
        requireMatchingBank();
    } catch (const Refusal&) {
        // The note says it; the history stays as it is until the next change.
    }
}

History::~History() = default;

// Attaches the file when it exists and the connection does not have it yet (it
// loses it when closed and opened again). False when there is no usable history.
bool History::attachExisting() {
    if (!recording_) return false;
    if (store_ && store_->attached()) return true;
    store_.reset();
    if (damaged_ || !std::filesystem::exists(path_)) return false;
    const std::string failure = attach(false);
    if (failure.empty()) return true;
    if (damaged_)
        note_ = "История изменений базы «" + db_.path() + "» повреждена; следующее изменение начнёт её заново.";
    else
        note_ = "История изменений недоступна: " + failure;
    return false;
}

// Empty when the file is attached; otherwise why not.
std::string History::attach(bool create) {
    // ATTACH is refused inside a transaction.
    if (sqlite3_get_autocommit(db_.handle()) == 0) return "база занята незавершённым изменением";
    try {
        store_ = std::make_unique<HistoryStore>(db_, path_, create);
        return {};
    } catch (const HistoryDamaged& e) {
        damaged_ = true;
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Before a change's transaction: the file is attached, made when missing, or made
// anew when damaged. Where that fails, the change is made without its undo.
void History::prepareForChange() {
    if (!recording_ || attachExisting()) return;
    if (damaged_) {
        std::error_code ignored;
        std::filesystem::remove(path_ + "-journal", ignored);
        std::filesystem::remove(path_, ignored);
        damaged_ = false;
        note_ = "История изменений базы «" + db_.path() + "» была повреждена и начата заново.";
    }
    if (const std::string failure = attach(true); !failure.empty()) {
        note_ = "История изменений не ведётся: " + failure;
        recording_ = false;
    }
}

void History::becomeForeign() {
    foreign_ = true;
    note_ = "История изменений базы «" + db_.path() +
            "» не относится к её нынешнему содержимому: база изменена другой программой или заменена после "
            "последнего изменения в редакторе. Прежние изменения отменить нельзя; история сохранена, а следующее "
            "изменение начнёт её заново.";
}

// Checked before the history is used: a history is never applied to a bank whose
// content is not the one it ends at.
// The bank is read whole only when another connection has committed to it
// since it last matched: this connection's own changes keep the two together
// (each is recorded with the fingerprint it ends at), and an undo then costs
// no reading of a bank of 140,000 questions.
void History::requireMatchingBank() {
    if (!store_) return;
    auto expected = store_->expectedFingerprint();
    if (!expected) return;
    const std::int64_t version = dataVersion();
    if (matchedAtVersion_ == version) return;
    if (*expected == contentFingerprint(db_)) {
        matchedAtVersion_ = version;
        return;
    }
    matchedAtVersion_.reset();
    becomeForeign();
    throw Refusal(note_);
}

std::int64_t History::dataVersion() {
    auto version = db_.prepare("PRAGMA main.data_version");
    return version.step() ? version.integer(0) : 0;
}

std::vector<std::string> History::undoable() {
    std::vector<std::string> result;
    if (attachExisting() && !foreign_)
        for (auto& c : store_->done()) result.push_back(c.description);
    return result;
}

std::vector<std::string> History::redoable() {
    std::vector<std::string> result;
    if (attachExisting() && !foreign_)
        for (auto& c : store_->undone()) result.push_back(c.description);
    return result;
}

std::vector<std::string> History::foreignChanges() {
    std::vector<std::string> result;
    if (!foreign_ || !attachExisting()) return result;
    auto undone = store_->undone();
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) result.push_back(it->description + " (отменено)");
    for (auto& c : store_->done()) result.push_back(c.description);
    return result;
}

namespace {

std::optional<History::Step> firstStep(const std::vector<StoredChange>& changes) {
    if (changes.empty()) return std::nullopt;
    return History::Step{changes.front().seq, changes.front().description};
}

}  // namespace

std::optional<History::Step> History::nextUndo() {
    if (!attachExisting() || foreign_) return std::nullopt;
    return firstStep(store_->done());
}

std::optional<History::Step> History::nextRedo() {
    if (!attachExisting() || foreign_) return std::nullopt;
    return firstStep(store_->undone());
}

namespace {

std::string conflictMessage(const char* verb, const std::string& description, const ApplyConflict& conflict) {
    return std::string(verb) + " «" + description + "» нельзя: " + conflict.what() +
           ". База осталась такой, какой была.";
}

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

[[noreturn]] void refuseNothingTo(bool undo) {
    throw Refusal(undo ? "Отменять нечего: в истории изменений базы нет изменений."
                       : "Повторять нечего: отменённых изменений нет.");
}

}  // namespace

// Undo or redo in one transaction over the bank and the history; the step taken
// is read inside it, so another window's change cannot slip in between.
std::string History::apply(bool undo, const std::optional<Step>& shown) {
    if (attachExisting() && foreign_) throw Refusal(note_);
    if (!store_) {
        if (shown) refuseChangedMeanwhile(undo, *shown, std::nullopt);
        refuseNothingTo(undo);
    }
    bank::Transaction tx(db_);
    const std::optional<Step> next = firstStep(undo ? store_->done() : store_->undone());
    if (shown && (!next || next->seq != shown->seq)) refuseChangedMeanwhile(undo, *shown, next);
    if (!next) refuseNothingTo(undo);
    requireMatchingBank();
    Changeset applied;
    try {
        const Changeset changeset = store_->changeset(next->seq);
        applied = undo ? invertChangeset(changeset) : changeset;
        applyChangeset(db_, applied);
    } catch (const ApplyConflict& conflict) {
        throw Refusal(conflictMessage(undo ? "Отменить" : "Повторить", next->description, conflict));
    }
    store_->setUndone(next->seq, undo);
    tx.commit();
    lastApplied_ = std::move(applied);
    return next->description;
}

std::string History::undo() { return apply(true, std::nullopt); }
std::string History::redo() { return apply(false, std::nullopt); }
std::string History::undo(const Step& shown) { return apply(true, shown); }
std::string History::redo(const Step& shown) { return apply(false, shown); }

Fingerprint History::fingerprintBeforeChange() {
    // The history's end is the bank's content as long as only this editor wrote it;
    // a history that was empty (or foreign) starts from the content read once.
    if (store_ && !foreign_)
        if (auto expected = store_->expectedFingerprint()) return *expected;
    return contentFingerprint(db_);
}

// Inside the change's transaction: the bank's change and its record are committed
// together or not at all.
void History::record(const std::string& description, const Changeset& changeset, Fingerprint before,
                     Fingerprint after) {
    if (foreign_) store_->clear();
    store_->append(description, changeset, before, after);
}

// After the commit: a foreign history has been replaced by the new one.
void History::recorded() {
    if (!foreign_) return;
    foreign_ = false;
    note_.clear();
}

UndoableChange::UndoableChange(History& history, std::string description)
    : history_(history), description_(std::move(description)) {
    if (history_.db_.isReadOnly()) return;
    history_.prepareForChange();
    tx_.emplace(history_.db_);
    if (!history_.recording() || !history_.store_) return;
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
    history_.record(description_, changeset, before_, after);
    tx_->commit();
    history_.recorded();
}

}  // namespace editor::undo
