#pragma once
#include <array>

namespace runner {

// How one answer of the training page looks: plain, marked right (green) or
// marked wrong (pink).
enum class AnswerLook { Plain, Right, Wrong };

// The looks of the six answers of the question on screen and what choosing an
// answer does to them. A wrong choice shows the chosen answer pink and the right
// one green; a further wrong choice moves the pink mark; choosing the right one
// after a wrong one turns it green and leaves the last wrong choice pink.
class AnswerBoard {
public:
    static constexpr int kAnswers = 6;

    // A new question: every answer plain; correct is its right answer (1..6,
    // anything else means no answer is right).
    void showQuestion(int correct);
    // Answer j chosen (1..6): 1 when it is right, 2 when it is wrong.
    int choose(int j);
    // The right answer is shown green; nothing else changes.
    void reveal();

    AnswerLook look(int j) const;
    int correct() const { return correct_; }
    int chosen() const { return chosen_; }
    bool chosenWrong(int j) const;

private:
    void setLook(int j, AnswerLook look);
    static bool valid(int j) { return j >= 1 && j <= kAnswers; }

    std::array<AnswerLook, kAnswers> looks_{};
    // Flag j: answer j was chosen and was wrong; set and cleared only by choosing j.
    std::array<bool, kAnswers> chosenWrong_{};
    int correct_ = 0;
    int chosen_ = 0;
};

}  // namespace runner
