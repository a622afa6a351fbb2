/*
 * Builds the "Из ошибок" test: counts the questions whose status is Wrong over the loaded themes,
 * and draws that many or fewer into a runner plan. The plan comes back with an error text in place
 * of entries when there are no mistakes or the count text does not parse. questionOfKey maps a
 * runner row key "k_i" back to its theme and question.
 */
#include "progress/mistakes_test.h"

#include <charconv>

#include "bank/memory_bank.h"

namespace progress {

QuestionRef questionOfKey(const std::string& key) {
    const auto cut = key.find('_');
    if (cut == std::string::npos) return {};
    QuestionRef ref;
    const char* begin = key.data();
    const char* end = begin + key.size();
    // Example: "3_17" gives theme 3 and question 17, while "3_17x" fails because parsing stops
    // before the end.
    if (std::from_chars(begin, begin + cut, ref.theme).ptr != begin + cut) return {};
    if (std::from_chars(begin + cut + 1, end, ref.question).ptr != end) return {};
    // A theme outside 1 … kThemeSlots or a question below 1 gives the empty reference {0, 0}.
    if (ref.theme < 1 || ref.theme > bank::kThemeSlots || ref.question < 1) return {};
    return ref;
}

int mistakesCount(const BankProgress& progress, const bank::InMemoryBank& mem) {
    int count = 0;
    for (int k = 1; k <= mem.loadedThemes; ++k)
        for (Status s : progress.statuses(k)) count += s == Status::Wrong ? 1 : 0;
    return count;
}

std::vector<std::string> mistakesCountItems(int mistakes) {
    std::vector<std::string> items;
    for (int i = 1; i <= mistakes; ++i) items.push_back(std::to_string(i));
    return items;
}

runner::TestPlan planMistakesTest(const BankProgress& progress, const bank::InMemoryBank& mem, std::mt19937& gen,
                                  const std::string& countText) {
    runner::TestPlan plan;
    const int mistakes = mistakesCount(progress, mem);
    // With no mistakes, the test is refused before the count text is even read.
    if (mistakes == 0) {
        plan.error = "Ошибок пока нет: тест «Из ошибок» составляется из вопросов, "
                     "на которые последний ответ был неверным.";
        return plan;
    }
    const auto requested = runner::parseTestCount(countText);
    if (!requested) {
        plan.error = runner::invalidCountMessage(countText);
        return plan;
    }
    // The requested count is held to the number of mistakes, as for a one-theme test.
    plan.count = runner::oneThemeTestSize(*requested, mistakes);
    // The test copies rows of the test source tables, which hold each theme's
    // questions in the order of its question list.
    for (const QuestionRef& q : drawFromMistakes(progress, runner::themeQuestionCounts(mem), plan.count, gen))
        plan.entries.push_back({q.theme, q.question});
    return plan;
}

}  // namespace progress
