#pragma once
#include <QObject>
#include <memory>
#include <optional>
#include <thread>

#include "progress/bank_shape.h"
#include "progress/memory_record.h"
#include "progress/pass_chance.h"
#include "progress/progress_store.h"
#include "progress/readiness.h"
#include "progress/study_plan.h"

namespace bank {
class InMemoryBank;
}

namespace runner {

class ProgressKeeper;

// The runner's study plan: the memory of every question of the bank, replayed
// from the progress store on a thread of its own once the window has been
// painted, then kept up to date with every answer; the plan settings of the bank;
// and the chance of passing, worked out on a thread too and said once a day into
// the store (the line of what the model said in the progress view).
class StudyKeeper : public QObject {
    Q_OBJECT
public:
    StudyKeeper(ProgressKeeper& progress, const bank::InMemoryBank& mem, QObject* parent = nullptr);
    ~StudyKeeper() override;

    // Reads the record (once; later calls do nothing). The window calls it after
    // its first paint.
    void start();
    bool isReady() const { return ready_; }
    // Waits for the worker threads: the window calls it before the progress
    // record they read goes.
    void finishWork() { joinWorkers(); }

    const progress::BankShape& shape() const { return shape_; }
    const progress::MemoryRecord& record() const { return record_; }
    const progress::PlanSettings& settings() const { return settings_; }
    void setSettings(const progress::PlanSettings& settings);

    // Today's plan, and tomorrow's as the record stands now.
    progress::DayPlan today() const;
    progress::DayPlan tomorrow() const;

    // The exam as set on "Тестирование"; a change works the chance out again.
    void setExam(const progress::ExamShape& exam);
    const progress::ExamShape& exam() const { return exam_; }
    // The last chance worked out; nothing before the first.
    const std::optional<progress::Readiness>& readiness() const { return readiness_; }
    // What the model said on each of the last `days` days, today last.
    std::vector<progress::Forecast> forecasts(int days);

signals:
    // The record or the plan changed (the replay is done, an answer, a reset, new settings).
    void planChanged();
    // A new chance of passing is known.
    void readinessChanged();

private:
    void replayed(progress::MemoryRecord record, std::unique_ptr<progress::ProgressStore> store,
                  progress::PlanSettings settings);
    void answered(int k, int i, bool right);
    void cleared();
    void assess();
    void assessed(const progress::Readiness& readiness);
    void joinWorkers();

    ProgressKeeper& progress_;
    progress::BankShape shape_;
    progress::MemoryRecord record_;
    progress::PlanSettings settings_;
    progress::ExamShape exam_;
    std::optional<progress::Readiness> readiness_;
    // The keeper's own connection to the store (plan settings, forecasts).
    std::unique_ptr<progress::ProgressStore> store_;
    bool started_ = false;
    bool ready_ = false;
    std::thread replay_;
    std::thread assessing_;
    bool assessRunning_ = false;
    bool assessAgain_ = false;
    struct PendingAnswer {
        std::size_t position;
        bool right;
        progress::Day day;
        bool calibrate;
    };
    std::vector<PendingAnswer> pending_;
};

}  // namespace runner
