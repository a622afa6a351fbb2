/*
 * Keeps one test's exam state. start draws an answer order for each entry and a fresh clock. begin
 * applies the settings shown when the test begins, redrawing the orders only if shuffling changed.
 * tick drives the clock until TimeUp finishes the run.
 */
#include "runner/exam_run.h"

#include <charconv>

namespace runner {

namespace {
int answerCount(const bank::TestQuestionRecord& entry) {
    int n = 0;
    std::from_chars(entry.Kolotv.data(), entry.Kolotv.data() + entry.Kolotv.size(), n);
    // Answer counts are clamped to 0–6. An unparsable Kolotv leaves n at 0, which gives an empty
    // order.
    return n < 0 ? 0 : n > 6 ? 6 : n;
}
}  // namespace

void ExamRun::start(const ExamSettings& settings, std::mt19937& gen,
                    const bank::MemTable<bank::TestQuestionRecord>& test) {
    settings_ = settings.sane();
    drawOrders(gen, test);
    clock_ = ExamClock(settings_.limitSeconds());
    started_ = true;
    finished_ = false;
}

void ExamRun::begin(const ExamSettings& settings, std::mt19937& gen,
                    const bank::MemTable<bank::TestQuestionRecord>& test) {
    const ExamSettings now = settings.sane();
    // The new settings are compared with those the test was drawn with, so the orders drawn at
    // start stay when shuffling is unchanged.
    const bool reorder = now.shuffle != settings_.shuffle;
    settings_ = now;
    if (reorder) drawOrders(gen, test);
    clock_ = ExamClock(settings_.limitSeconds());
    started_ = true;
    finished_ = false;
}

void ExamRun::drawOrders(std::mt19937& gen, const bank::MemTable<bank::TestQuestionRecord>& test) {
    orders_.clear();
    orders_.reserve(static_cast<size_t>(test.count()));
    for (int i = 0; i < test.count(); ++i) {
        const int n = answerCount(test.at(i));
        orders_.push_back(settings_.shuffle ? AnswerOrder::shuffled(gen, n) : AnswerOrder::natural(n));
    }
}

const AnswerOrder& ExamRun::order(int entry) const {
    // Entries outside the drawn orders fall back to six answers in their natural order, so
    // position p shows answer p.
    static const AnswerOrder natural = AnswerOrder::natural(6);
    if (entry < 1 || entry > static_cast<int>(orders_.size())) return natural;
    return orders_[static_cast<size_t>(entry - 1)];
}

ClockEvent ExamRun::tick() {
    if (!running()) return ClockEvent::None;
    const ClockEvent event = clock_.tick();
    if (event == ClockEvent::TimeUp) finish();
    return event;
}

}  // namespace runner
