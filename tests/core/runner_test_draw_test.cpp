// Drawing a test: reading the count, sizing the test, the two draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <map>
#include <set>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/random_source.h"
#include "runner/test_draw.h"

using namespace runner;

// Each case pairs a typed text with the parsed count or nullopt for a refusal. Spaces around the
// digits are trimmed (" 7 " gives 7), and zero is accepted. Signs, a letter O among digits and a
// decimal point are all refused. A value too large for long long comes back as LLONG_MAX instead
// of being refused.
TEST(TestCount, ReadsWholeNumbersAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<long long> expected;
    };
    const Case cases[] = {
        {"10", 10},          {" 7 ", 7},           {"0", 0},
        {"", std::nullopt},  {"   ", std::nullopt}, {"abc", std::nullopt},
        {"1O", std::nullopt}, {"-3", std::nullopt}, {"+5", std::nullopt},
        {"1.5", std::nullopt}, {"99999999999999999999999", LLONG_MAX},
    };
    // The « » around the case text makes leading or trailing spaces visible when a case fails.
    for (const auto& c : cases) EXPECT_EQ(parseTestCount(c.text), c.expected) << "«" << c.text << "»";
}

// An empty text gets its own message. Any other text is quoted after trimming, so " -3 " appears
// as «-3».
TEST(TestCount, MessageNamesWhatWasTyped) {
    EXPECT_EQ(invalidCountMessage(""), "Не указано количество вопросов теста.");
    EXPECT_EQ(invalidCountMessage(" -3 "), "Количество вопросов «-3» не является целым положительным числом.");
}

// The arguments are the typed count and the theme's size. Zero, or anything above the size, gives
// the whole theme. Otherwise the typed count is used as is. LLONG_MAX shows that a huge count does
// not overflow.
TEST(TestSize, OneThemeZeroOrTooManyMeansWholeTheme) {
    EXPECT_EQ(oneThemeTestSize(0, 25), 25);
    EXPECT_EQ(oneThemeTestSize(26, 25), 25);
    EXPECT_EQ(oneThemeTestSize(LLONG_MAX, 25), 25);
    EXPECT_EQ(oneThemeTestSize(25, 25), 25);
    EXPECT_EQ(oneThemeTestSize(5, 25), 5);
    EXPECT_EQ(oneThemeTestSize(1, 1), 1);
}

// Without a second argument, a pass is 14 entries, one per theme. The typed count is rounded down
// to whole passes and held between one and ten passes. For example, 41 holds two full passes and
// gives 28, 5 is raised to 14, and 500 is capped at 140. The count list offers exactly those ten
// multiples.
TEST(TestSize, AllThemesRoundingTable) {
    const std::pair<long long, int> cases[] = {
        {0, 14},   {5, 14},    {14, 14},   {27, 14},   {28, 28},   {29, 28},   {30, 28},  {41, 28},
        {42, 42},  {43, 42},   {55, 42},   {56, 56},   {69, 56},   {70, 70},   {83, 70},  {84, 84},
        {97, 84},  {98, 98},   {111, 98},  {112, 112}, {125, 112}, {126, 126}, {139, 126}, {140, 140},
        {141, 140}, {500, 140}, {LLONG_MAX, 140},
    };
    for (auto [typed, expected] : cases) EXPECT_EQ(allThemesTestSize(typed), expected) << typed;
    const std::vector<std::string> items = {"14", "28", "42", "56", "70", "84", "98", "112", "126", "140"};
    EXPECT_EQ(allThemesCountItems(), items);
}

// The second argument is the pass size, so 30 becomes 26 (two passes of 13) and the cap is 130.
// With a pass size of 0 there is nothing to offer.
TEST(TestSize, AllThemesScaleFollowsTheThemesWithQuestions) {
    // Thirteen themes with questions: a pass has thirteen entries.
    const std::pair<long long, int> cases[] = {{0, 13}, {14, 13}, {26, 26}, {30, 26}, {130, 130}, {500, 130}};
    for (auto [typed, expected] : cases) EXPECT_EQ(allThemesTestSize(typed, 13), expected) << typed;
    EXPECT_EQ(allThemesCountItems(13).front(), "13");
    EXPECT_EQ(allThemesCountItems(13).back(), "130");
    EXPECT_EQ(allThemesCountItems(1).front(), "1");
    EXPECT_TRUE(allThemesCountItems(0).empty());
}

