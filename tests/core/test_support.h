#pragma once
// Shared helpers of the tests: temporary folders and small banks built through
// the bank's own schema code.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "bank/sqlite_db.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct AnswerSpec {
    std::string text;
};

struct QuestionSpec {
    std::string text;
    std::vector<std::string> answers;
    int correct = 1;
    std::string img;
    int kolotvet = -1;  // -1: the number of answers
};

struct ThemeSpec {
    std::string title;
    std::vector<QuestionSpec> questions;
};

// Writes a consistent bank with the given themes and Settings values into db.
void fillBank(bank::Database& db, const std::vector<ThemeSpec>& themes,
              const std::vector<std::string>& settings = {});

// Creates path as a bank with the given themes.
void makeBank(const std::string& path, const std::vector<ThemeSpec>& themes,
              const std::vector<std::string>& settings = {});

// n themes "Тема k" with m questions each ("Вопрос i темы k", answers "Ответ j").
std::vector<ThemeSpec> simpleThemes(int n, int m, int answers = 3);

// A bank built in a temporary folder and loaded as the runner loads it at start.
struct LoadedBank {
    TempDir dir;
    std::unique_ptr<bank::DatMod> dm;
    bank::InMemoryBank mem;
    explicit LoadedBank(const std::vector<ThemeSpec>& themes);
};

}  // namespace testing_support
