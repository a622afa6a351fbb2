// The study plan: the memory model against its reference vectors, the record
// replayed from the store, the day's lesson, the chance of passing and the
// model's calibration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/test_support.h"
#include "progress/bank_progress.h"
#include "progress/calibration.h"
#include "progress/local_days.h"
#include "progress/memory_model.h"
#include "progress/memory_record.h"
#include "progress/pass_chance.h"
#include "progress/progress_store.h"
#include "progress/readiness.h"
#include "progress/study_plan.h"

using namespace progress;
using testing_support::TempDir;

namespace {

// The reference reviews: $QUIZ_MEMORY_VECTORS, else shared/memory-model/ beside
// the checkout or any folder above it (the checkout's sibling "shared" folder),
// else the team's shared folder.
std::filesystem::path memoryVectors(std::string& tried) {
    if (const char* named = std::getenv("QUIZ_MEMORY_VECTORS"); named && *named) {
        tried = named;
        return named;
    }
    std::vector<std::filesystem::path> places;
    for (std::filesystem::path dir = std::filesystem::absolute(QUIZ_SOURCE_DIR);; dir = dir.parent_path()) {
        places.push_back(dir / "shared/memory-model/reference.tsv");
        if (dir == dir.parent_path()) break;
    }
    places.emplace_back("/work/shared/memory-model/reference.tsv");
    for (const auto& place : places) {
        tried += place.string() + "\n";
        if (std::filesystem::exists(place)) return place;
    }
    return {};
}

// Tests run in a zone with no daylight saving, three hours east of UTC, whatever
// the machine's zone: local days are then known exactly.
struct MoscowTime {
    MoscowTime() {
        const char* was = std::getenv("TZ");
        if (was) old = was;
        had = was != nullptr;
        setenv("TZ", "MSK-3", 1);
        tzset();
    }
    ~MoscowTime() {
        if (had) setenv("TZ", old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string old;
    bool had = false;
};

}  // namespace

TEST(MemoryModel, ReplaysTheReferenceVectors) {
    std::string tried;
    const std::filesystem::path path = memoryVectors(tried);
    std::ifstream in(path);
    ASSERT_TRUE(!path.empty() && in) << "The memory model's reference vectors cannot be read; looked for:\n"
                                     << tried << "(set QUIZ_MEMORY_VECTORS to the file)";
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line, "seq\tstep\telapsed_days\tgrade\tR_before\tD_after\tS_after\tinterval_days");
    memory::State state;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream row(line);
        int seq = 0, step = 0, elapsed = 0, grade = 0, interval = 0;
        double r = 0, d = 0, s = 0;
        ASSERT_TRUE(row >> seq >> step >> elapsed >> grade >> r >> d >> s >> interval) << "unreadable row: " << line;
        const auto g = static_cast<memory::Grade>(grade);
        const memory::Review review = step == 1 ? memory::firstAnswer(g) : memory::nextAnswer(state, elapsed, g);
        EXPECT_NEAR(review.retrievabilityBefore, r, 1e-6) << line;
        EXPECT_NEAR(review.after.difficulty, d, 1e-6) << line;
        EXPECT_NEAR(review.after.stability, s, 1e-6) << line;
        EXPECT_EQ(review.intervalDays, interval) << line;
        state = review.after;
        ++rows;
    }
    EXPECT_GT(rows, 0) << path;
}

TEST(LocalDays, DatesRoundTripAndAnswersFallOnTheirLocalDate) {
    for (Day d : {-1, 0, 365, 20800, dayOfDate(2027, 1, 15), dayOfDate(2024, 2, 29)})
        EXPECT_EQ(dayOfIsoText(isoText(d)), d);
    EXPECT_EQ(dayText(dayOfDate(2027, 1, 15)), "15.01.2027");
    EXPECT_EQ(isoText(0), "1970-01-01");
    EXPECT_FALSE(dayOfIsoText("2027-02-30"));
    EXPECT_FALSE(dayOfIsoText("15.01.2027"));

    MoscowTime zone;
    LocalDays days;
    const Day d = dayOfDate(2026, 12, 13);
    const std::int64_t utcMidnight = static_cast<std::int64_t>(d) * 86400;
    EXPECT_EQ(days.dayOf(utcMidnight - 4 * 3600), d - 1);  // 23:00 Moscow
    EXPECT_EQ(days.dayOf(utcMidnight - 2 * 3600), d);      // 01:00 Moscow, still the 12th in UTC
    EXPECT_EQ(days.dayOf(localNoon(d)), d);
}

