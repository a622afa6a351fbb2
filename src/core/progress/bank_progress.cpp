#include "progress/bank_progress.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "progress/identity.h"

namespace progress {

namespace {

// The identity of one question as the bank holds it.
QuestionId identityOf(const std::string& themeTitle, const bank::ThemeRow& row) {
    std::array<std::string_view, 6> answers;
    std::size_t shown = 0;
    for (std::size_t j = 0; j < answers.size(); ++j) {
        answers[j] = row[bank::Col_Otv1 + j];
        // The answers that are shown; empty trailing slots are not part of the question.
        if (!answers[j].empty()) shown = j + 1;
    }
    // The picture the question shows: its name counts only when the question has one.
    const std::string_view picture = row[bank::Col_fototrue] == "1" ? std::string_view(row[bank::Col_foto]) : "";
    return questionId(themeTitle, row[bank::Col_Vopr], {answers.data(), shown}, picture);
}

// Below this many questions hashing takes less than starting a thread.
constexpr std::size_t kQuestionsPerThread = 2000;
// Past a few threads the reading of the store, not the hashing, is what start-up waits for.
constexpr std::size_t kMostThreads = 4;

}  // namespace

BankProgress::BankProgress(const bank::InMemoryBank& mem, ProgressStore* store) {
    std::vector<std::string> titles;
    for (int k = 1; k <= mem.loadedThemes; ++k) titles.push_back(mem.ThemeTitle(k));
    bank_ = bankIdentity(titles);
    for (int k = 1; k <= bank::kThemeSlots; ++k)
        themeStart_[static_cast<std::size_t>(k)] =
            themeStart_[static_cast<std::size_t>(k - 1)] + (k <= mem.loadedThemes ? mem.ThemeRows(k).size() : 0);
    ids_.resize(themeStart_[bank::kThemeSlots]);

    // The bank's questions are hashed on other threads while this one reads the
    // store: on a big bank the two take about as long, and start-up waits for both.
    std::vector<std::future<void>> hashing = hashInParallel(mem);
    std::vector<std::pair<QuestionId, bool>> answers;
    if (store)
        store->forEachAnswer(bank_, [&answers](std::string_view question, const LastAnswer& answer) {
            // Rows of questions since edited, or not written by this program, match nothing.
            if (const auto id = QuestionId::fromHex(question)) answers.emplace_back(*id, answer.right);
        });
    for (auto& part : hashing) part.get();

    status_.assign(ids_.size(), Status::Never);
    index();
    for (const auto& [id, right] : answers) set(id, right ? Status::Right : Status::Wrong);
}

std::vector<std::future<void>> BankProgress::hashInParallel(const bank::InMemoryBank& mem) {
    const std::size_t total = ids_.size();
    const std::size_t parts = std::clamp<std::size_t>(total / kQuestionsPerThread, 1, kMostThreads);
    std::vector<std::future<void>> running;
    for (std::size_t p = 0; p < parts; ++p) {
        const std::size_t first = total * p / parts, last = total * (p + 1) / parts;
        running.push_back(std::async(std::launch::async, [this, &mem, first, last] { hash(mem, first, last); }));
    }
    return running;
}

// Hashes the questions at positions [first, last) of the bank, theme after theme.
void BankProgress::hash(const bank::InMemoryBank& mem, std::size_t first, std::size_t last) {
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        const std::size_t begin = themeStart_[static_cast<std::size_t>(k - 1)];
        const auto& rows = mem.ThemeRows(k);
        const std::string& title = mem.ThemeTitle(k);
        for (std::size_t n = std::max(first, begin); n < std::min(last, begin + rows.size()); ++n)
            ids_[n] = identityOf(title, rows[n - begin]);
    }
}

void BankProgress::index() {
    slots_.assign(std::bit_ceil(ids_.size() * 2 + 1), 0);
    twin_.assign(ids_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 0; n < ids_.size(); ++n)
        for (std::size_t s = ids_[n].low & mask;; s = (s + 1) & mask) {
            if (slots_[s] == 0) {
                slots_[s] = static_cast<std::uint32_t>(n + 1);
                break;
            }
            if (ids_[slots_[s] - 1] == ids_[n]) {
                // The same question again: linked right after the first, in constant
                // time (walking to the chain's end made a bank of copies quadratic).
                const std::size_t first = slots_[s] - 1;
                twin_[n] = twin_[first];
                twin_[first] = static_cast<std::uint32_t>(n + 1);
                break;
            }
        }
}

std::size_t BankProgress::at(int k, int i) const {
    if (k < 1 || k > bank::kThemeSlots) throw std::out_of_range("no theme " + std::to_string(k));
    const std::size_t first = themeStart_[static_cast<std::size_t>(k - 1)];
    const std::size_t count = themeStart_[static_cast<std::size_t>(k)] - first;
    if (i < 1 || static_cast<std::size_t>(i) > count) throw std::out_of_range("no question " + std::to_string(i));
    return first + static_cast<std::size_t>(i - 1);
}

const QuestionId& BankProgress::id(int k, int i) const { return ids_[at(k, i)]; }

void BankProgress::set(const QuestionId& id, Status status) {
    forEachPosition(id, [this, status](std::size_t n) { status_[n] = status; });
}

void BankProgress::note(int k, int i, bool right) { set(id(k, i), right ? Status::Right : Status::Wrong); }

void BankProgress::clear() { std::fill(status_.begin(), status_.end(), Status::Never); }

Status BankProgress::status(int k, int i) const { return status_[at(k, i)]; }

std::vector<Status> BankProgress::statuses(int k) const {
    if (k < 1 || k > bank::kThemeSlots) return {};
    const auto first = status_.begin() + static_cast<std::ptrdiff_t>(themeStart_[static_cast<std::size_t>(k - 1)]);
    const auto last = status_.begin() + static_cast<std::ptrdiff_t>(themeStart_[static_cast<std::size_t>(k)]);
    return {first, last};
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

std::string BankProgress::questionsFingerprint() const {
    // The identities are already hashes; two different mixes of them in order
    // make a 128-bit fingerprint, with the theme boundaries mixed in as well.
    std::uint64_t a = 0x9e3779b97f4a7c15ULL, b = 0xc2b2ae3d27d4eb4fULL;
    auto mix = [&](std::uint64_t x, std::uint64_t y) {
        a = (a ^ x) * 0x100000001b3ULL + (a >> 29);
        b = (b ^ y) * 0xff51afd7ed558ccdULL + (b >> 31);
    };
    for (const std::size_t start : themeStart_) mix(start, ~static_cast<std::uint64_t>(start));
    for (const QuestionId& id : ids_) mix(id.low, id.high);
    return QuestionId{a, b}.hex() + "/" + std::to_string(ids_.size());
}

}  // namespace progress
