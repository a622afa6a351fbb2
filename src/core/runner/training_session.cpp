/*
 * Drives the training page's data: which question table the page works on, a reordered copy of a
 * theme for every order but ascending, and the first answer to each question, kept both in the
 * theme's ThemeMarks and in the row's vern. beginTheme settles the table with DataChangeOn off,
 * and showFirst turns the display back on. attach relays every change of the attached table to the
 * session's listeners.
 */
#include "runner/training_session.h"

#include <algorithm>

#include "text/utf8.h"

namespace runner {

// Blanks are trimmed first; bad text and any value above 1 000 000 both give 0.
int wholeNumber(std::string_view s) {
    long long n = 0;
    if (!text::parseWholeNumber(text::trimmed(s), n) || n > 1'000'000) return 0;
    return static_cast<int>(n);
}

namespace {

// 0-based slot of a question in its theme's ThemeMarks: the position i of its
// key "k_i". The key is used rather than the question number because a bank
// edited by hand may number its questions with gaps.
int markSlot(const std::string& key) {
    // Example: key "3_12" gives 12 − 1 = 11. A key with no '_', or with no number after it, gives
    // −1, which recordFirstMark skips.
    auto cut = key.find('_');
    if (cut == std::string::npos) return -1;
    return wholeNumber(std::string_view(key).substr(cut + 1)) - 1;
}

// DataChangeOn off for the life of the guard.
class QuietDisplay {
public:
    // The destructor turns DataChangeOn on whatever it was before the guard.
    explicit QuietDisplay(RunnerState& state) : state_(state) { state_.DataChangeOn = false; }
    ~QuietDisplay() { state_.DataChangeOn = true; }

private:
    RunnerState& state_;
};

}  // namespace

NavigationState navigationFor(int recNo, int count) {
    // The last-row test comes first, so a one-row table counts as being on its last row.
    if (recNo >= count) return {true, true, false, false};
    if (recNo <= 1) return {false, false, true, true};
    return {true, true, true, true};
}

TrainingSession::TrainingSession(bank::InMemoryBank& mem, RunnerState& state)
    : mem_(mem), state_(state), gen_(std::random_device{}()) {}

void TrainingSession::attach(Table* table) {
    // Unlistening first stops the old table's changes from being relayed; a Reset goes out even
    // when null is attached.
    if (table_) table_->unlisten(tableToken_);
    table_ = table;
    if (table_) tableToken_ = table_->listen([this](bank::TableChange change) { forward(change); });
    forward(bank::TableChange::Reset);
}

int TrainingSession::listen(Listener listener) {
    listeners_.push_back(std::move(listener));
    return static_cast<int>(listeners_.size()) - 1;
}

void TrainingSession::forward(bank::TableChange change) {
    for (auto& listener : listeners_) listener(change);
}

void TrainingSession::beginTheme(int k, TrainingOrder order) {
    const int n = mem_.ThemeQuestionCount(k);
    // Clears the previous theme's marks and the vern of the table still attached; its guard turns
    // DataChangeOn back on, hence the next line.
    clearMarks();  // the theme left starts afresh next time it is chosen
    state_.DataChangeOn = false;
    state_.selectTrainingTheme(k);
    Table& themeTable = mem_.TbVoprosi(k);
    themeTable.first();
    if (order == TrainingOrder::Ascending) {
        attach(&themeTable);
        return;
    }
    // The session stops listening before fillCopy rebuilds TbVoprosi0, so listeners hear one Reset
    // afterwards rather than each appended row.
    attach(nullptr);
    std::vector<int> positions;
    if (order == TrainingOrder::WeakFirst && statusesOf_) {
        const std::vector<progress::Status> statuses = statusesOf_(k);
        // Progress is used only when there is exactly one status per question; otherwise
        // trainingPositions on the next line decides the order.
        if (static_cast<int>(statuses.size()) == n) positions = progress::weakFirstPositions(statuses, gen_);
    }
    if (positions.empty()) positions = trainingPositions(order, n, gen_);
    fillCopy(k, positions);
    attach(&mem_.TbVoprosi0);
}

void TrainingSession::fillCopy(int k, const std::vector<int>& positions) {
    const Table& source = mem_.TbVoprosi(k);
    Table& copy = mem_.TbVoprosi0;
    copy.beginUpdate();
    copy.reopen();  // the copy numbers its rows 1 … N again
    copy.reserve(static_cast<int>(positions.size()));
    for (int position : positions) {
        // Positions outside the theme table are skipped, and each copied row starts with vern 0.
        if (position < 1 || position > source.count()) continue;
        bank::QuestionRecord rec = source.at(position - 1);
        rec.vern = 0;
        copy.append(std::move(rec));
    }
    copy.first();
    copy.endUpdate();
}

void TrainingSession::showFirst() {
    state_.DataChangeOn = true;
    if (table_) table_->first();
}

void TrainingSession::clearMarks() {
    QuietDisplay quiet(state_);
    auto& marks = mem_.ThemeMarks(state_.trainingTheme());
    std::fill(marks.begin(), marks.end(), 0);
    if (!table_ || table_->isEmpty()) return;
    table_->beginUpdate();
    table_->first();
    for (int i = 0; i < table_->count(); ++i) {
        if (table_->current().vern != 0) {
            table_->edit().vern = 0;
            table_->post();
        }
        table_->next();
    }
    table_->endUpdate();
}

void TrainingSession::resetMarks() {
    clearMarks();
    showFirst();
}

bool TrainingSession::recordFirstMark(int mark) {
    // Only the first answer counts: a row with a nonzero vern is left alone.
    if (isEmpty() || table_->current().vern != 0) return false;
    auto& marks = mem_.ThemeMarks(state_.trainingTheme());
    const int slot = markSlot(table_->current().id_tem_vop);
    // A slot outside ThemeMarks changes no mark, but the row still gets its vern.
    if (slot >= 0 && slot < static_cast<int>(marks.size())) marks[static_cast<size_t>(slot)] = mark;
    QuietDisplay quiet(state_);
    table_->edit().vern = mark;
    table_->post();
    return true;
}

TrainingFigures TrainingSession::figures() const { return Testreiting(mem_.ThemeMarks(state_.trainingTheme())); }

bool TrainingSession::goToQuestion(std::string_view text) {
    long long number = 0;
    if (isEmpty() || !text::parseWholeNumber(text::trimmed(text), number)) return false;
    if (table_->current().NumVopr1 == number) return true;
    return table_->locate([number](const bank::QuestionRecord& r) { return r.NumVopr1 == number; });
}

std::optional<TrainingQuestion> TrainingSession::currentQuestion() const {
    if (isEmpty()) return std::nullopt;
    const bank::QuestionRecord& rec = table_->current();
    TrainingQuestion q;
    q.number = rec.NumVopr;
    q.text = rec.Vopr;
    for (size_t j = 0; j < q.answers.size(); ++j) q.answers[j] = rec.Otv1to6[j].str();
    if (const bank::ThemeRow* row = mem_.findRow(rec.id_tem_vop)) {
        // Without a theme row these stay 0, false and empty, so answersShown() is false;
        // hasPicture needs fototrue to be exactly 1.
        q.answerCount = wholeNumber((*row)[bank::Col_Kolotv]);
        q.correct = wholeNumber((*row)[bank::Col_Otv]);
        q.hasPicture = wholeNumber((*row)[bank::Col_fototrue]) == 1;
        q.picture = (*row)[bank::Col_foto];
    }
    return q;
}

}  // namespace runner
