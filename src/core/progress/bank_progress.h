#pragma once
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bank/memory_bank.h"
#include "progress/progress_store.h"

namespace progress {

// What the record says of one question.
enum class Status { Never, Right, Wrong };

// Of one theme: how many questions were ever answered and how many were right at
// their last answer, out of how many.
struct ThemeSummary {
    int questions = 0;
    int answered = 0;
    int right = 0;
    int wrong() const { return answered - right; }
    int percentRight() const { return questions > 0 ? right * 100 / questions : 0; }
};

// The candidate's progress over a loaded bank: the identities of the bank and of
// each question (theme k 1..14, question i 1..count), and the last answer of each.
class BankProgress {
public:
    explicit BankProgress(const bank::InMemoryBank& mem);

    const std::string& bank() const { return bank_; }
    const std::string& question(int k, int i) const;

    // Takes the last answers as the store has them.
    void load(const std::unordered_map<std::string, LastAnswer>& last);
    // An answer just given (the store is written by the caller).
    void note(int k, int i, bool right);
    // Forgets every answer.
    void clear();

    Status status(int k, int i) const;
    std::vector<Status> statuses(int k) const;  // questions 1..count of theme k
    ThemeSummary summary(int k) const;

private:
    std::string bank_;
    std::vector<std::vector<std::string>> questions_;  // [k-1][i-1]
    std::unordered_map<std::string, bool> lastRight_;  // identity → right at the last answer
};

// Training order "Сначала ошибки": positions 1..n of a theme's questions, those
// whose last answer was wrong first, then those never answered, then the rest,
// each group in random order.
std::vector<int> weakFirstPositions(const std::vector<Status>& statuses, std::mt19937& gen);

// A test "Из ошибок": up to `count` questions (theme, question number) of any
// theme whose last answer was wrong, each once, in random order.
struct QuestionRef {
    int theme = 0;
    int question = 0;
    bool operator==(const QuestionRef&) const = default;
};
std::vector<QuestionRef> drawFromMistakes(const BankProgress& progress, const std::array<int, 14>& themeCounts,
                                          int count, std::mt19937& gen);

}  // namespace progress