TEST(MemoryRecord, ReplaysTheStoreByLocalDaysAndKeepsTwinsTogether) {
    MoscowTime zone;
    auto themes = testing_support::simpleThemes(2, 3);
    themes[1].questions.push_back(themes[1].questions[0]);  // the same question twice in theme 2
    testing_support::LoadedBank bank(themes);
    TempDir dir;
    ProgressStore store(dir.file("progress.sqlite"));
    BankProgress progress(bank.mem, &store);
    const Day d0 = dayOfDate(2026, 12, 1);
    auto at = [](Day d, int hour) { return static_cast<std::int64_t>(d) * 86400 + (hour - 3) * 3600; };
    store.record(progress.bank(), progress.question(1, 1), true, at(d0, 23), Source::Training);
    store.record(progress.bank(), progress.question(1, 1), true, at(d0 + 1, 1), Source::Test);  // 2 hours later, next date
    store.record(progress.bank(), progress.question(1, 1), false, at(d0 + 1, 9), Source::Training);  // same date
    store.record(progress.bank(), progress.question(2, 1), false, at(d0, 12), Source::Test);
    store.record(progress.bank(), "not a question of this bank", true, at(d0, 12), Source::Test);

    const MemoryRecord record = MemoryRecord::replay(progress, store);
    ASSERT_EQ(record.size(), 7u);
    memory::Review expected = memory::firstAnswer(memory::Grade::Right);
    expected = memory::nextAnswer(expected.after, 1, memory::Grade::Right);
    expected = memory::nextAnswer(expected.after, 0, memory::Grade::Wrong);
    const QuestionMemory& q = record[progress.position(1, 1)];
    EXPECT_EQ(q.answers, 3);
    EXPECT_EQ(q.firstDay, d0);
    EXPECT_EQ(q.lastDay, d0 + 1);
    EXPECT_DOUBLE_EQ(q.state.stability, expected.after.stability);
    EXPECT_DOUBLE_EQ(q.state.difficulty, expected.after.difficulty);
    EXPECT_EQ(q.dueDay(), d0 + 1 + expected.intervalDays);
    EXPECT_FALSE(q.lastRight);
    // Both places of the twin question share its history; the answer counts once.
    EXPECT_EQ(record[progress.position(2, 1)].answers, 1);
    EXPECT_EQ(record[progress.position(2, 4)].answers, 1);
    EXPECT_EQ(record.answersRecorded(), 4);
    EXPECT_FALSE(record[progress.position(1, 2)].seen());
}

