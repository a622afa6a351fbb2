/*
 * Keeps the looks of the six answers for one question. showQuestion resets the looks and sets the
 * right answer, choose applies a choice and reports it, and reveal marks the right one.
 */
#include "runner/answer_board.h"

#include <cstddef>

namespace runner {

void AnswerBoard::showQuestion(int correct) {
    // chosen_ and the wrong-choice flags are left as they were; only the looks and the right
    // answer change.
    looks_.fill(AnswerLook::Plain);
    correct_ = correct;
}

int AnswerBoard::choose(int j) {
    // An out-of-range j changes nothing and returns 0.
    if (!valid(j)) return 0;
    chosen_ = j;
    chosenWrong_[static_cast<std::size_t>(j - 1)] = false;
    // Answers marked wrong earlier keep their pink look until the chosen one is settled.
    for (int i = 1; i <= kAnswers; ++i)
        if (i != j && !chosenWrong(i)) setLook(i, AnswerLook::Plain);
    // Example: with right answer 3, choosing 2 shows 2 pink and 3 green and returns 2. Choosing 3
    // after that keeps 2 pink because it is flagged, turns 3 green and returns 1.
    if (j == correct_) {
        setLook(j, AnswerLook::Right);
        return 1;
    }
    looks_.fill(AnswerLook::Plain);
    setLook(j, AnswerLook::Wrong);
    chosenWrong_[static_cast<std::size_t>(j - 1)] = true;
    // When correct_ is outside 1..6, setLook ignores it and no answer turns green.
    setLook(correct_, AnswerLook::Right);
    return 2;
}

void AnswerBoard::reveal() { setLook(correct_, AnswerLook::Right); }

AnswerLook AnswerBoard::look(int j) const {
    return valid(j) ? looks_[static_cast<std::size_t>(j - 1)] : AnswerLook::Plain;
}

bool AnswerBoard::chosenWrong(int j) const { return valid(j) && chosenWrong_[static_cast<std::size_t>(j - 1)]; }

void AnswerBoard::setLook(int j, AnswerLook look) {
    if (valid(j)) looks_[static_cast<std::size_t>(j - 1)] = look;
}

}  // namespace runner
