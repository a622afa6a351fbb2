/*
 * Keeps this PC's finished results in a SQLite file with three tables: results, entries, and
 * unsent as the send queue. Entries are keyed by result id and position. save writes all three
 * tables in one transaction. load and since rebuild a Result from a results row plus its entries
 * in position order, while unsent and markSent read and shrink the queue. readResultRow reads
 * columns by position, so kResultColumns and its indexes must change together.
 */
#include "results/local_results.h"

namespace results {
namespace {

// Every statement uses IF NOT EXISTS, so the whole script can run on each open of a new or an
// existing file. In unsent, seq is SQLite's rowid, and each new row gets a seq above every row
// still present, which gives the queue its order. UNIQUE on result_id keeps a result from being
// queued twice.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS results ("
    " id TEXT PRIMARY KEY,"
    " candidate_name TEXT NOT NULL,"
    " candidate_number TEXT NOT NULL,"
    " bank_title TEXT NOT NULL,"
    " bank_identity TEXT NOT NULL,"
    " taken_at INTEGER NOT NULL,"
    " mode TEXT NOT NULL,"
    " entry_count INTEGER NOT NULL,"
    " time_limit_s INTEGER NOT NULL,"
    " time_taken_s INTEGER NOT NULL,"
    " score INTEGER NOT NULL,"
    " pass_mark INTEGER NOT NULL,"
    " passed INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS results_taken ON results (taken_at);"
    "CREATE INDEX IF NOT EXISTS results_bank ON results (bank_identity);"
    "CREATE TABLE IF NOT EXISTS entries ("
    " result_id TEXT NOT NULL REFERENCES results (id),"
    " position INTEGER NOT NULL,"
    " theme TEXT NOT NULL,"
    " question_number INTEGER NOT NULL,"
    " question_id TEXT NOT NULL,"
    " answer_given TEXT NOT NULL,"
    " right_answer TEXT NOT NULL,"
    " PRIMARY KEY (result_id, position));"
    // The question statistics group the entries by question.
    "CREATE INDEX IF NOT EXISTS entries_question ON entries (question_id);"
    // The send queue: ids of results the server has not confirmed yet.
    "CREATE TABLE IF NOT EXISTS unsent ("
    " seq INTEGER PRIMARY KEY,"
    " result_id TEXT NOT NULL UNIQUE REFERENCES results (id));";

}  // namespace

// readResultRow takes these as indexes 0 to 12, in this order.
const char* const kResultColumns =
    "id, candidate_name, candidate_number, bank_title, bank_identity, taken_at, mode, entry_count,"
    " time_limit_s, time_taken_s, score, pass_mark, passed";

// row must come from a SELECT that starts with kResultColumns; entries are left empty for the
// caller to fill.
Result readResultRow(const bank::Statement& row) {
    Result r;
    r.id = row.text(0);
    r.candidateName = row.text(1);
    r.candidateNumber = row.text(2);
    r.bankTitle = row.text(3);
    r.bankIdentity = row.text(4);
    r.takenAt = row.integer(5);
    r.mode = row.text(6);
    r.entryCount = static_cast<int>(row.integer(7));
    r.timeLimitSeconds = static_cast<int>(row.integer(8));
    r.timeTakenSeconds = static_cast<int>(row.integer(9));
    r.score = static_cast<int>(row.integer(10));
    r.passMark = static_cast<int>(row.integer(11));
    r.passed = row.integer(12) != 0;
    return r;
}

void prepareResultsFile(bank::Database& db) {
    // A second program on this PC holds the file only for one short write.
    sqlite3_busy_timeout(db.handle(), 2000);
    db.exec("PRAGMA foreign_keys = ON");
    db.exec(kSchema);
}

LocalResults::LocalResults(const std::string& path) : db_(path, bank::Database::Mode::Create) {
    prepareResultsFile(db_);
    // Runs one query on the queue table at once, so a file that cannot be read fails in the
    // constructor rather than at the first save.
    db_.prepare("SELECT count(*) FROM unsent").step();
}

// commit is reached only after the results row, every entry and the queue row have been inserted;
// an exception on the way skips it. Saving an id that is already stored fails at the first insert,
// because id is the primary key.
void LocalResults::save(const Result& r) {
    bank::Transaction tx(db_);
    db_.prepare(std::string("INSERT INTO results (") + kResultColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
        .bind(1, r.id)
        .bind(2, r.candidateName)
        .bind(3, r.candidateNumber)
        .bind(4, r.bankTitle)
        .bind(5, r.bankIdentity)
        .bind(6, r.takenAt)
        .bind(7, r.mode)
        .bind(8, r.entryCount)
        .bind(9, r.timeLimitSeconds)
        .bind(10, r.timeTakenSeconds)
        .bind(11, r.score)
        .bind(12, r.passMark)
        .bind(13, r.passed ? 1 : 0)
        .run();
    // One prepared statement serves every entry. reset after each run lets it be bound and run
    // again. position is the entry's index, so the third entry gets 2, and entriesOf orders by it.
    auto entry = db_.prepare(
        "INSERT INTO entries (result_id, position, theme, question_number, question_id, answer_given, right_answer)"
        " VALUES (?,?,?,?,?,?,?)");
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        const auto& e = r.entries[i];
        entry.bind(1, r.id)
            .bind(2, static_cast<int>(i))
            .bind(3, e.theme)
            .bind(4, e.questionNumber)
            .bind(5, e.questionId)
            .bind(6, e.answerGiven)
            .bind(7, e.rightAnswer)
            .run();
        entry.reset();
    }
    db_.prepare("INSERT INTO unsent (result_id) VALUES (?)").bind(1, r.id).run();
    tx.commit();
}

std::vector<ResultEntry> LocalResults::entriesOf(const std::string& id) {
    std::vector<ResultEntry> entries;
    auto q = db_.prepare(
        "SELECT theme, question_number, question_id, answer_given, right_answer FROM entries"
        " WHERE result_id = ? ORDER BY position");
    q.bind(1, id);
    while (q.step())
        entries.push_back({q.text(0), static_cast<int>(q.integer(1)), q.text(2), q.text(3), q.text(4)});
    return entries;
}

// Returns nullopt when no results row has this id; the entries come from a second query.
std::optional<Result> LocalResults::load(const std::string& id) {
    auto q = db_.prepare(std::string("SELECT ") + kResultColumns + " FROM results WHERE id = ?");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    Result r = readResultRow(q);
    r.entries = entriesOf(id);
    return r;
}

std::vector<std::string> LocalResults::unsent() {
    std::vector<std::string> ids;
    auto q = db_.prepare("SELECT result_id FROM unsent ORDER BY seq");
    while (q.step()) ids.push_back(q.text(0));
    return ids;
}

// count(*) always returns exactly one row, so the result of step is not checked.
int LocalResults::unsentCount() {
    auto q = db_.prepare("SELECT count(*) FROM unsent");
    q.step();
    return static_cast<int>(q.integer(0));
}

// Removes only the queue row and keeps the result; an id that is not queued changes nothing.
void LocalResults::markSent(const std::string& id) {
    db_.prepare("DELETE FROM unsent WHERE result_id = ?").bind(1, id).run();
}

// The bound is inclusive. Equal taken_at values are ordered by id, so the order is fixed. Entries
// are loaded after the select finishes, with one query per result.
std::vector<Result> LocalResults::since(std::int64_t since) {
    std::vector<Result> list;
    auto q = db_.prepare(std::string("SELECT ") + kResultColumns + " FROM results WHERE taken_at >= ? ORDER BY taken_at, id");
    q.bind(1, since);
    while (q.step()) list.push_back(readResultRow(q));
    for (auto& r : list) r.entries = entriesOf(r.id);
    return list;
}

}  // namespace results