TEST(StudyPlan, CountsDueAndNewQuestionsWithAndWithoutAnExamDate) {
    BankShape shape;
    shape.themeStart = {0, 5, 10};
    shape.answerCounts.assign(10, 3);
    const Day today = dayOfDate(2026, 12, 13);
    MemoryRecord record(10);

    // Nothing answered, no date: the daily number, one theme after the other.
    DayPlan plan = planDay(record, shape, PlanSettings{std::nullopt, 3}, today);
    EXPECT_FALSE(plan.daysLeft);
    EXPECT_EQ(plan.unseen, 10);
    EXPECT_TRUE(plan.due.empty());
    EXPECT_EQ(plan.fresh, (std::vector<std::size_t>{0, 5, 1}));

    // The exam in 4 days: 10 unseen spread over 4 days, rounded up.
    PlanSettings dated{today + 4, 3};
    plan = planDay(record, shape, dated, today);
    ASSERT_TRUE(plan.daysLeft);
    EXPECT_EQ(*plan.daysLeft, 4);
    EXPECT_EQ(plan.newToday, 3);
    EXPECT_EQ(plan.fresh.size(), 3u);
    // On the exam day itself, all that is left; a date passed counts as none.
    EXPECT_EQ(planDay(record, shape, PlanSettings{today, 3}, today).fresh.size(), 10u);
    plan = planDay(record, shape, PlanSettings{today - 1, 2}, today);
    EXPECT_FALSE(plan.daysLeft);
    EXPECT_EQ(plan.fresh.size(), 2u);

    // Today's new questions begun: the quota stays, what is left of it is offered.
    record.answer(0, true, today);
    record.answer(5, false, today);
    plan = planDay(record, shape, dated, today);
    EXPECT_EQ(plan.newToday, 3);
    EXPECT_EQ(plan.fresh, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(plan.due.empty());

    // Tomorrow: the wrong one is due (interval 1), the right one not (interval 2);
    // 8 unseen over 3 days leave 3 new.
    plan = planDay(record, shape, dated, today + 1);
    EXPECT_EQ(plan.due, (std::vector<std::size_t>{5}));
    EXPECT_EQ(*plan.daysLeft, 3);
    EXPECT_EQ(plan.fresh.size(), 3u);
    // Later both are due, the most forgotten first.
    record.answer(2, true, today - 30);  // long ago
    plan = planDay(record, shape, PlanSettings{std::nullopt, 0}, today + 5);
    ASSERT_EQ(plan.due.size(), 3u);
    for (std::size_t i = 1; i < plan.due.size(); ++i)
        EXPECT_LE(record[plan.due[i - 1]].retrievabilityOn(today + 5), record[plan.due[i]].retrievabilityOn(today + 5));
    EXPECT_TRUE(plan.fresh.empty());
}

namespace {

// The distribution of the number right by enumerating every draw of each theme
// and every outcome of the drawn questions.
std::vector<double> bruteForce(const std::vector<double>& p, const std::vector<ThemeDraw>& draws) {
    std::vector<double> total{1.0};
    for (const ThemeDraw& d : draws) {
        const int n = static_cast<int>(d.last - d.first);
        std::vector<double> theme(static_cast<std::size_t>(d.drawn) + 1, 0.0);
        int subsets = 0;
        for (int mask = 0; mask < (1 << n); ++mask) {
            if (__builtin_popcount(static_cast<unsigned>(mask)) != d.drawn) continue;
            ++subsets;
            for (int outcome = 0; outcome < (1 << n); ++outcome) {
                if ((outcome & ~mask) != 0) continue;
                double chance = 1;
                for (int i = 0; i < n; ++i)
                    if (mask & (1 << i)) chance *= (outcome & (1 << i)) ? p[d.first + i] : 1 - p[d.first + i];
                theme[static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(outcome)))] += chance;
            }
        }
        for (double& t : theme) t /= subsets;
        std::vector<double> next(total.size() + theme.size() - 1, 0.0);
        for (std::size_t i = 0; i < total.size(); ++i)
            for (std::size_t j = 0; j < theme.size(); ++j) next[i + j] += total[i] * theme[j];
        total = next;
    }
    return total;
}

}  // namespace