// Seed 7 is fixed, so the check that the full draw is not in sorted order gives the same result on
// every run.
TEST(OneThemeDraw, NumbersAreDistinctAndTheWholeThemeIsAPermutation) {
    std::mt19937 gen(7);
    auto all = drawDistinctNumbers(gen, 50, 50);
    ASSERT_EQ(all.size(), 50u);
    std::vector<int> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(all, expected) << "the order should be shuffled";

    // Each of the 20 rounds draws 10 of 12 and checks that none repeats and all lie in 1..12.
    for (int round = 0; round < 20; ++round) {
        auto some = drawDistinctNumbers(gen, 10, 12);
        std::set<int> seen(some.begin(), some.end());
        EXPECT_EQ(seen.size(), 10u);
        EXPECT_GE(*seen.begin(), 1);
        EXPECT_LE(*seen.rbegin(), 12);
    }
    // A theme with a single question can only yield record 1 of that theme, whatever the generator
    // does.
    auto entries = drawOneTheme(gen, 3, 1, 1);
    EXPECT_EQ(entries, (std::vector<DrawnEntry>{{3, 1}}));
}

// The shared generator replays exactly after being reseeded with the same value. Seed 43 giving a
// different draw than 42 is a property of these two seeds.
TEST(OneThemeDraw, SeedingTheSharedGeneratorReplaysTheDraw) {
    seedRandomGenerator(42);
    auto first = drawDistinctNumbers(randomGenerator(), 20, 100);
    seedRandomGenerator(42);
    EXPECT_EQ(drawDistinctNumbers(randomGenerator(), 20, 100), first);
    seedRandomGenerator(43);
    EXPECT_NE(drawDistinctNumbers(randomGenerator(), 20, 100), first);
}

namespace {
// How often each question (theme, number) came in the test.
std::map<std::pair<int, int>, int> timesDrawn(const std::vector<DrawnEntry>& entries) {
    std::map<std::pair<int, int>, int> times;
    // On the first sight of a key, operator[] creates a zero count, which is then raised to 1.
    for (const auto& e : entries) ++times[{e.theme, e.record}];
    return times;
}
}  // namespace

// The 14 counts give each theme's size. Entry i must come from theme i % 14 + 1, so every pass
// visits the themes in order. mostTimes is the ceiling of passes over theme size. For example, 140
// entries make 10 passes, and over 3 questions that allows at most 4 repeats. 28 entries over a
// single question give 2.
TEST(AllThemesDraw, PassesInterleaveThemesAndRepeatOnlyWhenAThemeRunsOut) {
    struct Case {
        int themeSize;
        int entries;
        int mostTimes;  // the most any question may come
    };
    for (const Case c : {Case{10, 140, 1}, Case{12, 140, 1}, Case{3, 140, 4}, Case{2, 140, 5}, Case{1, 28, 2}}) {
        SCOPED_TRACE(c.themeSize);
        std::array<int, 14> counts{};
        counts.fill(c.themeSize);
        // Twenty seeds make the bounds hold across many shuffles, not just one.
        for (int seed = 1; seed <= 20; ++seed) {
            std::mt19937 gen(static_cast<unsigned>(seed));
            const auto entries = drawAllThemes(gen, c.entries, counts);
            ASSERT_EQ(entries.size(), static_cast<size_t>(c.entries));
            for (size_t i = 0; i < entries.size(); ++i) {
                EXPECT_EQ(entries[i].theme, static_cast<int>(i % 14) + 1) << i;
                EXPECT_GE(entries[i].record, 1);
                EXPECT_LE(entries[i].record, c.themeSize);
            }
            // The lower bound is integer division: 140 / 14 / 3 = 3, while for sizes 10 and 12 it
            // falls to 1 and 0.
            for (const auto& [question, times] : timesDrawn(entries)) {
                EXPECT_LE(times, c.mostTimes) << question.first << "/" << question.second;
                // Ten passes over three questions: every question comes three or four times.
                EXPECT_GE(times, c.entries / 14 / c.themeSize) << question.first << "/" << question.second;
            }
        }
    }
}

