// The instructor's view of the results: 100,000 results of 400 candidates on the
// 14 × 1,000 bank, 20 answers each (2,000,000 entries), in this PC's results file
// and on a PostgreSQL server the benchmark starts itself. Figures: the results
// table read (core) and the page "Результаты" opened until the table is shown;
// the question statistics of the bank (one query). References in the same run:
// psql running the same table query and the same statistics query on the same
// server, each as a process of its own (connecting included, as ours is).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bank/sqlite_db.h"
#include "big_bank.h"
#include "core/pg_test_server.h"
#include "editor/formats/bank_model_store.h"
#include "results/local_results.h"
#include "results/pg_connection.h"
#include "results/question_places.h"
#include "results/results_reader.h"
#include "results/results_schema.h"

namespace {

constexpr int kResults = 100'000;
constexpr int kEntries = 20;

struct BankIds {
    std::string bank;
    std::vector<std::string> questions;  // theme after theme
};

const BankIds& bigBankIds() {
    static const BankIds ids = [] {
        bank::Database db((bigBankFolder() / "test.mdb").string(), bank::Database::Mode::ReadOnly);
        const editor::BankModel model = editor::readBankModel(db);
        BankIds out;
        out.bank = results::bankIdentityOf(model);
        std::vector<std::pair<std::pair<int, int>, std::string>> placed;
        for (const auto& [id, place] : results::questionPlaces(model)) placed.push_back({{place.theme, place.question}, id});
        std::sort(placed.begin(), placed.end());
        for (auto& p : placed) out.questions.push_back(p.second);
        return out;
    }();
    return ids;
}

// The rows written by SQL on either side. Result i: candidate i % 400, a day of a
// year, question q = (i * 7919 + j * 104729) % 14000 at entry j; answered right
// about seven times in ten, a little less often for every seventh question.
std::string questionValues() {
    std::string values;
    const auto& ids = bigBankIds().questions;
    for (std::size_t k = 0; k < ids.size(); ++k)
        values += (k ? ",(" : "(") + std::to_string(k) + ",'" + ids[k] + "')";
    return values;
}

std::string fillSql(bool server) {
    const std::string bank = bigBankIds().bank;
    const std::string n = std::to_string(kResults);
    const std::string schema = server ? "quiz_results." : "";
    const std::string id = server ? "lpad(to_hex(i), 32, '0')" : "printf('%032x', i)";
    const std::string at = server ? "to_timestamp(1735689600 + i * 315)" : "1735689600 + i * 315";
    const std::string passed = "(i % 3 <> 0)";
    std::string sql = "CREATE TEMP TABLE qids (k integer PRIMARY KEY, id text);"
                      "INSERT INTO qids VALUES " + questionValues() + ";";
    sql += "INSERT INTO " + schema + "results (id, candidate_name, candidate_number, bank_title, bank_identity, taken_at,"
           " mode, entry_count, time_limit_s, time_taken_s, score, pass_mark, passed)"
           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ")"
           " SELECT " + id + ", 'Кандидат номер ' || (i % 400), 'Т-' || (i % 400),"
           " 'Большая база', '" + bank + "', " + at + ", 'Экзамен', 20, 1200, 300 + i % 900, 14, 15, " +
           passed + " FROM n;";
    sql += "INSERT INTO " + schema + "entries (result_id, position, theme, question_number, question_id, answer_given,"
           " right_answer)"
           " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + "),"
           " p(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM p WHERE j < " + std::to_string(kEntries - 1) + "),"
           " e(i, j, k) AS (SELECT i, j, (i * 7919 + j * 104729) % 14000 FROM n, p)"
           " SELECT " + id + ", j, 'Тема ' || (e.k / 1000 + 1), e.k % 1000 + 1, q.id,"
           " CASE WHEN (i * 31 + j * 17) % 10 < 7 - (e.k % 7 = 0)::int * 3"
           " THEN '1. Верный ответ на вопрос' ELSE '2. Неверный ответ на вопрос' END,"
           " '1. Верный ответ на вопрос' FROM e JOIN qids AS q ON q.k = e.k;";
    return sql;
}

const std::string& localResultsFile() {
    static const std::string path = [] {
        const auto file = bigBankFolder() / "results-bench.sqlite";
        std::filesystem::remove(file);
        bank::Database db(file.string(), bank::Database::Mode::Create);
        results::prepareResultsFile(db);
        db.exec("BEGIN");
        std::string sql = fillSql(false);
        // SQLite's integer cast of a comparison is the comparison itself.
        for (std::size_t at; (at = sql.find("::int")) != std::string::npos;) sql.erase(at, 5);
        db.exec(sql);
        db.exec("COMMIT");
        db.exec("ANALYZE");
        return file.string();
    }();
    return path;
}

