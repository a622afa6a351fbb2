/*
 * Bank maintenance: deleting every theme with its questions and answers, compacting a bank the
 * data module holds open, reopening a replaced file, and reading and writing the first
 * kSettingsCount Settings records. The writers check requireWritable first and then work inside
 * one bank::Transaction. closeBank and openBankAgain are always used as a pair, so the data
 * module's queries are detached before the connection closes and are reopened on the same path.
 */
#include "editor/maintenance.h"

#include <filesystem>
#include <vector>

#include "text/utf8.h"

namespace editor {

int deleteThemesWithQuestions(bank::Database& db, const Progress& progress) {
    std::vector<bank::Value> themes;
    {
        // The theme numbers are collected before any deletion, so the list does not change while
        // the loop deletes rows.
        auto list = db.prepare("SELECT numtema FROM Tema ORDER BY numtema, id");
        while (list.step()) themes.push_back(list.column(0));
    }
    progress.begin(static_cast<int>(themes.size()));
    auto answers = db.prepare("DELETE FROM Otveti WHERE idvopr IN (SELECT id FROM Voprosi WHERE idtest = ?)");
    auto questions = db.prepare("DELETE FROM Voprosi WHERE idtest = ?");
    auto theme = db.prepare("DELETE FROM Tema WHERE numtema = ?");
    for (const auto& number : themes) {
        // Answers go first, then questions, then the theme. The answer statement finds answers
        // through the questions' idtest, so deleting the questions first would leave their answers
        // out of its reach.
        answers.bind(1, number).run();
        // reset lets the same prepared statement be bound again for the next theme.
        answers.reset();
        questions.bind(1, number).run();
        questions.reset();
        theme.bind(1, number).run();
        theme.reset();
        progress.advance();
    }
    // A theme without a number owns no question; it goes too.
    db.exec("DELETE FROM Tema");
    return static_cast<int>(themes.size());
}

void requireWritable(bank::Database& db, const std::string& what) {
    if (db.isReadOnly())
        throw Refusal("База «" + db.path() + "» открыта только для чтения: " + what + ".");
}

int deleteAllData(bank::Database& db, const Progress& progress) {
    requireWritable(db, "удалить данные нельзя");
    bank::Transaction tx(db);
    int themes = deleteThemesWithQuestions(db, progress);
    tx.commit();
    return themes;
}

namespace {

void closeBank(bank::DatMod& dm) {
    // Statements keep a connection alive after close; drop them first.
    for (bank::Query* q : {&dm.qrotveti, &dm.qrvoprosi, &dm.qrtema, &dm.tbSettings}) q->setDatabase(dm.Conn);
    dm.Conn.close();
}

void openBankAgain(bank::DatMod& dm, const std::string& path) {
    dm.Conn = bank::openBank(path);
    dm.openChain();
    dm.tbSettings.open();
}

}  // namespace

CompactSummary compactOpenBank(bank::DatMod& dm) {
    const std::string path = dm.Conn.path();
    closeBank(dm);
    CompactSummary summary;
    // The failure is held back instead of propagating, so the bank is reopened before the error
    // leaves this function.
    std::exception_ptr failure;
    try {
        summary = compactBank(path);
    } catch (...) {
        failure = std::current_exception();
    }
    openBankAgain(dm, path);
    if (failure) std::rethrow_exception(failure);
    return summary;
}

bool reopenIfReplaced(bank::DatMod& dm) {
    if (!dm.Conn.fileReplaced()) return false;
    const std::string path = dm.Conn.path();
    closeBank(dm);
    openBankAgain(dm, path);
    return true;
}

InfoRecords readInfoRecords(bank::Database& db) {
    InfoRecords records;
    auto rows = db.prepare("SELECT SettingValue FROM Settings ORDER BY id LIMIT ?");
    // LIMIT kSettingsCount keeps records.rows within the size of the values array.
    rows.bind(1, bank::kSettingsCount);
    while (rows.step()) records.values[static_cast<std::size_t>(records.rows++)] = text::trimmed(rows.column(0).toText());
    return records;
}

void writeInfoRecords(bank::Database& db, const std::array<std::string, bank::kSettingsCount>& values) {
    requireWritable(db, "информационные записи не сохранены");
    bank::Transaction tx(db);
    std::vector<std::int64_t> ids;
    {
        auto rows = db.prepare("SELECT id FROM Settings ORDER BY id LIMIT ?");
        rows.bind(1, bank::kSettingsCount);
        while (rows.step()) ids.push_back(rows.column(0).toInt());
    }
    auto update = db.prepare("UPDATE Settings SET SettingValue = ? WHERE id = ?");
    // ids holds at most kSettingsCount entries, so values[k] stays in range. Values for positions
    // past the last existing record are not written.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        update.bind(1, text::trimmed(values[k])).bind(2, ids[k]).run();
        update.reset();
    }
    tx.commit();
}

}  // namespace editor
