#include "progress/lesson.h"

namespace progress {

bool Lesson::answer(bool right) {
    if (finished() || currentAnswered_) return false;
    currentAnswered_ = true;
    ++answered_;
    if (right) ++right_;
    return true;
}

bool Lesson::next() {
    if (finished() || !currentAnswered_) return false;
    ++at_;
    currentAnswered_ = false;
    return true;
}

}  // namespace progress
