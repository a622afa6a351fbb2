/*
 * Builds throwaway bank files for the tests. TempDir reserves a uniquely named folder and deletes
 * it on destruction. fillBank writes themes, questions, answers and Settings values into an open
 * bank in one transaction; makeBank creates an empty bank at a path and fills it. LoadedBank
 * chains these and then loads the result into memory, and simpleThemes generates numbered specs to
 * feed them.
 */
#include "core/test_support.h"

#include <random>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the folder already exists, so the loop draws new random
    // names until it creates one that is new.
    for (;;) {
        path_ = base / ("quiztest-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner permissions are added back first so remove_all can still delete the contents if a test
    // took them away; both calls report into ec, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void fillBank(bank::Database& db, const std::vector<ThemeSpec>& themes, const std::vector<std::string>& settings) {
    bank::Transaction tx(db);
    auto theme = db.prepare("INSERT INTO Tema (numtema, tema, kolvopr) VALUES (?, ?, 0)");
    auto question = db.prepare(
        "INSERT INTO Voprosi (idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img) "
        "VALUES (?, ?, ?, 0, ?, ?, 0, 0, ?)");
    auto answer = db.prepare("INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (?, ?, ?)");
    for (size_t k = 0; k < themes.size(); ++k) {
        // Theme numbers are 1-based positions in themes, and question numbers restart at 1 within
        // each theme.
        theme.bind(1, static_cast<int>(k + 1)).bind(2, themes[k].title).run();
        theme.reset();
        for (size_t i = 0; i < themes[k].questions.size(); ++i) {
            const auto& q = themes[k].questions[i];
            // A negative kolotvet stores the real answer count; any other value is stored as
            // given, which lets a test build a bank whose count disagrees with its answers.
            int count = q.kolotvet >= 0 ? q.kolotvet : static_cast<int>(q.answers.size());
            question.bind(1, static_cast<int>(k + 1)).bind(2, static_cast<int>(i + 1)).bind(3, q.text);
            question.bind(4, q.correct).bind(5, count).bind(6, q.img).run();
            question.reset();
            // Answers reference the question's row id from lastInsertId, not its idvopr number, so
            // this must be read right after the question insert.
            auto id = db.lastInsertId();
            for (size_t j = 0; j < q.answers.size(); ++j) {
                answer.bind(1, id).bind(2, static_cast<int>(j + 1)).bind(3, q.answers[j]).run();
                answer.reset();
            }
        }
    }
    // Settings go by position: settings[s] updates the row with id s+1. Only UPDATE is used, so
    // rows beyond those the empty bank has are silently skipped, and an empty vector keeps the
    // defaults.
    auto setting = db.prepare("UPDATE Settings SET SettingValue = ? WHERE id = ?");
    for (size_t s = 0; s < settings.size(); ++s) {
        setting.bind(1, settings[s]).bind(2, static_cast<int>(s + 1)).run();
        setting.reset();
    }
    tx.commit();
}

void makeBank(const std::string& path, const std::vector<ThemeSpec>& themes, const std::vector<std::string>& settings) {
    bank::Database db = bank::createEmptyBank(path);
    fillBank(db, themes, settings);
}

std::vector<ThemeSpec> simpleThemes(int n, int m, int answers) {
    std::vector<ThemeSpec> themes;
    for (int k = 1; k <= n; ++k) {
        ThemeSpec t{"Тема " + std::to_string(k), {}};
        for (int i = 1; i <= m; ++i) {
            // The correct answer cycles with the question number: with 3 answers, questions 1, 2,
            // 3 get 2, 3, 1.
            QuestionSpec q{"Вопрос " + std::to_string(i) + " темы " + std::to_string(k), {}, 1 + (i % answers), ""};
            for (int j = 1; j <= answers; ++j) q.answers.push_back("Ответ " + std::to_string(j));
            t.questions.push_back(q);
        }
        themes.push_back(t);
    }
    return themes;
}

LoadedBank::LoadedBank(const std::vector<ThemeSpec>& themes) {
    makeBank(dir.file("test.mdb"), themes);
    // dir is declared before dm and mem, so the folder and file exist before the bank is opened
    // and are removed only after the members declared later are destroyed.
    dm = std::make_unique<bank::DatMod>(bank::openBank(dir.file("test.mdb")));
    bank::loadWholeBank(*dm, mem);
}

}  // namespace testing_support
