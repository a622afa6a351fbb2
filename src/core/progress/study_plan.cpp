/*
 * Builds one day's study plan from the memory record: the due questions, lowest chance first, then
 * new questions taken one per theme in turn. planDay counts the unseen questions and those first
 * seen that day, sets how many new ones the day should bring, and subtracts those already begun,
 * so a second call on the same day adds no more than the first did.
 */
#include "progress/study_plan.h"

#include <algorithm>

namespace progress {

std::vector<std::size_t> DayPlan::questions() const {
    std::vector<std::size_t> all = due;
    all.insert(all.end(), fresh.begin(), fresh.end());
    return all;
}

namespace {

// The due questions of the day, the lowest chance of a right answer first.
std::vector<std::size_t> dueQuestions(const MemoryRecord& record, Day day) {
    std::vector<std::pair<double, std::size_t>> due;
    for (std::size_t n = 0; n < record.size(); ++n)
        if (record[n].seen() && record[n].dueDay() <= day) due.emplace_back(record[n].retrievabilityOn(day), n);
    // Pairs sort by chance, then by position on ties.
    std::sort(due.begin(), due.end());
    std::vector<std::size_t> positions;
    positions.reserve(due.size());
    for (const auto& [r, n] : due) positions.push_back(n);
    return positions;
}

// Up to `count` unseen questions, one of each theme in turn.
std::vector<std::size_t> newQuestions(const MemoryRecord& record, const BankShape& shape, int count) {
    // next[k-1] is theme k's cursor, starting at the theme's first position; each round takes at
    // most one question per theme, and rounds stop at count or when one finds nothing.
    std::vector<std::size_t> next(shape.themeStart.begin(), shape.themeStart.end() - 1);
    std::vector<std::size_t> chosen;
    for (bool found = true; found && static_cast<int>(chosen.size()) < count;) {
        found = false;
        for (int k = 1; k <= shape.themes() && static_cast<int>(chosen.size()) < count; ++k) {
            std::size_t& n = next[static_cast<std::size_t>(k - 1)];
            const std::size_t end = shape.themeStart[static_cast<std::size_t>(k)];
            while (n < end && record[n].seen()) ++n;
            if (n < end) {
                chosen.push_back(n++);
                found = true;
            }
        }
    }
    return chosen;
}

}  // namespace

DayPlan planDay(const MemoryRecord& record, const BankShape& shape, const PlanSettings& settings, Day day) {
    DayPlan plan;
    plan.day = day;
    int begunToday = 0;
    for (const QuestionMemory& q : record.questions()) {
        if (!q.seen()) ++plan.unseen;
        else if (q.firstDay == day) ++begunToday;
    }
    if (settings.examDay && *settings.examDay >= day) {
        // An exam today still leaves one day, which keeps the division below from dividing by
        // zero.
        plan.daysLeft = std::max(*settings.examDay - day, 1);
        const int atDayStart = plan.unseen + begunToday;
        // A rounded-up share: 25 unseen plus 5 begun today over 7 days gives (30 + 6) / 7 = 5 new
        // today.
        plan.newToday = (atDayStart + *plan.daysLeft - 1) / *plan.daysLeft;
    } else {
        plan.newToday = std::max(settings.newPerDay, 0);
    }
    plan.due = dueQuestions(record, day);
    // With 5 new due today and 5 already begun, no fresh questions are added.
    plan.fresh = newQuestions(record, shape, std::max(plan.newToday - begunToday, 0));
    return plan;
}

}  // namespace progress