TEST(PassChance, ExactAndSimulatedDistributionsMatchEveryDrawEnumerated) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    struct Case {
        std::vector<int> themeSizes;
        int drawn;
    };
    for (const Case& c : {Case{{6}, 3}, Case{{7}, 7}, Case{{8}, 6}, Case{{5}, 1}, Case{{4, 6, 3}, 2}, Case{{8, 2}, 2}}) {
        std::vector<double> p;
        std::vector<ThemeDraw> draws;
        for (int size : c.themeSizes) {
            draws.push_back({p.size(), p.size() + static_cast<std::size_t>(size), c.drawn});
            for (int i = 0; i < size; ++i) p.push_back(chance(gen));
        }
        const std::vector<double> expected = bruteForce(p, draws);
        const PassChance exact = passChance(p, draws, 60);
        ASSERT_EQ(exact.distribution.size(), expected.size());
        EXPECT_FALSE(exact.simulated);
        for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_NEAR(exact.distribution[r], expected[r], 1e-12);
        double pass = 0;
        for (std::size_t r = static_cast<std::size_t>(exact.needed); r < expected.size(); ++r) pass += expected[r];
        EXPECT_NEAR(exact.pass, pass, 1e-12);

        // Simulated, theme by theme, then convolved as passChance does.
        std::vector<double> simulated{1.0};
        for (const ThemeDraw& d : draws) {
            const auto theme = rightCountSimulated(std::span(p).subspan(d.first, d.last - d.first), d.drawn,
                                                   kSimulatedDraws, 42 + d.first);
            std::vector<double> next(simulated.size() + theme.size() - 1, 0.0);
            for (std::size_t i = 0; i < simulated.size(); ++i)
                for (std::size_t j = 0; j < theme.size(); ++j) next[i + j] += simulated[i] * theme[j];
            simulated = next;
        }
        // Five standard errors of a share estimated from 100,000 draws at most.
        for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_NEAR(simulated[r], expected[r], 0.008);
    }
}

TEST(PassChance, ABigPoolIsSimulatedAndAgreesWithTheExactProgramme) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> chance(0.3, 1.0);
    std::vector<double> p(2000);
    for (double& x : p) x = chance(gen);
    const std::vector<ThemeDraw> draws{{0, p.size(), 200}};  // 2000 × 200² / 2 steps: too many
    const PassChance simulated = passChance(p, draws, 65);
    EXPECT_TRUE(simulated.simulated);
    const std::vector<double> exact = rightCountExact(p, 200);
    double pass = 0;
    for (std::size_t r = static_cast<std::size_t>(simulated.needed); r < exact.size(); ++r) pass += exact[r];
    EXPECT_NEAR(simulated.pass, pass, 0.008);
    double mean = 0;
    for (double x : p) mean += x;
    EXPECT_NEAR(simulated.expectedRight, 200 * mean / 2000, 1e-9);
}

TEST(PassChance, TheExamAsSetDrawsFromTheRightPools) {
    BankShape shape;
    shape.themeStart = {0, 10, 10, 13};  // theme 2 empty, theme 3 with 3 questions
    shape.answerCounts.assign(13, 4);
    // All themes, 4 passes asked: 4 of theme 1, all 3 of theme 3.
    auto draws = examDraws(shape, ExamShape{true, 1, 8, 80});
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].drawn, 4);
    EXPECT_EQ(draws[1].first, 10u);
    EXPECT_EQ(draws[1].drawn, 3);
    // One theme, 0 means the whole theme.
    draws = examDraws(shape, ExamShape{false, 1, 0, 80});
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].drawn, 10);
    EXPECT_TRUE(examDraws(shape, ExamShape{false, 2, 5, 80}).empty());

    // Never answered: a guess among the 4 answers.
    MemoryRecord record(13);
    record.answer(0, true, 100);
    const auto p = rightChances(record, shape, 110);
    EXPECT_DOUBLE_EQ(p[1], 0.25);
    EXPECT_DOUBLE_EQ(p[0], memory::retrievability(10, memory::firstAnswer(memory::Grade::Right).after.stability));

    // The pass mark counts as the verdict does: 80 % of 3 needs all 3.
    EXPECT_EQ(rightNeeded(3, 80), 3);
    EXPECT_EQ(rightNeeded(10, 80), 8);
    EXPECT_EQ(rightNeeded(10, 0), 0);
}

