/*
 * Creates, recognizes and opens question banks stored as SQLite files. openBank reads the file
 * header to tell SQLite apart from Access and other files, and it rejects anything that is not
 * SQLite. A SQLite file is opened read-write only when both the file and its folder are writable.
 * It is then checked against kRequired, table by table and column by column. createEmptyBank
 * refuses a path that already exists, then writes the schema and one empty Settings row per
 * settingLabel inside one transaction.
 */
#include "bank/schema.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bank {
namespace {

// TEXT rather than MEMO for long texts: SQLite would give a column declared MEMO
// numeric affinity and turn a memo "12" into a number.
constexpr const char* kSchemaSql = R"sql(
CREATE TABLE Tema (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    numtema INTEGER,
    tema VARCHAR(255),
    kolvopr SMALLINT
);
CREATE TABLE Voprosi (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    idtest SMALLINT,
    idvopr SMALLINT,
    vopros TEXT,
    pokaz SMALLINT,
    otvet TINYINT,
    kolotvet TINYINT,
    status SMALLINT,
    reiting DOUBLE,
    vopros1 VARCHAR(255),
    img VARCHAR(10)
);
CREATE TABLE Otveti (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    idvopr SMALLINT,
    idotv SMALLINT,
    otvet TEXT
);
CREATE TABLE Settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    SettingName VARCHAR(255),
    SettingValue TEXT
);
CREATE INDEX VoprosiByTheme ON Voprosi (idtest, idvopr);
CREATE INDEX OtvetiByQuestion ON Otveti (idvopr, idotv);
)sql";

// Extra columns in the file are allowed; only the listed ones must be present, and case is
// ignored.
struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
};

const std::array<TableColumns, 4> kRequired = {{
    {"Tema", {"id", "numtema", "tema", "kolvopr"}},
    {"Voprosi",
     {"id", "idtest", "idvopr", "vopros", "pokaz", "otvet", "kolotvet", "status", "reiting", "vopros1", "img"}},
    {"Otveti", {"id", "idvopr", "idotv", "otvet"}},
    {"Settings", {"id", "SettingName", "SettingValue"}},
}};

// If either the file or its folder fails the W_OK test, the bank is opened read-only instead of
// failing.
bool mayWrite(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    // The rollback journal lives next to the bank, so the folder must be writable too.
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

// Positions 1..kSettingsCount map to labels[0..kSettingsCount-1]; for example, 3 gives the third
// label. Any other position gives an empty string.
const char* settingLabel(int position) {
    static const char* labels[kSettingsCount] = {
        "Заголовок окна запуска :", "Заголовок окна программы :", "Название базы теста :",
        "Описание базы теста :",    "Дата теста :",               "Описание иконки программы :",
    };
    if (position < 1 || position > kSettingsCount) return "";
    return labels[position - 1];
}

void createBankSchema(Database& db) {
    Transaction tx(db);
    db.exec(kSchemaSql);
    // The statement is prepared once and reset after each run so it can be bound again. Each
    // setting starts with an empty value.
    auto insert = db.prepare("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, '')");
    for (int k = 1; k <= kSettingsCount; ++k) {
        insert.bind(1, settingLabel(k)).run();
        insert.reset();
    }
    // The commit comes only after all Settings rows, so the schema and its settings are written
    // together.
    tx.commit();
}

Database createEmptyBank(const std::string& path) {
    // Refusing an existing path means an existing bank is never overwritten by a new schema.
    if (std::filesystem::exists(path)) throw BankError("Файл «" + path + "» уже существует");
    Database db(path, Database::Mode::Create);
    createBankSchema(db);
    return db;
}

FileKind detectFileKind(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw; a failed check counts as Missing.
    if (!std::filesystem::exists(path, ec)) return FileKind::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileKind::Unreadable;
    char head[32] = {};
    in.read(head, sizeof head);
    // A file shorter than the signatures cannot match either of them and ends up as Other.
    auto got = in.gcount();
    // The 16 compared bytes include the terminating NUL of the SQLite header string.
    if (got >= 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0) return FileKind::Sqlite;
    // A Jet/ACE file starts with a page-0 signature followed by "Standard Jet DB"
    // (Jet 3/4) or "Standard ACE DB" (Access 2007 and later).
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0))
        return FileKind::Jet;
    return FileKind::Other;
}

void checkBankSchema(Database& db) {
    for (const auto& table : kRequired) {
        auto info = db.prepare("SELECT name FROM pragma_table_info(?)");
        info.bind(1, table.table);
        std::vector<std::string> present;
        while (info.step()) present.push_back(info.column(0).toText());
        if (present.empty())
            throw BankError("Файл «" + db.path() + "» не является базой вопросов: нет таблицы " + table.table);
        for (const char* column : table.columns) {
            bool found = false;
            for (const auto& name : present)
                if (strcasecmp(name.c_str(), column) == 0) found = true;
            if (!found)
                throw BankError("Файл «" + db.path() + "» не является базой вопросов: в таблице " + table.table +
                                " нет поля " + column);
        }
    }
}

Database openBank(const std::string& path) {
    switch (detectFileKind(path)) {
        case FileKind::Missing: throw BankError("Файл базы вопросов «" + path + "» не найден");
        case FileKind::Unreadable: throw BankError("Файл базы вопросов «" + path + "» недоступен для чтения");
        case FileKind::Jet:
            throw BankError("Файл «" + path + "» — база Access (Jet); её нужно открыть через преобразование");
        case FileKind::Other:
            throw BankError("Файл «" + path + "» не является базой вопросов: неизвестный формат файла");
        case FileKind::Sqlite: break;
    }
    // Write access is decided here from the file system before the schema is checked.
    Database db(path, mayWrite(path) ? Database::Mode::ReadWrite : Database::Mode::ReadOnly);
    try {
        checkBankSchema(db);
    } catch (const BankError&) {
        throw;
    } catch (const std::exception& e) {
        throw BankError("Файл «" + path + "» не читается: " + e.what());
    }
    return db;
}

}  // namespace bank
