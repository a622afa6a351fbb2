#include "progress/progress_store.h"

#include <cstdint>
#include <ctime>

#include "bank/bank_error.h"
#include "bank/sqlite_db.h"
#include "progress/store_problem.h"

namespace progress {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS answers ("
    " id INTEGER PRIMARY KEY,"
    " bank TEXT NOT NULL,"
    " question TEXT NOT NULL,"
    " answered_at INTEGER NOT NULL,"
    " right INTEGER NOT NULL,"
    " source INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS answers_of_question ON answers (bank, question, id);"
    // Dates are local calendar dates written as YYYY-MM-DD, as the candidate chose them.
    "CREATE TABLE IF NOT EXISTS plans ("
    " bank TEXT PRIMARY KEY,"
    " exam_date TEXT,"
    " new_per_day INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS forecasts ("
    " bank TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " pass REAL NOT NULL,"
    " expected_percent REAL NOT NULL,"
    " PRIMARY KEY (bank, day));"
    // A cache: losing it costs one full replay, never an answer.
    "CREATE TABLE IF NOT EXISTS memory_checkpoints ("
    " bank TEXT PRIMARY KEY,"
    " up_to_row INTEGER NOT NULL,"
    " key TEXT NOT NULL,"
    " record BLOB NOT NULL);";

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kBusyTimeoutMs = 1000;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::int64_t localDay(std::int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    if (!localtime_r(&t, &local)) return at / kSecondsPerDay;
    return daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

template <class Work>
auto ProgressStore::guarded(Work&& work) {
    try {
        return work();
    } catch (const bank::BankError& e) {
        throw bank::BankError(storeProblem(e.sqliteCode(), db_.path()), e.sqliteCode());
    }
}

bank::Database ProgressStore::open(const std::string& path) {
    try {
        return bank::Database(path, bank::Database::Mode::Create);
    } catch (const bank::BankError& e) {
        throw bank::BankError(storeProblem(e.sqliteCode(), path), e.sqliteCode());
    }
}

ProgressStore::ProgressStore(const std::string& path) : db_(open(path)) {
    // Another run of the program holds the file only for one short write: wait
    // that long, but never keep the candidate's window frozen for the bank's ten seconds.
    sqlite3_busy_timeout(db_.handle(), kBusyTimeoutMs);
    guarded([this] {
        db_.exec(kSchema);
        // Reading the table once proves the file is a store and not damaged at its start.
        db_.prepare("SELECT count(*) FROM answers WHERE id = 0").step();
    });
}

void ProgressStore::record(const std::string& bank, const std::string& question, bool right, std::int64_t at,
                           Source source) {
    recordAll(bank, {{question, right, at, source}});
}

void ProgressStore::recordAll(const std::string& bank, const std::vector<AnswerRow>& answers) {
    if (answers.empty()) return;
    guarded([&] {
        bank::Transaction transaction(db_);
        bank::Statement insert =
            db_.prepare("INSERT INTO answers (bank, question, answered_at, right, source) VALUES (?, ?, ?, ?, ?)");
        for (const AnswerRow& a : answers) {
            insert.bind(1, bank).bind(2, a.question).bind(3, a.at).bind(4, a.right ? 1 : 0);
            insert.bind(5, static_cast<int>(a.source)).run();
            insert.reset();
        }
        transaction.commit();
    });
}

std::unordered_map<std::string, LastAnswer> ProgressStore::lastAnswers(const std::string& bank) {
    std::unordered_map<std::string, LastAnswer> last;
    forEachAnswer(bank, [&last](std::string_view question, const LastAnswer& answer) {
        last.insert_or_assign(std::string(question), answer);
    });
    return last;
}

void ProgressStore::forEachAnswer(const std::string& bank, const AnswerVisit& visit) {
    forEachAnswerUpTo(bank, INT64_MAX, visit);
}

void ProgressStore::forEachAnswerUpTo(const std::string& bank, std::int64_t lastRow, const AnswerVisit& visit) {
    guarded([&] {
        // One pass over the rows in the order written: a plain scan of the table, which
        // for weeks of answers is several times quicker than grouping through the
        // index and looking each row up.
        bank::Statement q = db_.prepare(
            "SELECT question, right, answered_at FROM answers NOT INDEXED WHERE bank = ? AND id <= ? ORDER BY id");
        q.bind(1, bank).bind(2, lastRow);
        while (q.step()) {
            const LastAnswer answer{q.integer(1) != 0, q.integer(2)};
            visit(q.textView(0), answer);
        }
    });
}

void ProgressStore::forEachAnswerInRows(const std::string& path, const std::string& bank, std::int64_t fromRow,
                                        std::int64_t toRow, const AnswerVisit& visit) {
    try {
        bank::Database db(path, bank::Database::Mode::ReadOnly);
        sqlite3_busy_timeout(db.handle(), kBusyTimeoutMs);
        // Pages mapped rather than copied: the scan reads the whole table once.
        db.exec("PRAGMA mmap_size = 268435456");
        // The rowid range is a lookup of the table itself, not of an index.
        bank::Statement q = db.prepare(
            "SELECT question, right, answered_at FROM answers NOT INDEXED WHERE id >= ? AND id <= ? AND bank = ? "
            "ORDER BY id");
        q.bind(1, fromRow).bind(2, toRow).bind(3, bank);
        while (q.step()) visit(q.textView(0), LastAnswer{q.integer(1) != 0, q.integer(2)});
    } catch (const bank::BankError& e) {
        throw bank::BankError(storeProblem(e.sqliteCode(), path), e.sqliteCode());
    }
}

std::int64_t ProgressStore::lastRow() {
    return guarded([this]() -> std::int64_t {
        bank::Statement q = db_.prepare("SELECT max(id) FROM answers");
        return q.step() ? q.integer(0) : 0;
    });
}

std::vector<DayCount> ProgressStore::dailyCounts(const std::string& bank, std::int64_t today, int days) {
    std::vector<DayCount> counts;
    for (int i = days - 1; i >= 0; --i) counts.push_back({today - i, 0});
    if (days <= 0) return counts;
    const std::int64_t first = today - days + 1;
    guarded([&] {
        // The rows of the UTC days around the window, each counted on its local day:
        // no time zone is more than a day away from UTC.
        bank::Statement q =
            db_.prepare("SELECT answered_at FROM answers WHERE bank = ? AND answered_at >= ? AND answered_at < ?");
        q.bind(1, bank).bind(2, (first - 1) * kSecondsPerDay).bind(3, (today + 2) * kSecondsPerDay);
        while (q.step()) {
            const std::int64_t day = localDay(q.integer(0));
            if (day >= first && day <= today) ++counts[static_cast<std::size_t>(day - first)].answers;
        }
    });
    return counts;
}

void ProgressStore::reset(const std::string& bank) {
    guarded([&] {
        bank::Transaction tx(db_);
        db_.prepare("DELETE FROM answers WHERE bank = ?").bind(1, bank).run();
        // Deleting the newest rows lets SQLite give their numbers again, so no
        // checkpoint of any bank can say "every row up to N" any more.
        db_.exec("DELETE FROM memory_checkpoints");
        tx.commit();
    });
}

std::optional<StoredCheckpoint> ProgressStore::checkpoint(const std::string& bank) {
    return guarded([&]() -> std::optional<StoredCheckpoint> {
        bank::Statement q = db_.prepare("SELECT up_to_row, key, record FROM memory_checkpoints WHERE bank = ?");
        q.bind(1, bank);
        if (!q.step()) return std::nullopt;
        return StoredCheckpoint{q.integer(0), q.text(1), std::string(q.blobView(2))};
    });
}

void ProgressStore::saveCheckpoint(const std::string& bank, const StoredCheckpoint& checkpoint) {
    guarded([&] {
        db_.prepare("INSERT OR REPLACE INTO memory_checkpoints (bank, up_to_row, key, record) VALUES (?, ?, ?, ?)")
            .bind(1, bank)
            .bind(2, checkpoint.upToRow)
            .bind(3, checkpoint.key)
            .bindBlob(4, checkpoint.bytes)
            .run();
    });
}

PlanSettings ProgressStore::planSettings(const std::string& bank) {
    PlanSettings settings;
    bank::Statement q = db_.prepare("SELECT exam_date, new_per_day FROM plans WHERE bank = ?");
    q.bind(1, bank);
    if (q.step()) {
        // A date another program wrote in another shape is no date.
        settings.examDay = dayOfIsoText(q.textView(0));
        settings.newPerDay = static_cast<int>(q.integer(1));
    }
    return settings;
}

void ProgressStore::savePlanSettings(const std::string& bank, const PlanSettings& settings) {
    bank::Statement q = db_.prepare("INSERT OR REPLACE INTO plans (bank, exam_date, new_per_day) VALUES (?, ?, ?)");
    q.bind(1, bank);
    q.bind(2, settings.examDay ? bank::Value(isoText(*settings.examDay)) : bank::Value());
    q.bind(3, settings.newPerDay).run();
}

void ProgressStore::recordForecast(const std::string& bank, const Forecast& forecast) {
    db_.prepare("INSERT OR REPLACE INTO forecasts (bank, day, pass, expected_percent) VALUES (?, ?, ?, ?)")
        .bind(1, bank)
        .bind(2, isoText(forecast.day))
        .bind(3, bank::Value(forecast.pass))
        .bind(4, bank::Value(forecast.expectedPercent))
        .run();
}

std::vector<Forecast> ProgressStore::forecasts(const std::string& bank, Day from, Day to) {
    std::vector<Forecast> said;
    bank::Statement q = db_.prepare(
        "SELECT day, pass, expected_percent FROM forecasts WHERE bank = ? AND day >= ? AND day <= ? ORDER BY day");
    q.bind(1, bank).bind(2, isoText(from)).bind(3, isoText(to));
    while (q.step())
        if (const auto day = dayOfIsoText(q.textView(0))) said.push_back({*day, q.column(1).toReal(), q.column(2).toReal()});
    return said;
}

}  // namespace progress
