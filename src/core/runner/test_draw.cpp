/*
 * Turns a "Создать тест" request into a TestPlan. It checks that the bank and the chosen theme
 * have questions, reads the typed count, scales it to the mode's sizes and draws the entries with
 * the given generator. One-theme tests draw distinct record numbers of one theme. All-themes tests
 * draw a list per theme first and then interleave the lists pass by pass in theme order. The
 * caller's generator carries all the randomness, so a seeded one replays a plan.
 */
#include "runner/test_draw.h"

#include <algorithm>
#include <climits>

#include "bank/memory_bank.h"
#include "runner/random_source.h"
#include "text/utf8.h"

namespace runner {

namespace {
constexpr int kThemes = 14;
constexpr int kMaxPasses = 10;
}  // namespace

std::optional<long long> parseTestCount(std::string_view text) {
    // Blanks are cut before the digit check, so "  12 " gives 12 while "+12", "-3" and "1.5" give
    // nothing.
    const std::string count = text::trimmed(text);
    if (count.empty() || !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long n = 0;
    if (!text::parseWholeNumber(count, n)) return LLONG_MAX;  // digits only, but too long
    return n;
}

std::string invalidCountMessage(std::string_view text) {
    const std::string count = text::trimmed(text);
    if (count.empty()) return "Не указано количество вопросов теста.";
    return "Количество вопросов «" + count + "» не является целым положительным числом.";
}

int oneThemeTestSize(long long requested, int themeCount) {
    // Example: for a theme of 30 questions, 0 or 45 requested gives 30, and 12 gives 12.
    if (requested == 0 || requested > themeCount) return themeCount;
    return static_cast<int>(requested);
}

int allThemesTestSize(long long requested, int themesWithQuestions) {
    const int pass = std::max(themesWithQuestions, 1);
    // Example with 10 themes holding questions: 15 gives 10, 35 gives 30 (rounded down to whole
    // passes), and 500 gives 100.
    if (requested < 2 * pass) return pass;
    if (requested > kMaxPasses * pass) return kMaxPasses * pass;
    return static_cast<int>(requested / pass) * pass;
}

std::vector<std::string> allThemesCountItems(int themesWithQuestions) {
    std::vector<std::string> items;
    if (themesWithQuestions <= 0) return items;
    for (int m = 1; m <= kMaxPasses; ++m) items.push_back(std::to_string(m * themesWithQuestions));
    return items;
}

std::array<int, 14> themeQuestionCounts(const bank::InMemoryBank& mem) {
    std::array<int, 14> counts{};
    for (int k = 1; k <= kThemes; ++k) counts[static_cast<size_t>(k - 1)] = mem.ThemeQuestionCount(k);
    return counts;
}

int themesWithQuestions(const std::array<int, 14>& counts) {
    return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }));
}

std::vector<int> drawDistinctNumbers(std::mt19937& gen, int n, int c) {
    std::vector<int> drawn;
    if (n <= 0 || c <= 0) return drawn;
    // Clamping n to c keeps the redraw loop below from running forever.
    n = std::min(n, c);
    drawn.reserve(static_cast<size_t>(n));
    // Same outcome as scanning the list for each new number, without the scan.
    std::vector<bool> taken(static_cast<size_t>(c) + 1, false);
    for (int p = 0; p < n; ++p) {
        // Rejection sampling: a repeated number is drawn again; slot 0 of taken is never used.
        int r = drawUniform(gen, 1, c);
        while (taken[static_cast<size_t>(r)]) r = drawUniform(gen, 1, c);
        taken[static_cast<size_t>(r)] = true;
        drawn.push_back(r);
    }
    return drawn;
}

std::vector<DrawnEntry> drawOneTheme(std::mt19937& gen, int theme, int n, int themeCount) {
    std::vector<DrawnEntry> entries;
    for (int r : drawDistinctNumbers(gen, n, themeCount)) entries.push_back({theme, r});
    return entries;
}

std::vector<DrawnEntry> drawAllThemes(std::mt19937& gen, int entries, const std::array<int, 14>& themeCounts) {
    // Rounds entries / 14 to the nearest whole number; planTest passes an exact multiple, so
    // passes equals its pass count.
    const int passes = (entries + kThemes / 2) / kThemes;
    // Each theme's questions for all passes at once, distinct while the theme has
    // enough of them; a theme smaller than the number of passes gives each of its
    // questions once before any comes again.
    std::array<std::vector<int>, kThemes> perTheme;
    for (int k = 1; k <= kThemes; ++k) {
        const int c = themeCounts[static_cast<size_t>(k - 1)];
        auto& list = perTheme[static_cast<size_t>(k - 1)];
        // Example: a theme of 3 questions with 7 passes draws rounds of 3, 3 and 1, each round
        // distinct within itself.
        while (c > 0 && static_cast<int>(list.size()) < passes) {
            const auto round = drawDistinctNumbers(gen, passes - static_cast<int>(list.size()), c);
            list.insert(list.end(), round.begin(), round.end());
        }
    }
    std::vector<DrawnEntry> drawn;
    drawn.reserve(static_cast<size_t>(passes * kThemes));
    for (int pass = 0; pass < passes; ++pass)
        for (int k = 1; k <= kThemes; ++k)
            if (const auto& list = perTheme[static_cast<size_t>(k - 1)]; !list.empty())
                drawn.push_back({k, list[static_cast<size_t>(pass)]});
    return drawn;
}

TestPlan planTest(const bank::InMemoryBank& mem, std::mt19937& gen, const TestRequest& request) {
    // An empty theme or bank is said first: its count list is empty, and "no
    // count" would send the candidate looking for the wrong fault.
    TestPlan plan;
    const std::array<int, 14> counts = themeQuestionCounts(mem);
    // In one-theme mode an out-of-range theme reads as empty and ends in the empty-theme message.
    const int themeCount = request.theme >= 1 && request.theme <= kThemes ? mem.ThemeQuestionCount(request.theme) : 0;
    if (mem.loadedThemes == 0) {  // there is no theme to choose, so none "chosen" is empty
        plan.error = "В базе нет ни одной темы: тест составить не из чего.";
        return plan;
    }
    if (request.allThemes ? themesWithQuestions(counts) == 0 : themeCount == 0) {
        plan.error = request.allThemes ? "В базе нет вопросов для теста." : "В выбранной теме нет вопросов для теста.";
        return plan;
    }
    const auto requested = parseTestCount(request.countText);
    if (!requested) {
        plan.error = invalidCountMessage(request.countText);
        return plan;
    }
    if (request.allThemes) {
        const int pass = themesWithQuestions(counts);
        // Example: with 10 themes holding questions and "35" typed, this gives 30 / 10 = 3 passes.
        // drawAllThemes then returns 30 entries because the four empty themes are skipped, and
        // count shows 30.
        const int passes = allThemesTestSize(*requested, pass) / pass;
        plan.entries = drawAllThemes(gen, passes * kThemes, counts);
        plan.count = static_cast<int>(plan.entries.size());
    } else {
        plan.count = oneThemeTestSize(*requested, themeCount);
        plan.entries = drawOneTheme(gen, request.theme, plan.count, themeCount);
    }
    return plan;
}

}  // namespace runner
