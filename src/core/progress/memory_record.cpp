#include "progress/memory_record.h"

#include "progress/bank_progress.h"
#include "progress/progress_store.h"

namespace progress {

double QuestionMemory::retrievabilityOn(Day day) const {
    // Before the last answer (a day in the past) the question was as fresh as after it.
    return memory::retrievability(day > lastDay ? day - lastDay : 0, state.stability);
}

void MemoryRecord::answer(std::size_t position, bool right, Day day, bool calibrate) {
    QuestionMemory& q = questions_[position];
    const memory::Grade grade = right ? memory::Grade::Right : memory::Grade::Wrong;
    const memory::Review review =
        q.seen() ? memory::nextAnswer(q.state, day > q.lastDay ? day - q.lastDay : 0, grade)
                 : memory::firstAnswer(grade);
    if (calibrate) {
        ++answers_;
        if (q.seen()) calibration_.add(review.retrievabilityBefore, right);
    }
    if (!q.seen()) q.firstDay = day;
    q.state = review.after;
    q.lastDay = day;
    q.interval = review.intervalDays;
    ++q.answers;
    q.lastRight = right;
}

void MemoryRecord::clear() {
    questions_.assign(questions_.size(), QuestionMemory{});
    calibration_ = Calibration{};
    answers_ = 0;
}

MemoryRecord MemoryRecord::replay(const BankProgress& progress, ProgressStore& store, std::int64_t lastRow) {
    MemoryRecord record(progress.questionCount());
    LocalDays days;
    store.forEachAnswerUpTo(progress.bank(), lastRow, [&](std::string_view question, const LastAnswer& answer) {
        // Rows of questions since edited, or not written by this program, match nothing.
        const auto id = QuestionId::fromHex(question);
        if (!id) return;
        const Day day = days.dayOf(answer.at);
        bool first = true;
        progress.forEachPosition(*id, [&](std::size_t position) {
            record.answer(position, answer.right, day, first);
            first = false;
        });
    });
    return record;
}

}  // namespace progress
