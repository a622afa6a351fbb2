#pragma once
#include <random>
#include <vector>

#include "runner/answer_order.h"
#include "runner/exam_clock.h"
#include "runner/exam_settings.h"
#include "runner/exam_verdict.h"
#include "runner/test_run.h"

namespace runner {

// The exam conditions of one test run, beside the TestRun that scores it: the
// settings, the order of answers of every entry (drawn once, at generation), the
// countdown and whether the test has ended. The page turns a shown position into
// the answer it shows before TestRun scores it, so scoring, the result sheet and
// the review only ever see the answer itself.
class ExamRun {
public:
    // A new test of the entries now in `test`: with shuffling on, every entry
    // gets a random order of its answers; otherwise the question's own order.
    void start(const ExamSettings& settings, std::mt19937& gen,
               const bank::MemTable<bank::TestQuestionRecord>& test);

    // "Начать тест": the test runs with the conditions shown at that moment, also
    // when they were changed after the test was drawn. Changed shuffling draws the
    // orders again; the clock starts from the new limit.
    void begin(const ExamSettings& settings, std::mt19937& gen,
               const bank::MemTable<bank::TestQuestionRecord>& test);

    const ExamSettings& settings() const { return settings_; }
    // The order of entry `entry` (1-based); the natural order of six outside.
    const AnswerOrder& order(int entry) const;
    // The question's answer that position `position` of entry `entry` shows.
    int answerAt(int entry, int position) const { return order(entry).answerAt(position); }
    // Where entry `entry` shows answer `answer`.
    int positionOf(int entry, int answer) const { return order(entry).positionOf(answer); }

    // One second of the run; TimeUp ends it (the page then does what "Закончить" does).
    ClockEvent tick();
    const ExamClock& clock() const { return clock_; }

    // "Закончить" or time out: the clock stops and no answer is taken any more.
    void finish() { clock_.stop(); finished_ = true; }
    bool finished() const { return finished_; }
    bool running() const { return started_ && !finished_; }
    // After a timed test has ended no answer is taken: the review shows the right
    // answers, and the time is over. An untimed test stays open as it always was.
    bool answersClosed() const { return finished_ && clock_.timed(); }

    ExamResult result(const TestRun& run) const {
        return examResult(run, settings_.passMark, clock_.elapsed());
    }

private:
    void drawOrders(std::mt19937& gen, const bank::MemTable<bank::TestQuestionRecord>& test);

    ExamSettings settings_;
    std::vector<AnswerOrder> orders_;
    ExamClock clock_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace runner
