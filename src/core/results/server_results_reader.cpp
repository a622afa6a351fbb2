// The instructor's reading of the results server. Every value goes to the server
// bound as a parameter.
#include <algorithm>

#include "results/pg_connection.h"
#include "results/results_reader.h"
#include "results/results_schema.h"

namespace results {

namespace {

int number(const std::string& text) { return text.empty() ? 0 : std::stoi(text); }

class ServerReader : public ResultsReader {
public:
    explicit ServerReader(const ServerSettings& settings) : conn_(settings) {
        if (conn_.query("SELECT to_regclass('quiz_results.results') IS NULL")[0][0] == "t")
            throw MissingSchema("На сервере результатов ещё нет схемы результатов quiz_results");
        conn_.exec(kReadingSession);
    }

    std::vector<Result> results(const ResultFilter& f) override {
        std::string sql =
            "SELECT id, candidate_name, candidate_number, bank_title, bank_identity,"
            " extract(epoch FROM taken_at)::bigint, mode, entry_count, time_limit_s, time_taken_s, score, pass_mark,"
            " passed FROM quiz_results.results WHERE true";
        std::vector<std::string> values;
        auto where = [&](const std::string& condition, std::string value) {
            values.push_back(std::move(value));
            const std::string placeholder = "$" + std::to_string(values.size());
            std::string text = condition;
            text.replace(text.find('?'), 1, placeholder);
            sql += " AND " + text;
        };
        if (f.from) where("taken_at >= to_timestamp(?)", std::to_string(*f.from));
        if (f.until) where("taken_at < to_timestamp(?)", std::to_string(*f.until));
        if (f.candidate) {
            where("candidate_name = ?", f.candidate->name);
            where("candidate_number = ?", f.candidate->number);
        }
        if (!f.bankIdentity.empty()) where("bank_identity = ?", f.bankIdentity);
        if (f.passed) where("passed = ?", *f.passed ? "true" : "false");
        sql += " ORDER BY taken_at, id";
        const auto rows = conn_.query(sql, values);
        std::vector<Result> list;
        list.reserve(rows.size());
        for (const auto& c : rows) {
            Result r;
            r.id = c[0];
            r.candidateName = c[1];
            r.candidateNumber = c[2];
            r.bankTitle = c[3];
            r.bankIdentity = c[4];
            r.takenAt = std::stoll(c[5]);
            r.mode = c[6];
            r.entryCount = number(c[7]);
            r.timeLimitSeconds = number(c[8]);
            r.timeTakenSeconds = number(c[9]);
            r.score = number(c[10]);
            r.passMark = number(c[11]);
            r.passed = c[12] == "t";
            list.push_back(std::move(r));
        }
        return list;
    }

    std::vector<ResultEntry> entries(const std::string& id) override {
        std::vector<ResultEntry> list;
        for (const auto& c : conn_.query("SELECT theme, question_number, question_id, answer_given, right_answer"
                                         " FROM quiz_results.entries WHERE result_id = $1 ORDER BY position",
                                         {id}))
            list.push_back({c[0], number(c[1]), c[2], c[3], c[4]});
        return list;
    }

    std::vector<Candidate> candidates() override {
        std::vector<Candidate> list;
        for (const auto& c : conn_.query("SELECT DISTINCT candidate_name, candidate_number FROM quiz_results.results"
                                         " ORDER BY candidate_name, candidate_number"))
            list.push_back({c[0], c[1]});
        return list;
    }

    std::vector<BankRef> banks() override {
        std::vector<BankRef> list;
        for (const auto& c : conn_.query("SELECT DISTINCT ON (bank_identity) bank_identity, bank_title"
                                         " FROM quiz_results.results ORDER BY bank_identity, taken_at DESC"))
            list.push_back({c[0], c[1]});
        std::sort(list.begin(), list.end(), [](const BankRef& a, const BankRef& b) { return a.title < b.title; });
        return list;
    }

    std::vector<QuestionFigures> questionStatistics(const std::string& bankIdentity) override {
        std::vector<QuestionFigures> list;
        for (const auto& c : conn_.query(statisticsQuery(), {bankIdentity}))
            list.push_back({c[0], c[1], number(c[2]), number(c[3]), number(c[4]), number(c[5])});
        return list;
    }

private:
    PgConnection conn_;
};

}  // namespace

// The statistics join and group millions of entries: compiling that plan to machine
// code costs more than it saves (over a second on 2,000,000 entries), and a sort
// that fits in memory does not go through temporary files.
const char* const kReadingSession = "SET jit = off; SET work_mem = '64MB'";

std::string statisticsQuery() {
    // Grouped and counted in byte order ("C"): sorting two million entries by bytes
    // is several times faster than by the server's language order, and the plain
    // index on question_id then cannot tempt the planner into walking the entries
    // one random heap page after another. Each entry is cut down to what the
    // figures need before the sort, which then moves less.
    return "SELECT question, max(theme), max(question_number), count(DISTINCT candidate), count(*),"
           " count(*) FILTER (WHERE is_right)"
           " FROM (SELECT e.question_id COLLATE \"C\" AS question, e.theme, e.question_number,"
           " (r.candidate_name || chr(31) || r.candidate_number) COLLATE \"C\" AS candidate,"
           " e.answer_given <> '' AND e.answer_given = e.right_answer AS is_right"
           " FROM quiz_results.results AS r JOIN quiz_results.entries AS e ON e.result_id = r.id"
           " WHERE r.bank_identity = $1) AS answered"
           " GROUP BY question"
           " ORDER BY count(*) FILTER (WHERE is_right)::float8 / count(*), count(*) DESC, question";
}

std::unique_ptr<ResultsReader> openServerReader(const ServerSettings& settings) {
    return std::make_unique<ServerReader>(settings);
}

}  // namespace results
