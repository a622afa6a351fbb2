/*
 * Counts come from single-row aggregate queries, so one step always lands on the answer row.
 */
#include "editor/bank_counts.h"

namespace editor {

BankCounts countThemesAndQuestions(bank::Database& db) {
    auto q = db.prepare("SELECT (SELECT count(*) FROM Tema), (SELECT count(*) FROM Voprosi)");
    q.step();
    return {static_cast<int>(q.integer(0)), static_cast<int>(q.integer(1))};
}

int questionCountOfTheme(bank::Database& db, std::int64_t themeId) {
    // Questions point at Tema.numtema, not at Tema.id; an unknown id makes the subquery NULL,
    // which matches nothing, so the count is 0.
    auto q = db.prepare("SELECT count(*) FROM Voprosi WHERE idtest = (SELECT numtema FROM Tema WHERE id = ?)");
    q.bind(1, themeId);
    q.step();
    return static_cast<int>(q.integer(0));
}

}  // namespace editor
