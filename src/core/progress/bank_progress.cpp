#include "progress/bank_progress.h"

#include <algorithm>

#include "progress/identity.h"

namespace progress {

BankProgress::BankProgress(const bank::InMemoryBank& mem) {
    std::vector<std::string> titles;
    for (int k = 1; k <= mem.loadedThemes; ++k) titles.push_back(mem.ThemeTitle(k));
    bank_ = bankIdentity(titles);
    questions_.resize(bank::kThemeSlots);
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        auto& ids = questions_[static_cast<std::size_t>(k - 1)];
        for (const bank::ThemeRow& row : mem.ThemeRows(k)) {
            std::vector<std::string> answers;
            for (int j = 0; j < 6; ++j) answers.push_back(row[bank::Col_Otv1 + j].str());
            // The answers that are shown; empty trailing slots are not part of the question.
            while (!answers.empty() && answers.back().empty()) answers.pop_back();
            ids.push_back(questionIdentity(mem.ThemeTitle(k), row[bank::Col_Vopr].str(), answers));
        }
    }
}

const std::string& BankProgress::question(int k, int i) const {
    return questions_.at(static_cast<std::size_t>(k - 1)).at(static_cast<std::size_t>(i - 1));
}

void BankProgress::load(const std::unordered_map<std::string, LastAnswer>& last) {
    lastRight_.clear();
    for (const auto& [id, answer] : last) lastRight_[id] = answer.right;
}

void BankProgress::note(int k, int i, bool right) { lastRight_[question(k, i)] = right; }

void BankProgress::clear() { lastRight_.clear(); }

Status BankProgress::status(int k, int i) const {
    const auto hit = lastRight_.find(question(k, i));
    if (hit == lastRight_.end()) return Status::Never;
    return hit->second ? Status::Right : Status::Wrong;
}

std::vector<Status> BankProgress::statuses(int k) const {
    std::vector<Status> all;
    if (k < 1 || k > bank::kThemeSlots) return all;
    const int count = static_cast<int>(questions_[static_cast<std::size_t>(k - 1)].size());
    for (int i = 1; i <= count; ++i) all.push_back(status(k, i));
    return all;
}

ThemeSummary BankProgress::summary(int k) const {
    ThemeSummary s;
    for (Status st : statuses(k)) {
        ++s.questions;
        if (st != Status::Never) ++s.answered;
        if (st == Status::Right) ++s.right;
    }
    return s;
}

std::vector<int> weakFirstPositions(const std::vector<Status>& statuses, std::mt19937& gen) {
    std::vector<int> groups[3];  // wrong, never, right
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        const int group = statuses[i] == Status::Wrong ? 0 : statuses[i] == Status::Never ? 1 : 2;
        groups[group].push_back(static_cast<int>(i) + 1);
    }
    std::vector<int> order;
    for (auto& group : groups) {
        std::shuffle(group.begin(), group.end(), gen);
        order.insert(order.end(), group.begin(), group.end());
    }
    return order;
}

std::vector<QuestionRef> drawFromMistakes(const BankProgress& progress, const std::array<int, 14>& themeCounts,
                                          int count, std::mt19937& gen) {
    std::vector<QuestionRef> wrong;
    for (int k = 1; k <= bank::kThemeSlots; ++k)
        for (int i = 1; i <= themeCounts[static_cast<std::size_t>(k - 1)]; ++i)
            if (progress.status(k, i) == Status::Wrong) wrong.push_back({k, i});
    std::shuffle(wrong.begin(), wrong.end(), gen);
    if (count >= 0 && static_cast<std::size_t>(count) < wrong.size()) wrong.resize(static_cast<std::size_t>(count));
    return wrong;
}

}  // namespace progress
