#include "editor/changed_place.h"

#include <map>
#include <string_view>

namespace editor {
namespace {

// FNV-1a over the texts, each ended by a zero so that "ab"+"c" differs from "a"+"bc".
void mix(std::uint64_t& digest, std::string_view text) {
    for (unsigned char c : text) digest = (digest ^ c) * 1099511628211ULL;
    digest = (digest ^ 0) * 1099511628211ULL;
}

}  // namespace

BankOutline readBankOutline(bank::Database& db) {
    std::map<std::int64_t, std::uint64_t> answers;
    auto answerRows = db.prepare("SELECT idvopr, otvet FROM Otveti ORDER BY idvopr, idotv, id");
    while (answerRows.step()) {
        auto [it, added] = answers.try_emplace(answerRows.integer(0), 14695981039346656037ULL);
        mix(it->second, answerRows.textView(1));
    }

    BankOutline outline;
    std::map<std::int64_t, std::size_t> themeIndex;  // Tema.numtema → index in outline
    auto themes = db.prepare("SELECT id, numtema, tema FROM Tema ORDER BY numtema, id");
    while (themes.step()) {
        themeIndex[themes.integer(1)] = outline.size();
        outline.push_back({themes.integer(0), themes.text(2), {}});
    }
    auto questions = db.prepare("SELECT id, idtest, vopros, otvet, img FROM Voprosi ORDER BY idtest, idvopr, id");
    while (questions.step()) {
        const auto theme = themeIndex.find(questions.integer(1));
        if (theme == themeIndex.end()) continue;  // a question of no theme is not in the tree
        std::uint64_t digest = 14695981039346656037ULL;
        mix(digest, questions.textView(2));
        mix(digest, std::to_string(questions.integer(3)));
        mix(digest, questions.textView(4));
        const std::int64_t id = questions.integer(0);
        if (auto a = answers.find(id); a != answers.end()) mix(digest, std::to_string(a->second));
        outline[theme->second].questions.push_back({id, digest});
    }
    return outline;
}

std::int64_t commitsByOthers(bank::Database& db) {
    auto version = db.prepare("PRAGMA data_version");
    return version.step() ? version.integer(0) : 0;
}

std::optional<OutlinePlace> firstChangedPlace(const BankOutline& before, const BankOutline& after) {
    std::map<std::int64_t, const OutlineTheme*> oldThemes;
    std::map<std::int64_t, std::uint64_t> oldQuestions;
    for (const OutlineTheme& t : before) {
        oldThemes[t.id] = &t;
        for (const OutlineQuestion& q : t.questions) oldQuestions[q.id] = q.digest;
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const OutlineTheme& theme = after[i];
        const auto old = oldThemes.find(theme.id);
        if (old == oldThemes.end() || old->second->title != theme.title)
            return OutlinePlace{static_cast<int>(i) + 1, 0};
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto& questions = after[i].questions;
        for (std::size_t k = 0; k < questions.size(); ++k) {
            const auto old = oldQuestions.find(questions[k].id);
            if (old == oldQuestions.end() || old->second != questions[k].digest)
                return OutlinePlace{static_cast<int>(i) + 1, static_cast<int>(k) + 1};
        }
    }
    return std::nullopt;
}

}  // namespace editor
