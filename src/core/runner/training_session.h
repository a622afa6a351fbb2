#pragma once
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bank/memory_bank.h"
#include "progress/bank_progress.h"
#include "runner/runner_state.h"
#include "runner/training_figures.h"
#include "runner/training_order.h"

namespace runner {

// The question the training page shows for the current row of its table.
struct TrainingQuestion {
    std::string number;  // NumVopr
    std::string text;    // Vopr
    std::array<std::string, 6> answers;  // Otv1 … Otv6 of the row
    int answerCount = 0;  // Kolotv of the theme row
    int correct = 0;      // Otv of the theme row
    bool hasPicture = false;
    std::string picture;  // file name relative to the picture folder
    // Only 2 … 6 answers are shown; any other count shows none.
    bool answersShown() const { return answerCount >= 2 && answerCount <= 6; }
};

// A number field of a theme row (Kolotv, Otv, fototrue): 0 when it is no whole
// number or an absurd one.
int wholeNumber(std::string_view s);

// Which of first, previous, next and last may be pressed on row recNo of count.
struct NavigationState {
    bool first = false, prior = false, next = false, last = false;
};
NavigationState navigationFor(int recNo, int count);

// What the training page does to its data: the data source DSVoprosi1 (which
// table the page works on), restarting a theme in an order, recording the first
// answer to each question, the reset and the figures. Listeners of the session
// hear every change of the attached table and a Reset when another is attached.
//
// DataChangeOn of the shared state is cleared while the session fills or edits
// the table, so the page's display stays quiet until the table is settled.
class TrainingSession {
public:
    using Table = bank::MemTable<bank::QuestionRecord>;
    using Listener = std::function<void(bank::TableChange)>;

    // The random order uses one generator, seeded once here (tests seed it again).
    TrainingSession(bank::InMemoryBank& mem, RunnerState& state);
    TrainingSession(const TrainingSession&) = delete;
    TrainingSession& operator=(const TrainingSession&) = delete;
    void seed(unsigned value) { gen_.seed(value); }
    // Where the order "Сначала ошибки" learns the status of theme k's questions
    // (one per question, in table order); without it the order is random.
    using StatusSource = std::function<std::vector<progress::Status>(int k)>;
    void setStatusSource(StatusSource source) { statusesOf_ = std::move(source); }

    Table* table() const { return table_; }
    bool isEmpty() const { return !table_ || table_->isEmpty(); }
    void attach(Table* table);
    int listen(Listener listener);
    // Lets go of the table without telling it: for a page that outlives the bank
    // tables while its window is torn down.
    void abandonTable() { table_ = nullptr; }

    // Restart of training, data part: resets the theme trained until now, selects
    // theme k and attaches its questions in the given order (theme table itself
    // for ascending, a fresh copy in TbVoprosi0 otherwise). DataChangeOn stays off
    // until showFirst().
    void beginTheme(int k, TrainingOrder order);
    // DataChangeOn on and the cursor on the first row, which shows it.
    void showFirst();
    // "Сбросить": every mark of the theme and every vern of the table back to 0,
    // then the first row is shown.
    void resetMarks();

    // The first answer to the current question: mark 1 (right) or 2 (wrong) goes
    // into ThemeMarks and vern. False (nothing changes) when the question already
    // has a mark or there is no current question.
    bool recordFirstMark(int mark);
    TrainingFigures figures() const;

    // Moves to the question whose number is the whole number in text. False, and
    // the cursor stays, for any other text or a number no row has.
    bool goToQuestion(std::string_view text);

    // The current row with the answer count, right answer and picture of its theme row.
    std::optional<TrainingQuestion> currentQuestion() const;

private:
    void clearMarks();
    void fillCopy(int k, const std::vector<int>& positions);
    void forward(bank::TableChange change);

    bank::InMemoryBank& mem_;
    RunnerState& state_;
    std::mt19937 gen_;
    Table* table_ = nullptr;
    int tableToken_ = 0;
    std::vector<Listener> listeners_;
    StatusSource statusesOf_;
};

}  // namespace runner