struct Server {
    testing_support::PgTestServer pg;
    results::ServerSettings settings;
    Server() {
        pg.makeResultsRoles();
        settings.connection = pg.connection("postgres");
        results::PgConnection conn(settings);
        results::initSchema(conn);
        conn.exec(fillSql(true));
        conn.exec("VACUUM ANALYZE quiz_results.results");
        conn.exec("VACUUM ANALYZE quiz_results.entries");
    }
    // Runs `sql` through psql as a process of its own, its rows thrown away.
    void psql(const std::string& sql) const {
        const std::string file = std::filesystem::temp_directory_path() / "quiz-bench-query.sql";
        std::ofstream(file) << sql;
        const std::string command = testing_support::PgTestServer::binDir() + "/psql -X -q -v ON_ERROR_STOP=1 \"" +
                                    settings.connection + "\" -f " + file + " > /dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("psql failed: " + command);
    }
};

Server& server() {
    static Server s;
    return s;
}

constexpr const char* kTableQuery =
    "SELECT id, candidate_name, candidate_number, bank_title, bank_identity, extract(epoch FROM taken_at)::bigint,"
    " mode, entry_count, time_limit_s, time_taken_s, score, pass_mark, passed FROM quiz_results.results"
    " ORDER BY taken_at, id;";

void BM_ResultsTable100k_Local(benchmark::State& state) {
    const std::string& file = localResultsFile();
    std::size_t rows = 0;
    for (auto _ : state) rows = results::openLocalReader(file)->results({}).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ResultsTable100k_Local)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultsTable100k_Server(benchmark::State& state) {
    const auto& settings = server().settings;
    std::size_t rows = 0;
    for (auto _ : state) rows = results::openServerReader(settings)->results({}).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ResultsTable100k_Server)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: psql reading the same rows of the same server.
void BM_ResultsTable100k_Psql(benchmark::State& state) {
    const Server& s = server();
    for (auto _ : state) s.psql(kTableQuery);
}
BENCHMARK(BM_ResultsTable100k_Psql)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuestionStatistics14000_Local(benchmark::State& state) {
    const std::string& file = localResultsFile();
    std::size_t rows = 0;
    for (auto _ : state) rows = results::openLocalReader(file)->questionStatistics(bigBankIds().bank).size();
    state.counters["questions"] = static_cast<double>(rows);
}
BENCHMARK(BM_QuestionStatistics14000_Local)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuestionStatistics14000_Server(benchmark::State& state) {
    const auto& settings = server().settings;
    std::size_t rows = 0;
    for (auto _ : state) rows = results::openServerReader(settings)->questionStatistics(bigBankIds().bank).size();
    state.counters["questions"] = static_cast<double>(rows);
}
BENCHMARK(BM_QuestionStatistics14000_Server)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: psql running the very query with the same bound value.
void BM_QuestionStatistics14000_Psql(benchmark::State& state) {
    const Server& s = server();
    const std::string sql = std::string(results::kReadingSession) + ";\nPREPARE statistics(text) AS " +
                            results::statisticsQuery() +
                            ";\nEXECUTE statistics('" + bigBankIds().bank + "');\n";
    for (auto _ : state) s.psql(sql);
}
BENCHMARK(BM_QuestionStatistics14000_Psql)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#ifdef QUIZ_BENCH_GUI
#include <QEventLoop>
#include <QTableView>
#include <QTimer>

#include "editor/results_page.h"
#include "editor/results_table_model.h"

namespace {

// The page "Результаты" from the menu command to the table of 100,000 rows on
// screen: a read off the window's thread, the model filled, the first screen painted.
void openResultsPage(benchmark::State& state, const editor::ResultsSource& source) {
    int rows = 0;
    for (auto _ : state) {
        editor::ResultsPage page(source);
        QEventLoop loop;
        QObject::connect(&page, &editor::ResultsPage::shown, &loop, &QEventLoop::quit);
        QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
        page.show();
        page.reload();
        loop.exec();
        page.findChild<QTableView*>("ResultsTable")->viewport()->repaint();
        rows = page.table().rowCount();
        state.PauseTiming();
        page.close();
        QEventLoop settle;  // the statistics' read, if any, ends before the next round
        QTimer::singleShot(0, &settle, &QEventLoop::quit);
        settle.exec();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_ResultsPageOpens100k_Local(benchmark::State& state) {
    openResultsPage(state, {localResultsFile(), {}});
}
BENCHMARK(BM_ResultsPageOpens100k_Local)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResultsPageOpens100k_Server(benchmark::State& state) {
    openResultsPage(state, {"", server().settings});
}
BENCHMARK(BM_ResultsPageOpens100k_Server)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
