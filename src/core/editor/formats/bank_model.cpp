/*
 * Counts a model's questions and answers over all its themes, and takes a theme title from a
 * path's stem.
 */
#include "editor/formats/bank_model.h"

#include <filesystem>

namespace editor {

int BankModel::questionCount() const {
    int n = 0;
    for (const auto& t : themes) n += static_cast<int>(t.questions.size());
    return n;
}

int BankModel::answerCount() const {
    int n = 0;
    for (const auto& t : themes)
        for (const auto& q : t.questions) n += static_cast<int>(q.answers.size());
    return n;
}

std::string titleFromFileName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace editor
