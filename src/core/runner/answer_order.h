#pragma once
#include <random>
#include <vector>

namespace runner {

// The order in which one entry shows its answers: position p (1-based, what the
// keys 1–6 and the answer panels refer to) shows the question's answer
// answerAt(p). Answers are judged by that answer, never by the position.
class AnswerOrder {
public:
    AnswerOrder() = default;
    // The question's own order 1, 2, … count.
    static AnswerOrder natural(int count);
    // A uniformly random order of `count` answers.
    static AnswerOrder shuffled(std::mt19937& gen, int count);

    int count() const { return static_cast<int>(answers_.size()); }
    // The question's answer shown at position p; p itself outside the order
    // (an entry without an order shows its answers as they are).
    int answerAt(int position) const;
    // Where answer a is shown; a itself outside the order.
    int positionOf(int answer) const;
    bool isNatural() const;

private:
    explicit AnswerOrder(std::vector<int> answers) : answers_(std::move(answers)) {}
    std::vector<int> answers_;  // answers_[p - 1] = answer shown at p
};

}  // namespace runner
