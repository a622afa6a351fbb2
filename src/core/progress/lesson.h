#pragma once
#include <cstddef>
#include <vector>

namespace progress {

// Today's lesson ("занятие") as it is taken: the questions of the day's plan, one
// after the other; the first answer to each counts, as in training.
class Lesson {
public:
    explicit Lesson(std::vector<std::size_t> positions = {}) : positions_(std::move(positions)) {}

    bool finished() const { return at_ >= positions_.size(); }
    std::size_t current() const { return positions_[at_]; }
    const std::vector<std::size_t>& questions() const { return positions_; }
    // "Осталось на сегодня": the questions not yet answered, the one on screen included.
    int remaining() const { return static_cast<int>(positions_.size() - at_) - (currentAnswered_ ? 1 : 0); }
    bool currentAnswered() const { return currentAnswered_; }

    // The first answer to the question on screen; false when it was answered already.
    bool answer(bool right);
    // On to the next question, once this one is answered.
    bool next();

    int answered() const { return answered_; }
    int right() const { return right_; }

private:
    std::vector<std::size_t> positions_;
    std::size_t at_ = 0;
    bool currentAnswered_ = false;
    int answered_ = 0;
    int right_ = 0;
};

}  // namespace progress

#include "runner/training_session.h"

namespace bank {
class InMemoryBank;
}

namespace progress {

// Question i of theme k as the lesson shows it: text, answers, the right one, the picture.
runner::TrainingQuestion lessonQuestion(const bank::InMemoryBank& mem, int k, int i);

}  // namespace progress
