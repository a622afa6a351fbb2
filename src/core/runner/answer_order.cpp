/*
 * Maps screen positions to answer numbers for one question, in natural or shuffled order, and maps
 * them back; both lookups pass through any value they do not hold.
 */
#include "runner/answer_order.h"

#include <algorithm>
#include <numeric>

#include "runner/random_source.h"

namespace runner {

AnswerOrder AnswerOrder::natural(int count) {
    // A negative count gives an empty order.
    std::vector<int> answers(static_cast<size_t>(std::max(count, 0)));
    std::iota(answers.begin(), answers.end(), 1);
    return AnswerOrder(std::move(answers));
}

AnswerOrder AnswerOrder::shuffled(std::mt19937& gen, int count) {
    AnswerOrder order = natural(count);
    // Fisher–Yates with the program's own uniform draw, so a seeded run repeats.
    for (int i = order.count() - 1; i > 0; --i)
        std::swap(order.answers_[static_cast<size_t>(i)], order.answers_[static_cast<size_t>(drawUniform(gen, 0, i))]);
    return order;
}

int AnswerOrder::answerAt(int position) const {
    // Positions outside 1..count come back unchanged. Example: order 3,1,2 maps position 1 to
    // answer 3, and positionOf(3) gives 1.
    if (position < 1 || position > count()) return position;
    return answers_[static_cast<size_t>(position - 1)];
}

int AnswerOrder::positionOf(int answer) const {
    const auto it = std::find(answers_.begin(), answers_.end(), answer);
    // An answer not in the order is returned as itself.
    return it == answers_.end() ? answer : static_cast<int>(it - answers_.begin()) + 1;
}

bool AnswerOrder::isNatural() const {
    // An empty order counts as natural.
    for (int p = 1; p <= count(); ++p)
        if (answerAt(p) != p) return false;
    return true;
}

}  // namespace runner