TEST(Readiness, SaysTheChanceOnTheExamDateOrTodayAndPerTheme) {
    BankShape shape;
    shape.themeStart = {0, 2, 4};
    shape.answerCounts.assign(4, 2);
    MemoryRecord record(4);
    const Day today = dayOfDate(2026, 12, 13);
    record.answer(0, true, today);
    record.answer(1, false, today);
    const ExamShape exam{false, 1, 0, 50};
    Readiness r = assessReadiness(record, shape, PlanSettings{dayOfDate(2027, 1, 15), 20}, exam, today);
    EXPECT_TRUE(r.hasExamDate);
    EXPECT_EQ(r.chance.entries, 2);
    const std::string line = passChanceLine(r);
    EXPECT_EQ(line.rfind("Вероятность сдать экзамен 15.01.2027: ", 0), 0u) << line;
    ASSERT_EQ(r.themes.size(), 2u);
    EXPECT_EQ(r.themes[0].answered, 2);
    EXPECT_EQ(r.themes[0].known, 1);
    EXPECT_EQ(r.themes[0].dueToday, 0);
    EXPECT_DOUBLE_EQ(r.themes[1].expectedShare, 0.5);  // guesses between two answers

    r = assessReadiness(record, shape, PlanSettings{}, exam, today);
    EXPECT_FALSE(r.hasExamDate);
    EXPECT_EQ(r.day, today);
    // Answered today, one of them wrong: the chance today is not that of a
    // question just seen (1), but a day on, lower after the wrong answer.
    const auto p = rightChances(record, shape, today);
    EXPECT_LT(p[1], p[0]);
    EXPECT_LT(p[1], 0.9);
    EXPECT_LT(r.chance.pass, 1.0);
    const auto lines = progressReportLines(r, {"Первая", "Вторая"});
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Тема 1 «Первая»: отвечено 2 из 2, знаю 1", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].rfind("Дата экзамена не задана", 0), 0u) << lines[2];
    EXPECT_EQ(shownPercent(0.999), 99);
    EXPECT_EQ(shownPercent(0.001), 1);
    EXPECT_EQ(shownPercent(0.874), 87);
}

TEST(Calibration, SortsAMadeUpLogIntoFiveBands) {
    Calibration c;
    // 120 answers predicted at 85 %, 101 of them right; 3 at 95 %, all right;
    // one at 49.9 % wrong; one at exactly 50 % right.
    for (int i = 0; i < 120; ++i) c.add(0.85, i < 101);
    for (int i = 0; i < 3; ++i) c.add(0.95, true);
    c.add(0.499, false);
    c.add(0.50, true);
    c.add(1.0, true);
    const auto& b = c.bands();
    EXPECT_EQ(b[3].text(), "прогноз 80–90 %: верно 84 % из 120 ответов");
    EXPECT_EQ(b[4].text(), "прогноз 90–100 %: верно 100 % из 4 ответов");
    EXPECT_EQ(b[0].text(), "прогноз 0–50 %: верно 0 % из 1 ответа");
    EXPECT_EQ(b[1].text(), "прогноз 50–70 %: верно 100 % из 1 ответа");
    EXPECT_EQ(b[2].text(), "прогноз 70–80 %: ответов нет");
    EXPECT_STREQ(pluralRu(21, "вопрос", "вопроса", "вопросов"), "вопрос");
    EXPECT_STREQ(pluralRu(12, "вопрос", "вопроса", "вопросов"), "вопросов");
    EXPECT_STREQ(pluralRu(3, "вопрос", "вопроса", "вопросов"), "вопроса");
}

TEST(ProgressStore, KeepsThePlanAndTheDailyForecastsPerBank) {
    TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    const Day d = dayOfDate(2026, 12, 13);
    {
        ProgressStore store(path);
        EXPECT_EQ(store.planSettings("B"), PlanSettings{});
        store.savePlanSettings("B", PlanSettings{dayOfDate(2027, 1, 15), 35});
        store.recordForecast("B", {d - 1, 0.5, 70});
        store.recordForecast("B", {d, 0.6, 72});
        store.recordForecast("B", {d, 0.65, 73});  // said again the same day
        store.recordForecast("other", {d, 0.1, 10});
    }
    ProgressStore store(path);
    EXPECT_EQ(store.planSettings("B"), (PlanSettings{dayOfDate(2027, 1, 15), 35}));
    EXPECT_EQ(store.planSettings("other"), PlanSettings{});
    const auto said = store.forecasts("B", d - 29, d);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].day, d - 1);
    EXPECT_DOUBLE_EQ(said[1].pass, 0.65);
    store.savePlanSettings("B", PlanSettings{std::nullopt, 20});
    EXPECT_FALSE(store.planSettings("B").examDay);
}
