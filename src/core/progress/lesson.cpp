/*
 * Steps a lesson through its positions, letting each question be answered once before next() moves
 * on. Also builds the question shown on screen from a bank row, given a theme and a question
 * number.
 */
#include "progress/lesson.h"

namespace progress {

bool Lesson::answer(bool right) {
    // The flag makes only the first answer count; a second call returns false and leaves the
    // tallies unchanged.
    if (finished() || currentAnswered_) return false;
    currentAnswered_ = true;
    ++answered_;
    if (right) ++right_;
    return true;
}

bool Lesson::next() {
    // Moving on requires the current question to be answered, so a lesson cannot skip questions.
    if (finished() || !currentAnswered_) return false;
    ++at_;
    currentAnswered_ = false;
    return true;
}

}  // namespace progress

#include "bank/memory_bank.h"

namespace progress {

using runner::wholeNumber;

runner::TrainingQuestion lessonQuestion(const bank::InMemoryBank& mem, int k, int i) {
    runner::TrainingQuestion q;
    const auto& rows = mem.ThemeRows(k);
    // An out-of-range question number returns the default-built question instead of reading past
    // the rows.
    if (i < 1 || static_cast<std::size_t>(i) > rows.size()) return q;
    const bank::ThemeRow& row = rows[static_cast<std::size_t>(i - 1)];
    q.number = std::string(std::string_view(row[bank::Col_NumVopr]));
    q.text = std::string(std::string_view(row[bank::Col_Vopr]));
    for (std::size_t j = 0; j < q.answers.size(); ++j) q.answers[j] = std::string(std::string_view(row[bank::Col_Otv1 + j]));
    q.answerCount = wholeNumber(row[bank::Col_Kolotv]);
    q.correct = wholeNumber(row[bank::Col_Otv]);
    q.hasPicture = wholeNumber(row[bank::Col_fototrue]) == 1;
    q.picture = std::string(std::string_view(row[bank::Col_foto]));
    return q;
}

}  // namespace progress
