/*
 * Sets up the results schema on the server. initSchema runs one transaction that takes an advisory
 * lock, runs the idempotent creation script in kTables, reads or records the schema version and
 * grants the two roles their rights. Any failure rolls the transaction back and rethrows, so a
 * half-made schema is not committed.
 */
#include "results/results_schema.h"

namespace results {
namespace {

// Every creation uses IF NOT EXISTS, so running the script on a ready server changes nothing. The
// closing REVOKEs leave access only to the grants made afterwards.
constexpr const char* kTables =
    "CREATE SCHEMA IF NOT EXISTS quiz_results;"
    "CREATE TABLE IF NOT EXISTS quiz_results.schema_version (version integer NOT NULL);"
    "CREATE TABLE IF NOT EXISTS quiz_results.results ("
    " id char(32) PRIMARY KEY CHECK (id ~ '^[0-9a-f]{32}$'),"
    " candidate_name text NOT NULL,"
    " candidate_number text NOT NULL,"
    " bank_title text NOT NULL,"
    " bank_identity text NOT NULL,"
    " taken_at timestamptz NOT NULL,"
    " mode text NOT NULL,"
    " entry_count integer NOT NULL,"
    " time_limit_s integer NOT NULL,"
    " time_taken_s integer NOT NULL,"
    " score integer NOT NULL,"
    " pass_mark integer NOT NULL,"
    " passed boolean NOT NULL,"
    " received_at timestamptz NOT NULL DEFAULT now());"
    "CREATE INDEX IF NOT EXISTS results_taken ON quiz_results.results (taken_at);"
    "CREATE INDEX IF NOT EXISTS results_bank ON quiz_results.results (bank_identity);"
    "CREATE TABLE IF NOT EXISTS quiz_results.entries ("
    " result_id char(32) NOT NULL REFERENCES quiz_results.results (id),"
    " position integer NOT NULL,"
    " theme text NOT NULL,"
    " question_number integer NOT NULL,"
    " question_id text NOT NULL,"
    " answer_given text NOT NULL,"
    " right_answer text NOT NULL,"
    " PRIMARY KEY (result_id, position));"
    // The question statistics group the entries by question.
    "CREATE INDEX IF NOT EXISTS entries_question ON quiz_results.entries (question_id);"
    "REVOKE ALL ON ALL TABLES IN SCHEMA quiz_results FROM PUBLIC;"
    "REVOKE ALL ON SCHEMA quiz_results FROM PUBLIC;";

}  // namespace

int initSchema(PgConnection& conn, const std::string& candidatesRole, const std::string& instructorsRole) {
    // Role names cannot be bound as parameters, so they are turned into identifiers for the GRANT
    // text before the transaction starts.
    const std::string candidates = conn.identifier(candidatesRole);
    const std::string instructors = conn.identifier(instructorsRole);
    conn.exec("BEGIN");
    try {
        // Two editors starting at once: the second waits for the first's schema.
        conn.exec("SELECT pg_advisory_xact_lock(hashtext('quiz_results schema'))");
        conn.exec(kTables);
        auto rows = conn.query("SELECT max(version) FROM quiz_results.schema_version");
        // max over an empty table gives NULL, which reads as an empty field, so a freshly made
        // table yields version 0.
        int version = rows.empty() || rows[0][0].empty() ? 0 : std::stoi(rows[0][0]);
        // A newer schema aborts before any grant, and the catch rolls back, leaving the server as
        // it was.
        if (version > kSchemaVersion)
            throw ServerError("Схема результатов на сервере новее этой программы (версия " + std::to_string(version) +
                              "): обновите программу");
        if (version == 0) {
            conn.query("INSERT INTO quiz_results.schema_version (version) VALUES ($1)",
                       {std::to_string(kSchemaVersion)});
            version = kSchemaVersion;
        }
        // The grants are repeated on each run, which changes nothing when they already exist.
        conn.exec("GRANT USAGE ON SCHEMA quiz_results TO " + candidates + ", " + instructors);
        conn.exec("GRANT INSERT ON quiz_results.results, quiz_results.entries TO " + candidates);
        conn.exec("GRANT SELECT ON quiz_results.results, quiz_results.entries, quiz_results.schema_version TO " +
                  instructors);
        conn.exec("COMMIT");
        return version;
    } catch (...) {
        // ROLLBACK goes straight through libpq and its result is discarded, so the exception that
        // got here is the one rethrown.
        PQclear(PQexec(conn.handle(), "ROLLBACK"));
        throw;
    }
}

}  // namespace results
