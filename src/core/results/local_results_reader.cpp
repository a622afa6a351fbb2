// The instructor's reading of this PC's results file.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "results/local_results.h"
#include "results/results_reader.h"

namespace results {
namespace {

// A PC where no test has ended yet: nothing to read, and reading makes no file.
class NoResults : public ResultsReader {
public:
    // Every query returns nothing, as a file with no results would, and no file is opened.
    std::vector<Result> results(const ResultFilter&) override { return {}; }
    std::vector<ResultEntry> entries(const std::string&) override { return {}; }
    std::vector<Candidate> candidates() override { return {}; }
    std::vector<BankRef> banks() override { return {}; }
    std::vector<QuestionFigures> questionStatistics(const std::string&) override { return {}; }
};

class LocalReader : public ResultsReader {
public:
    // ReadWrite opens only an existing file. prepareResultsFile may add tables or indexes to an
    // older file, so the file is not opened read-only.
    explicit LocalReader(const std::string& path) : db_(path, bank::Database::Mode::ReadWrite) {
        prepareResultsFile(db_);
    }

    std::vector<Result> results(const ResultFilter& f) override {
        // WHERE 1 lets each filter that is set be appended as " AND …" without tracking which
        // condition comes first. from is inclusive and until is exclusive. An empty bankIdentity
        // means any bank.
        std::string sql = std::string("SELECT ") + kResultColumns + " FROM results WHERE 1";
        if (f.from) sql += " AND taken_at >= ?";
        if (f.until) sql += " AND taken_at < ?";
        if (f.candidate) sql += " AND candidate_name = ? AND candidate_number = ?";
        if (!f.bankIdentity.empty()) sql += " AND bank_identity = ?";
        if (f.passed) sql += " AND passed = ?";
        sql += " ORDER BY taken_at, id";
        auto q = db_.prepare(sql);
        // Values are bound in the same order their conditions were appended, with n counting
        // placeholders. For example, with only candidate and passed set, name is 1, number is 2
        // and passed is 3. Entries are not loaded here; callers use entries(id).
        int n = 0;
        if (f.from) q.bind(++n, *f.from);
        if (f.until) q.bind(++n, *f.until);
        if (f.candidate) {
            q.bind(++n, f.candidate->name);
            q.bind(++n, f.candidate->number);
        }
        if (!f.bankIdentity.empty()) q.bind(++n, f.bankIdentity);
        if (f.passed) q.bind(++n, *f.passed ? 1 : 0);
        std::vector<Result> list;
        while (q.step()) list.push_back(readResultRow(q));
        return list;
    }

    std::vector<ResultEntry> entries(const std::string& id) override {
        std::vector<ResultEntry> list;
        auto q = db_.prepare(
            "SELECT theme, question_number, question_id, answer_given, right_answer FROM entries"
            " WHERE result_id = ? ORDER BY position");
        q.bind(1, id);
        while (q.step()) list.push_back({q.text(0), static_cast<int>(q.integer(1)), q.text(2), q.text(3), q.text(4)});
        return list;
    }

    // The name and number are distinct as a pair, so one name with two numbers lists two
    // candidates.
    std::vector<Candidate> candidates() override {
        std::vector<Candidate> list;
        auto q = db_.prepare(
            "SELECT DISTINCT candidate_name, candidate_number FROM results ORDER BY candidate_name, candidate_number");
        while (q.step()) list.push_back({q.text(0), q.text(1)});
        return list;
    }

    // One row per bank identity, sorted by the title of that bank's latest result.
    std::vector<BankRef> banks() override {
        std::vector<BankRef> list;
        // The title of a bank's latest result (SQLite takes the bare column from the max() row).
        auto q = db_.prepare(
            "SELECT bank_identity, bank_title, max(taken_at) FROM results GROUP BY bank_identity ORDER BY bank_title");
        while (q.step()) list.push_back({q.text(0), q.text(1)});
        return list;
    }

    // Returns one row per question of the bank: its id, a theme and number (max picks one if they
    // differ between results), distinct candidates, times asked, and right answers. Name and
    // number are joined with char(31), so "ab"+"c" and "a"+"bc" stay different. A blank answer
    // never counts as right. The CAST avoids integer division; rows sort hardest first, so 2 of 8
    // (0.25) precedes 3 of 4 (0.75), then most asked, then by id.
    std::vector<QuestionFigures> questionStatistics(const std::string& bankIdentity) override {
        std::vector<QuestionFigures> list;
        auto q = db_.prepare(
            "SELECT e.question_id, max(e.theme), max(e.question_number),"
            " count(DISTINCT r.candidate_name || char(31) || r.candidate_number), count(*),"
            " sum(e.answer_given <> '' AND e.answer_given = e.right_answer) AS right_answers"
            " FROM results AS r JOIN entries AS e ON e.result_id = r.id"
            " WHERE r.bank_identity = ?"
            " GROUP BY e.question_id"
            " ORDER BY CAST(right_answers AS REAL) / count(*), count(*) DESC, e.question_id");
        q.bind(1, bankIdentity);
        while (q.step())
            list.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2)), static_cast<int>(q.integer(3)),
                            static_cast<int>(q.integer(4)), static_cast<int>(q.integer(5))});
        return list;
    }

private:
    bank::Database db_;
};

}  // namespace

// The set drops repeated name and number pairs and sorts them by name, then by number.
std::vector<Candidate> candidatesOf(const std::vector<Result>& rows) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& r : rows) seen.emplace(r.candidateName, r.candidateNumber);
    std::vector<Candidate> list;
    for (const auto& [name, number] : seen) list.push_back({name, number});
    return list;
}

// Keeps, for each identity, the result with the greatest takenAt, and >= lets the later row in
// rows win a tie. The map lists identities in order; the stable sort by title keeps that order
// among equal titles. The stored pointers point into rows, which is only read here.
std::vector<BankRef> banksOf(const std::vector<Result>& rows) {
    std::map<std::string, const Result*> latest;
    for (const auto& r : rows) {
        const Result*& at = latest[r.bankIdentity];
        if (!at || r.takenAt >= at->takenAt) at = &r;
    }
    std::vector<BankRef> list;
    for (const auto& [identity, r] : latest) list.push_back({identity, r->bankTitle});
    std::stable_sort(list.begin(), list.end(), [](const BankRef& a, const BankRef& b) { return a.title < b.title; });
    return list;
}

// A candidate's history is every result of that name and number, with all other filters unset.
std::vector<Result> ResultsReader::history(const Candidate& candidate) {
    ResultFilter filter;
    filter.candidate = candidate;
    return results(filter);
}

// A missing file gives NoResults, so reading never creates a results file.
std::unique_ptr<ResultsReader> openLocalReader(const std::string& path) {
    if (!std::filesystem::exists(path)) return std::make_unique<NoResults>();
    return std::make_unique<LocalReader>(path);
}

}  // namespace results
