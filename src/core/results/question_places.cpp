#include "results/question_places.h"

#include <algorithm>

#include "bank/memory_bank.h"
#include "progress/identity.h"

namespace results {

std::string bankIdentityOf(const editor::BankModel& bank) {
    // The test program knows a bank by the themes it loads: the first fourteen.
    std::vector<std::string> titles;
    for (const auto& theme : bank.themes) {
        if (titles.size() == bank::kThemeSlots) break;
        titles.push_back(theme.title);
    }
    return progress::bankIdentity(titles);
}

std::unordered_map<std::string, QuestionPlace> questionPlaces(const editor::BankModel& bank) {
    std::unordered_map<std::string, QuestionPlace> places;
    for (std::size_t t = 0; t < bank.themes.size(); ++t) {
        const auto& theme = bank.themes[t];
        for (std::size_t q = 0; q < theme.questions.size(); ++q) {
            const auto& question = theme.questions[q];
            // A test shows at most six answers, and blank ones at the end are no part of the question.
            std::vector<std::string> answers(question.answers.begin(),
                                             question.answers.begin() + std::min<std::size_t>(question.answers.size(), 6));
            while (!answers.empty() && answers.back().empty()) answers.pop_back();
            const std::string id = progress::questionIdentity(theme.title, question.text, answers, question.picture);
            // A question standing twice is found at its first place.
            places.emplace(id, QuestionPlace{static_cast<int>(t + 1), static_cast<int>(q + 1)});
        }
    }
    return places;
}

}  // namespace results
