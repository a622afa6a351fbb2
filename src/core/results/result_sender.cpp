/*
 * Sends queued local results to the server. sendUnsent uses one connection for the whole queue,
 * oldest first, and gives each result its own transaction. Inserts use ON CONFLICT DO NOTHING, so
 * a result that arrived before but was never confirmed is stored only once. An id is marked sent
 * only after its commit, and the first ServerError ends the round with the remaining ids still
 * queued.
 */
#include "results/result_sender.h"

namespace results {

void sendResult(PgConnection& conn, const Result& r) {
    conn.exec("BEGIN");
    try {
        conn.query(
            "INSERT INTO quiz_results.results (id, candidate_name, candidate_number, bank_title, bank_identity,"
            " taken_at, mode, entry_count, time_limit_s, time_taken_s, score, pass_mark, passed)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13) ON CONFLICT DO NOTHING",
            {r.id, r.candidateName, r.candidateNumber, r.bankTitle, r.bankIdentity,
             timestampText(r.takenAt, true) + "+00", r.mode, std::to_string(r.entryCount), std::to_string(r.timeLimitSeconds), std::to_string(r.timeTakenSeconds),
             std::to_string(r.score), std::to_string(r.passMark), r.passed ? "true" : "false"});
        for (std::size_t i = 0; i < r.entries.size(); ++i) {
            const auto& e = r.entries[i];
            conn.query(
                "INSERT INTO quiz_results.entries (result_id, position, theme, question_number, question_id,"
                " answer_given, right_answer) VALUES ($1, $2, $3, $4, $5, $6, $7)"
                " ON CONFLICT DO NOTHING",
                {r.id, std::to_string(i), e.theme, std::to_string(e.questionNumber), e.questionId, e.answerGiven,
                 e.rightAnswer});
        }
        conn.exec("COMMIT");
    } catch (...) {
        // After a failed statement the server transaction is aborted, so ROLLBACK is needed before
        // the connection can run anything else. It is skipped when the connection itself is lost.
        if (PQstatus(conn.handle()) == CONNECTION_OK) PQclear(PQexec(conn.handle(), "ROLLBACK"));
        throw;
    }
}

SendReport sendUnsent(LocalResults& local, const ServerSettings& settings) {
    SendReport report;
    auto ids = local.unsent();
    // With an empty queue or no server settings nothing is sent, and left reports the queue's
    // length.
    if (ids.empty() || !settings.isSet()) {
        report.left = static_cast<int>(ids.size());
        return report;
    }
    try {
        PgConnection conn(settings);
        for (const auto& id : ids) {
            // A queued id with no stored result is still removed from the queue and counted as
            // sent.
            if (auto result = local.load(id)) sendResult(conn, *result);
            local.markSent(id);
            ++report.sent;
        }
    } catch (const ServerError& e) {
        report.error = e.what();
    }
    report.left = static_cast<int>(ids.size()) - report.sent;
    return report;
}

}  // namespace results
