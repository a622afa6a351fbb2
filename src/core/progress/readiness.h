#pragma once
#include <string>
#include <vector>

#include "progress/bank_shape.h"
#include "progress/pass_chance.h"
#include "progress/study_plan.h"

namespace progress {

class BankProgress;

// Of one theme: what the candidate has done and the share right the model
// expects on the exam day.
struct ThemeReadiness {
    int questions = 0;
    int answered = 0;
    int known = 0;        // right at the last answer
    int dueToday = 0;
    double expectedShare = 0;
};

// How ready the candidate is for the exam as it is set: on the exam date, or
// today when there is none (or it has passed).
struct Readiness {
    Day today = 0;
    Day day = 0;              // the day the chance is for
    bool hasExamDate = false;
    PassChance chance;
    std::vector<ThemeReadiness> themes;  // themes 1 … n
};

Readiness assessReadiness(const MemoryRecord& record, const BankShape& shape, const PlanSettings& settings,
                          const ExamShape& exam, Day today);

// "Вероятность сдать экзамен 15.01.2027: 87 %", or without a date
// "Дата экзамена не задана. Вероятность сдать экзамен сегодня: 40 %".
std::string passChanceLine(const Readiness& readiness);
// "Ожидаемый результат: 34 из 40 (85 %)".
std::string expectedScoreLine(const Readiness& readiness);
// A chance in whole per cent as shown: never 100 % unless certain, never 0 % unless impossible.
int shownPercent(double chance);

// The text of quizrun --progress: one line per theme beginning "Тема N", then the
// chance of passing.
std::vector<std::string> progressReportLines(const Readiness& readiness, const std::vector<std::string>& themeTitles);

}  // namespace progress
