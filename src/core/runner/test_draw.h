#pragma once
#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bank {
class InMemoryBank;
}

namespace runner {

// One entry of a test: record `record` (1-based) of the test source table of
// theme `theme`.
struct DrawnEntry {
    int theme = 0;
    int record = 0;
    bool operator==(const DrawnEntry&) const = default;
};

// The count typed or chosen for a test: a whole number without sign, blanks
// around it allowed. A number too long for the machine counts as "very many".
// Empty text, letters, signs and fractions give nothing.
std::optional<long long> parseTestCount(std::string_view text);
// What the user is told when the count cannot be read.
std::string invalidCountMessage(std::string_view text);

// One-theme mode: 0 or more than the theme has means the whole theme.
int oneThemeTestSize(long long requested, int themeCount);
// All-themes mode: a pass draws one question of every theme that has questions,
// so a test is 1 to 10 passes of `themesWithQuestions` entries. The count is put
// on that scale (14, 28, … 140 when all fourteen themes have questions).
int allThemesTestSize(long long requested, int themesWithQuestions = 14);
// The ten counts offered in all-themes mode: the sizes of 1 … 10 passes
// ("14" … "140" for fourteen themes); none when no theme has questions.
std::vector<std::string> allThemesCountItems(int themesWithQuestions = 14);
// The question counts of themes 1..14, and how many of them are not empty.
std::array<int, 14> themeQuestionCounts(const bank::InMemoryBank& mem);
int themesWithQuestions(const std::array<int, 14>& counts);

// n distinct numbers from [1, c] in the order drawn: each number is drawn
// uniformly and drawn again while it is already in the list. n <= c.
std::vector<int> drawDistinctNumbers(std::mt19937& gen, int n, int c);

// A one-theme test: n distinct questions of the theme, in random order.
std::vector<DrawnEntry> drawOneTheme(std::mt19937& gen, int theme, int n, int themeCount);

// An all-themes test of `entries` entries (a multiple of 14): entries / 14
// passes, each giving one question of every theme 1..14 in theme order. No
// question comes twice while its theme has a question not yet drawn: a theme
// with fewer questions than passes gives all of them before any repeats. A theme
// without questions has nothing to draw and is passed over.
std::vector<DrawnEntry> drawAllThemes(std::mt19937& gen, int entries, const std::array<int, 14>& themeCounts);

// What "Создать тест" asked for.
struct TestRequest {
    bool allThemes = false;
    int theme = 1;          // one-theme mode: the chosen theme 1..14
    std::string countText;  // the text of the count list
};

// The outcome of a request: either an error for the user (nothing is to change)
// or the count to show in the count list and the entries to copy into the test.
struct TestPlan {
    std::string error;
    int count = 0;
    std::vector<DrawnEntry> entries;
    bool ok() const { return error.empty(); }
};

TestPlan planTest(const bank::InMemoryBank& mem, std::mt19937& gen, const TestRequest& request);

}  // namespace runner