// Theme 5 has no questions, so each pass has 13 entries and 28 requested entries become 26. Entry
// 4 is theme 6 because theme 5 is skipped, and entry 13 starts the second pass at theme 1.
TEST(AllThemesDraw, AThemeWithoutQuestionsIsPassedOver) {
    std::mt19937 gen(1);
    std::array<int, 14> counts{};
    counts.fill(2);
    counts[4] = 0;
    auto without = drawAllThemes(gen, 28, counts);
    ASSERT_EQ(without.size(), 26u);
    EXPECT_EQ(without[4].theme, 6);
    EXPECT_EQ(without[13].theme, 1);
}

namespace {
using testing_support::LoadedBank;
}  // namespace

// The bank has 14 themes of 5 questions, with theme 3 emptied. The plan arguments are all-themes
// mode, chosen theme and typed text. Every bad text fails in both modes and leaves entries empty,
// so nothing is drawn. "2,5" is refused like a decimal point.
TEST(TestPlanning, CountsAreCheckedBeforeAnythingIsDrawn) {
    auto themes = testing_support::simpleThemes(14, 5);
    themes[2].questions.clear();
    LoadedBank b(themes);
    std::mt19937 gen(3);

    for (const char* bad : {"", "abc", "-1", "2,5"}) {
        auto plan = planTest(b.mem, gen, {false, 1, bad});
        EXPECT_FALSE(plan.ok()) << bad;
        EXPECT_TRUE(plan.entries.empty());
        EXPECT_FALSE(planTest(b.mem, gen, {true, 1, bad}).ok()) << bad;
    }
    // A valid count cannot rescue a theme without questions.
    auto empty = planTest(b.mem, gen, {false, 3, "4"});
    EXPECT_EQ(empty.error, "В выбранной теме нет вопросов для теста.");

    // "0" means the whole theme: all 5 questions, all taken from the chosen theme.
    auto whole = planTest(b.mem, gen, {false, 2, "0"});
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.count, 5);
    EXPECT_EQ(whole.entries.size(), 5u);
    EXPECT_TRUE(std::all_of(whole.entries.begin(), whole.entries.end(), [](auto& e) { return e.theme == 2; }));

    auto some = planTest(b.mem, gen, {false, 2, " 3 "});
    EXPECT_EQ(some.count, 3);
    EXPECT_EQ(some.entries.size(), 3u);

    // Theme 3 has nothing to draw: two passes are 26 entries, and the count says so.
    auto all = planTest(b.mem, gen, {true, 1, "30"});
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.count, 26);
    EXPECT_EQ(all.entries.size(), 26u);
}

// The order of checks is tested here. An empty theme is reported even when the count is also
// empty, while a theme with questions reports the missing count. A bank without questions reports
// that whatever was typed.
TEST(TestPlanning, AnEmptyThemeOrBankIsSaidBeforeTheCount) {
    auto themes = testing_support::simpleThemes(2, 3);
    themes[1].questions.clear();
    LoadedBank b(themes);
    std::mt19937 gen(3);
    // The count list of an empty theme is empty: the message names the theme's emptiness.
    EXPECT_EQ(planTest(b.mem, gen, {false, 2, ""}).error, "В выбранной теме нет вопросов для теста.");
    EXPECT_EQ(planTest(b.mem, gen, {false, 1, ""}).error, "Не указано количество вопросов теста.");

    LoadedBank none(testing_support::simpleThemes(2, 0));
    EXPECT_EQ(planTest(none.mem, gen, {true, 1, "14"}).error, "В базе нет вопросов для теста.");
    EXPECT_EQ(planTest(none.mem, gen, {true, 1, ""}).error, "В базе нет вопросов для теста.");

    // A bank without themes has no theme "chosen".
    LoadedBank noTheme(std::vector<testing_support::ThemeSpec>{});
    // Both modes must fail the same way when there are no themes.
    for (bool all : {false, true})
        EXPECT_EQ(planTest(noTheme.mem, gen, {all, 1, "4"}).error, "В базе нет ни одной темы: тест составить не из чего.");
}
