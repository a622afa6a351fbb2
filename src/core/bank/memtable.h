#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace bank {

// What happened to a memory table, for the windows that show it.
enum class TableChange {
    Reset,     // emptied, refilled or reopened: everything may differ
    Appended,  // a record was added at the end
    Edited,    // the current record's fields were posted
    Scrolled,  // the cursor moved to another record
};

// A small in-memory table over one record layout. Records keep the order of
// insertion; each gets an internal record number RecId (never reused while the
// program runs) and an auto-increment id that restarts at 1 when the table is
// reopened. The cursor follows the usual dataset rules: first/next/prior/last,
// position by record number 1..count, locate.
//
// Rec must have an `int id` field and a `void fit()` that cuts texts to the
// layout's field sizes.
template <class Rec>
class MemTable {
public:
    using Listener = std::function<void(TableChange)>;

    int count() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }

    // Empties the table and restarts the auto-increment id.
    void reopen() {
        rows_.clear();
        recIds_.clear();
        nextId_ = 1;
        pos_ = 0;
        eof_ = bof_ = true;
        notify(TableChange::Reset);
    }
    // Empties the table; the auto-increment id goes on counting.
    void clear() {
        rows_.clear();
        recIds_.clear();
        pos_ = 0;
        eof_ = bof_ = true;
        notify(TableChange::Reset);
    }

    // Appends and posts a record; the cursor moves to it.
    void append(Rec rec) {
        rec.id = nextId_++;
        rec.fit();
        rows_.push_back(std::move(rec));
        recIds_.push_back(nextRecId_++);
        pos_ = count() - 1;
        eof_ = bof_ = false;
        notify(TableChange::Appended);
    }

    void reserve(int n) {
        rows_.reserve(static_cast<size_t>(n));
        recIds_.reserve(static_cast<size_t>(n));
    }

    // Edit/post of the current record: edit() hands out a copy to change,
    // post() writes it back (cut to the field sizes) and notifies.
    Rec& edit() {
        requireCurrent();
        buffer_ = rows_[pos_];
        editing_ = true;
        return buffer_;
    }
    void post() {
        if (!editing_) return;
        buffer_.fit();
        rows_[pos_] = buffer_;
        editing_ = false;
        notify(TableChange::Edited);
    }
    void cancel() { editing_ = false; }
    bool isEditing() const { return editing_; }

    // Replaces record i (0-based) without moving the cursor.
    void setAt(int i, Rec rec) {
        rec.fit();
        rows_.at(static_cast<size_t>(i)) = std::move(rec);
        notify(TableChange::Edited);
    }

    const Rec& current() const {
        requireCurrent();
        return rows_[pos_];
    }
    const Rec& at(int i) const { return rows_.at(static_cast<size_t>(i)); }
    int recIdAt(int i) const { return recIds_.at(static_cast<size_t>(i)); }
    int RecId() const {
        requireCurrent();
        return recIds_[pos_];
    }
    const std::vector<Rec>& records() const { return rows_; }

    // 1-based record number of the cursor; 0 when empty.
    int recNo() const { return rows_.empty() ? 0 : pos_ + 1; }
    void setRecNo(int recNo) {
        if (rows_.empty()) return;
        if (recNo < 1) recNo = 1;
        if (recNo > count()) recNo = count();
        moveTo(recNo - 1);
    }
    void first() {
        if (rows_.empty()) return;
        moveTo(0);
        bof_ = true;
    }
    void last() {
        if (rows_.empty()) return;
        moveTo(count() - 1);
        eof_ = true;
    }
    void next() {
        if (rows_.empty() || pos_ + 1 >= count()) {
            eof_ = true;
            return;
        }
        moveTo(pos_ + 1);
    }
    void prior() {
        if (rows_.empty() || pos_ == 0) {
            bof_ = true;
            return;
        }
        moveTo(pos_ - 1);
    }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Moves to the first record that satisfies pred; false (cursor kept) if none.
    template <class Pred>
    bool locate(Pred pred) {
        for (int i = 0; i < count(); ++i)
            if (pred(rows_[i])) {
                moveTo(i);
                return true;
            }
        return false;
    }
    // Moves to the record with the given RecId; false if it is not in the table.
    bool locateRecId(int recId) {
        for (int i = 0; i < count(); ++i)
            if (recIds_[i] == recId) {
                moveTo(i);
                return true;
            }
        return false;
    }

    // Listeners are told of every change; the token removes one again.
    int listen(Listener listener) {
        listeners_[nextToken_] = std::move(listener);
        return nextToken_++;
    }
    void unlisten(int token) { listeners_.erase(token); }

    // Bulk fills stay quiet and end with one Reset.
    void beginUpdate() { ++quiet_; }
    void endUpdate() {
        if (quiet_ > 0 && --quiet_ == 0) notify(TableChange::Reset);
    }

private:
    void moveTo(int i) {
        pos_ = i;
        eof_ = bof_ = false;
        notify(TableChange::Scrolled);
    }
    void requireCurrent() const {
        if (rows_.empty()) throw std::out_of_range("нет текущей записи");
    }
    void notify(TableChange change) {
        if (quiet_ > 0) return;
        for (auto& [token, listener] : listeners_) listener(change);
    }

    std::vector<Rec> rows_;
    std::vector<int> recIds_;
    Rec buffer_{};
    bool editing_ = false;
    int pos_ = 0;
    bool eof_ = true, bof_ = true;
    int nextId_ = 1;
    int nextRecId_ = 1;
    int quiet_ = 0;
    int nextToken_ = 1;
    std::map<int, Listener> listeners_;
};

}  // namespace bank
