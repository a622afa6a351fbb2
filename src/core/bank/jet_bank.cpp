#include "bank/jet_bank.h"

#include <vector>

#include "bank/jet_reader.h"
#include "bank/schema.h"

namespace bank {
namespace {

// The tables and fields of a bank, as both the Jet file and the SQLite schema name them.
const std::vector<JetTableRequest>& bankTables() {
    static const std::vector<JetTableRequest> tables = {
        {"Tema", {"id", "numtema", "tema", "kolvopr"}},
        {"Voprosi",
         {"id", "idtest", "idvopr", "vopros", "pokaz", "otvet", "kolotvet", "status", "reiting", "vopros1", "img"}},
        {"Otveti", {"id", "idvopr", "idotv", "otvet"}},
        {"Settings", {"id", "SettingName", "SettingValue"}},
    };
    return tables;
}

// The table and column names come from bankTables(), never from the file.
std::string insertSql(const JetTableRequest& table) {
    std::string names, marks;
    for (const auto& column : table.columns) {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + table.table + " (" + names + ") VALUES (" + marks + ")";
}

void writeTables(Database& db, const std::vector<JetTable>& tables) {
    Transaction tx(db);
    db.exec("DELETE FROM Settings");
    for (size_t t = 0; t < tables.size(); ++t) {
        auto insert = db.prepare(insertSql(bankTables()[t]));
        for (const auto& row : tables[t].rows) {
            for (size_t c = 0; c < row.size(); ++c) insert.bind(static_cast<int>(c + 1), row[c]);
            insert.run();
            insert.reset();
        }
    }
    tx.commit();
}

}  // namespace

Database copyJetIntoSqlite(const std::string& jetPath, const std::string& sqlitePath) {
    std::vector<JetTable> tables = readJetTables(jetPath, bankTables());
    Database db(sqlitePath, Database::Mode::Create);
    try {
        createBankSchema(db);
        writeTables(db, tables);
    } catch (const BankError& e) {
        // Two rows with one id, for one: only a damaged Jet file has them.
        throw BankError("База Access «" + jetPath + "» не переносится в формат программы: " + e.what());
    }
    return db;
}

Database openBankForRunner(const std::string& path) {
    if (detectFileKind(path) == FileKind::Jet) return copyJetIntoSqlite(path);
    return openBank(path);
}

}  // namespace bank
