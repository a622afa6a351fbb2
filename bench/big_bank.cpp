/*
 * Builds the synthetic quiz banks the benchmarks read. makeBigBank writes themes, questions and
 * answers through three prepared inserts inside one transaction. Each folder function creates a
 * temporary working folder on its first call, with the demo backgrounds and a bank. bigBankFolder
 * remakes its 14 × 1,000 bank once per process, while hugeBankFolder keeps its 14 × 10,000 bank
 * between runs behind a stamp file. bigBankInMemory loads the 14 × 1,000 bank into an InMemoryBank
 * that lives for the rest of the process.
 */
#include "big_bank.h"

#include <fstream>
#include <random>

#include "bank/memory_bank.h"
#include "bank/schema.h"

void makeBigBank(const std::string& path, int themes, int questionsPerTheme, bool copies) {
    // A fixed seed, so the answer counts and correct answers come out the same in every run.
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> answerCount(2, 6);
    bank::Database db = bank::createEmptyBank(path);
    // All inserts go through this one transaction and become permanent only at the commit at the
    // end.
    bank::Transaction tx(db);
    auto theme = db.prepare("INSERT INTO Tema (numtema, tema, kolvopr) VALUES (?, ?, ?)");
    auto question = db.prepare(
        "INSERT INTO Voprosi (idtest, idvopr, vopros, pokaz, otvet, kolotvet, status, reiting, img) "
        "VALUES (?, ?, ?, 0, ?, ?, 0, 0, '')");
    auto answer = db.prepare("INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (?, ?, ?)");
    const std::string filler =
        " Какие меры защиты применяются при работе в электроустановках напряжением до 1000 В"
        " и какие документы при этом оформляются?";
    for (int k = 1; k <= themes; ++k) {
        theme.bind(1, k).bind(2, "Тема номер " + std::to_string(k) + ". Правила и требования безопасности");
        theme.bind(3, questionsPerTheme).run();
        // Each prepared statement is reset after run so it can be bound and run again for the next
        // row.
        theme.reset();
        for (int i = 1; i <= questionsPerTheme; ++i) {
            // With copies, every question has 4 answers with answer 2 correct, and its text says
            // question 1, as the theme's first question does.
            const int n = copies ? 4 : answerCount(rng);
            const int correct = copies ? 2 : std::uniform_int_distribution<int>(1, n)(rng);
            const int shown = copies ? 1 : i;  // the question's number in its text and answers
            question.bind(1, k).bind(2, i);
            question.bind(3, "Вопрос " + std::to_string(shown) + " темы " + std::to_string(k) + "." + filler);
            question.bind(4, correct).bind(5, n).run();
            question.reset();
            // The question row's id, used as idvopr, links its answers to that question.
            const auto id = db.lastInsertId();
            for (int j = 1; j <= n; ++j) {
                answer.bind(1, id).bind(2, j);
                answer.bind(3, "Ответ " + std::to_string(j) + " на вопрос " + std::to_string(shown) +
                                   ": допускается при наличии наряда-допуска и группы по электробезопасности");
                answer.run();
                answer.reset();
            }
        }
    }
    tx.commit();
}

const std::filesystem::path& bigBankFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "quiz-bench-big-bank";
        // Removed first, so each process writes the bank anew and copy_file never finds an
        // existing file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // The answer backgrounds, as a real data folder has them: every cell of a page shows one.
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif"})
            std::filesystem::copy_file(std::filesystem::path(QUIZ_SOURCE_DIR) / "demo" / "data" / name, dir / "data" / name);
        makeBigBank((dir / "test.mdb").string(), 14, 1000);
        return dir;
    }();
    return folder;
}

// The stamp is written last, so a half-written bank is made again.
const std::filesystem::path& hugeBankFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quiz-bench-huge-bank";
        const std::filesystem::path stamp = dir / "made-14x10000-v1";
        // A stamp left by an earlier run means the bank was fully written, so the folder is reused
        // as it is.
        if (std::filesystem::exists(stamp)) return dir;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        for (const char* name : {"bg1.gif", "bg2.gif", "bg3.gif"})
            std::filesystem::copy_file(std::filesystem::path(QUIZ_SOURCE_DIR) / "demo" / "data" / name, dir / "data" / name);
        makeBigBank((dir / "test.mdb").string(), 14, 10000);
        std::ofstream(stamp) << "14 x 10000\n";
        return dir;
    }();
    return folder;
}

bank::InMemoryBank& bigBankInMemory() {
    // Allocated once and never freed, so the reference stays valid until the process ends.
    static bank::InMemoryBank* mem = [] {
        auto* m = new bank::InMemoryBank;
        bank::DatMod dm(bank::openBank((bigBankFolder() / "test.mdb").string()));
        bank::loadWholeBank(dm, *m);
        return m;
    }();
    return *mem;
}
