#pragma once
#include <random>
#include <string>
#include <string_view>
#include <cstdint>
#include <future>
#include <vector>

#include "bank/memory_bank.h"
#include "progress/identity.h"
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
    // Knows the bank's questions and, given a store, the last answer of each there.
    // A store that cannot be read throws bank::BankError.
    explicit BankProgress(const bank::InMemoryBank& mem, ProgressStore* store = nullptr);

    const std::string& bank() const { return bank_; }
    // The identity of question i of theme k as the store keeps it.
    std::string question(int k, int i) const { return id(k, i).hex(); }

    // An answer just given (the store is written by the caller).
    void note(int k, int i, bool right);
    // Forgets every answer.
    void clear();

    Status status(int k, int i) const;
    std::vector<Status> statuses(int k) const;  // questions 1..count of theme k
    ThemeSummary summary(int k) const;

    // Questions are also known by their position in the bank, theme after theme
    // from 0: theme k holds positions [themeStart(k), themeStart(k + 1)).
    std::size_t questionCount() const { return ids_.size(); }
    std::size_t themeStart(int k) const { return themeStart_[static_cast<std::size_t>(k - 1)]; }
    std::size_t position(int k, int i) const { return at(k, i); }
    // The identities of all questions in their places, as one text: two loads
    // with the same fingerprint hold the same questions in the same places.
    std::string questionsFingerprint() const;
    // The first position of the question with this identity (noPosition when the
    // bank has no such question); a question standing twice has its other
    // positions after it, one nextTwin() after the other.
    static constexpr std::size_t noPosition = SIZE_MAX;
    std::size_t firstPosition(const QuestionId& id) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = id.low & mask; slots_[s] != 0; s = (s + 1) & mask)
            if (ids_[slots_[s] - 1] == id) return slots_[s] - 1;
        return noPosition;
    }
    std::size_t nextTwin(std::size_t position) const {
        return twin_[position] == 0 ? noPosition : twin_[position] - 1;
    }
    // Visits the position of every question of the bank with this identity.
    template <class Visit>
    void forEachPosition(const QuestionId& id, Visit visit) const {
        for (std::size_t n = firstPosition(id); n != noPosition; n = nextTwin(n)) visit(n);
    }

private:
    const QuestionId& id(int k, int i) const;
    std::size_t at(int k, int i) const;
    // Sets the status of every question of the bank with this identity (a
    // question may stand twice in a bank; both share one history).
    void set(const QuestionId& id, Status status);
    void index();
    std::vector<std::future<void>> hashInParallel(const bank::InMemoryBank& mem);
    void hash(const bank::InMemoryBank& mem, std::size_t first, std::size_t last);

    std::string bank_;
    std::array<std::size_t, bank::kThemeSlots + 1> themeStart_{};  // theme k's questions begin at themeStart_[k-1]
    std::vector<QuestionId> ids_;                                  // theme after theme
    std::vector<Status> status_;                                   // beside ids_
    // Open-addressing index for the store's rows: slot → position + 1 (0 empty),
    // probed from the identity's low bits, which are as random as any hash.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint32_t> twin_;  // position → the next position with the same identity + 1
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
