/*
 * Turns a memory record and the bank's shape into readiness figures and the Russian lines that
 * report them. assessReadiness chooses the day the chance is for, takes each question's chance of
 * a right answer on that day, hands those chances and the exam's draws to passChance, then counts
 * each theme's answered, known and due questions. The text functions only read a finished
 * Readiness and format its figures.
 */
#include "progress/readiness.h"

#include <cmath>
#include <cstdio>

#include "progress/calibration.h"

namespace progress {

Readiness assessReadiness(const MemoryRecord& record, const BankShape& shape, const PlanSettings& settings,
                          const ExamShape& exam, Day today) {
    Readiness r;
    r.today = today;
    // An exam date already past counts as none: with the exam on day 10 and today day 12,
    // hasExamDate is false and the chance is for day 12.
    r.hasExamDate = settings.examDay && *settings.examDay >= today;
    r.day = r.hasExamDate ? *settings.examDay : today;
    // p is for r.day, so each theme's expectedShare is for the exam day, while dueToday below is
    // counted against today.
    const std::vector<double> p = rightChances(record, shape, r.day);
    r.chance = passChance(p, examDraws(shape, exam), exam.passMark);
    r.themes.resize(static_cast<std::size_t>(shape.themes()));
    for (int k = 1; k <= shape.themes(); ++k) {
        ThemeReadiness& t = r.themes[static_cast<std::size_t>(k - 1)];
        double sum = 0;
        // Theme k holds positions [themeStart[k-1], themeStart[k]), so themeStart has one entry
        // more than there are themes.
        for (std::size_t n = shape.themeStart[static_cast<std::size_t>(k - 1)]; n < shape.themeStart[static_cast<std::size_t>(k)]; ++n) {
            const QuestionMemory& q = record[n];
            ++t.questions;
            sum += p[n];
            // Unseen questions still count in questions and in the sum, with their guessing
            // chance, but not in answered, known or due.
            if (!q.seen()) continue;
            ++t.answered;
            if (q.lastRight) ++t.known;
            if (q.dueDay() <= today) ++t.dueToday;
        }
        t.expectedShare = t.questions > 0 ? sum / t.questions : 0;
    }
    return r;
}

int shownPercent(double chance) {
    const int percent = static_cast<int>(std::lround(chance * 100));
    // 0.996 rounds to 100 but shows 99; 0.003 rounds to 0 but shows 1.
    if (percent == 100 && chance < 1) return 99;
    if (percent == 0 && chance > 0) return 1;
    return percent;
}

std::string passChanceLine(const Readiness& r) {
    const std::string percent = std::to_string(shownPercent(r.chance.pass)) + " %";
    if (r.hasExamDate) return "Вероятность сдать экзамен " + dayText(r.day) + ": " + percent;
    return "Дата экзамена не задана. Вероятность сдать экзамен сегодня: " + percent;
}

std::string expectedScoreLine(const Readiness& r) {
    char text[96];
    std::snprintf(text, sizeof text, "Ожидаемый результат: %.1f из %d (%d %%)", r.chance.expectedRight, r.chance.entries,
                  static_cast<int>(std::lround(r.chance.expectedPercent())));
    std::string line = text;
    // Every point becomes a comma, so 34.2 is written 34,2.
    for (char& c : line)
        if (c == '.') c = ',';  // the decimal comma
    return line;
}

std::vector<std::string> progressReportLines(const Readiness& r, const std::vector<std::string>& titles) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < r.themes.size(); ++k) {
        const ThemeReadiness& t = r.themes[k];
        // A theme without a title is shown with empty quotes rather than failing.
        const std::string title = k < titles.size() ? titles[k] : std::string();
        lines.push_back("Тема " + std::to_string(k + 1) + " «" + title + "»: отвечено " + std::to_string(t.answered) +
                        " из " + std::to_string(t.questions) + ", знаю " + std::to_string(t.known) +
                        ", на сегодня " + std::to_string(t.dueToday) + ", ожидается верных " +
                        std::to_string(static_cast<int>(std::lround(t.expectedShare * 100))) + " %");
    }
    lines.push_back(passChanceLine(r));
    // A test with no questions gets no expected-score line, so "0 из 0" is never shown.
    if (r.chance.entries > 0) lines.push_back(expectedScoreLine(r));
    return lines;
}

}  // namespace progress
