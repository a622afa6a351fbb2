// What the runner does with a working folder whose bank cannot be used.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <fstream>

#include "core/test_support.h"
#include "form1.h"
#include "runner_startup.h"

using testing_support::TempDir;

// Each case prepares its own temporary folder. The bank file is missing, holds text, or is SQLite
// without the bank's tables.
TEST(RunnerStartup, BadBanksGiveAMessageNamingTheFileAndCreateNothing) {
    struct Case {
        const char* what;
        void (*prepare)(const TempDir&);
        const char* reason;
    } cases[] = {
        {"missing", [](const TempDir&) {}, "не найден"},
        {"not sqlite", [](const TempDir& d) { std::ofstream(d.file("test.mdb")) << "Это не база"; },
         "не является базой вопросов"},
        {"no bank tables",
         [](const TempDir& d) {
             // The file is valid SQLite with one unrelated table, so the check fails because Tema
             // is missing, not because of the file format.
             bank::Database db(d.file("test.mdb"), bank::Database::Mode::Create);
             db.exec("CREATE TABLE Notes (id INTEGER)");
         },
         "нет таблицы Tema"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        c.prepare(dir);
        // The size is taken before startup, or 0 when there is no file; comparing it afterwards
        // shows that startRunner wrote nothing to the file.
        const auto before = std::filesystem::exists(dir.file("test.mdb")) ? std::filesystem::file_size(dir.file("test.mdb")) : 0;
        runner::RunnerStart start = runner::startRunner(QString::fromStdString(dir.path().string()));
        EXPECT_EQ(start.form, nullptr) << c.what;
        // The message must name the full path of test.mdb as well as the reason.
        EXPECT_TRUE(start.error.contains(QString::fromStdString(dir.file("test.mdb")))) << start.error.toStdString();
        EXPECT_TRUE(start.error.contains(QString::fromUtf8(c.reason))) << start.error.toStdString();
        // A missing bank must not be created by startup.
        if (std::string(c.what) == "missing") EXPECT_FALSE(std::filesystem::exists(dir.file("test.mdb")));
        else EXPECT_EQ(std::filesystem::file_size(dir.file("test.mdb")), before);
    }
}

TEST(RunnerStartup, BankMadeWithTheSqliteShellOpens) {
    TempDir dir;
    const std::string sql =
        "CREATE TABLE Tema (id INTEGER PRIMARY KEY, numtema INTEGER, tema TEXT, kolvopr INTEGER);"
        "CREATE TABLE Voprosi (id INTEGER PRIMARY KEY, idtest, idvopr, vopros, pokaz, otvet, kolotvet, status,"
        " reiting, vopros1, img);"
        "CREATE TABLE Otveti (id INTEGER PRIMARY KEY, idvopr, idotv, otvet);"
        "CREATE TABLE Settings (id INTEGER PRIMARY KEY, SettingName, SettingValue);"
        "INSERT INTO Settings (SettingValue) VALUES ('1'), ('Ручная база'), ('3'), ('4'), ('5'), ('6');"
        "INSERT INTO Tema VALUES (1, 1, 'Тема из шелла', 0);"
        "INSERT INTO Voprosi VALUES (1, 1, 1, 'Вопрос?', 0, 1, 2, 0, 0, NULL, NULL);"
        "INSERT INTO Otveti VALUES (1, 1, 1, 'Да'), (2, 1, 2, 'Нет');";
    // The path is single-quoted and the SQL double-quoted for the shell. The test needs the
    // sqlite3 command to be found, and std::system returns 0 when that command succeeds.
    const std::string cmd = "sqlite3 '" + dir.file("test.mdb") + "' \"" + sql + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    runner::RunnerStart start = runner::startRunner(QString::fromStdString(dir.path().string()));
    ASSERT_NE(start.form, nullptr) << start.error.toStdString();
    // The title is the second Settings row, "Ручная база".
    EXPECT_EQ(start.form->windowTitle(), "Ручная база");
    EXPECT_EQ(start.form->mem().ThemeQuestionCount(1), 1);
    // Answer 2 of theme 1's first question, read from the Otveti rows, is "Нет".
    EXPECT_EQ(start.form->mem().TbVoprosi(1).at(0).OtvN(2), "Нет");
}
