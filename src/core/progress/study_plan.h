#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "progress/bank_shape.h"
#include "progress/local_days.h"
#include "progress/memory_record.h"

namespace progress {

// The candidate's plan for a bank: the exam date ("Дата экзамена", none by
// default) and, without one, the new questions a day ("Новых в день").
struct PlanSettings {
    std::optional<Day> examDay;
    int newPerDay = 20;
    bool operator==(const PlanSettings&) const = default;
};

// One day's lesson ("На сегодня"): the questions due (the next interval has
// passed), the most forgotten first, then the day's new questions. Positions as
// BankProgress gives them.
struct DayPlan {
    Day day = 0;
    // With an exam date still ahead: the days left to learn in, this one included.
    std::optional<int> daysLeft;
    int unseen = 0;            // questions never answered
    int newToday = 0;          // the day's quota of new questions, those already begun today included
    std::vector<std::size_t> due;
    std::vector<std::size_t> fresh;  // the new questions still to begin today

    std::size_t size() const { return due.size() + fresh.size(); }
    std::vector<std::size_t> questions() const;
};

// The plan of `day` as the record stands. With an exam date ahead the unseen
// questions are spread evenly over the days left (rounded up, so the whole bank
// is through the day before the exam; on the exam day itself what is left); with
// no date, or one passed, the daily number. New questions are taken theme after
// theme in turn, each theme's in its order, so every day touches every theme.
DayPlan planDay(const MemoryRecord& record, const BankShape& shape, const PlanSettings& settings, Day day);

}  // namespace progress
