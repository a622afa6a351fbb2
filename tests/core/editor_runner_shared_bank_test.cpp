// The editor saves while the runner loads the same bank in another process: the
// runner never fails and never sees half a question; nothing the editor saved is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "core/test_support.h"
#include "editor/question_edit.h"

using testing_support::TempDir;

namespace {

constexpr int kThemes = 14;
constexpr int kQuestionsBefore = 20;
constexpr int kSaves = 150;

// The editor's side: adds kSaves questions round the themes, then edits a few.
int editorProcess(const std::string& path) {
    try {
        bank::Database db = bank::openBank(path);
        std::vector<std::int64_t> themeIds;
        auto themes = db.prepare("SELECT id FROM Tema ORDER BY numtema");
        while (themes.step()) themeIds.push_back(themes.column(0).toInt());
        for (int i = 0; i < kSaves; ++i) {
            editor::QuestionDraft d;
            d.text = "Новый вопрос " + std::to_string(i);
            d.answerCount = 2 + i % 5;
            for (int k = 0; k < d.answerCount; ++k) d.answers[static_cast<size_t>(k)] = "ответ " + std::to_string(k + 1);
            d.checkedRow = 1 + i % d.answerCount;
            auto id = editor::saveQuestion(db, editor::SaveTarget::add(themeIds[static_cast<size_t>(i % kThemes)]), d);
            if (i % 10 == 0) {  // rewrite its answers with another count
                d.answerCount = 6 - i % 3;
                for (int k = 0; k < 6; ++k) d.answers[static_cast<size_t>(k)] = "правка " + std::to_string(k + 1);
                d.checkedRow = 2;
                editor::saveQuestion(db, editor::SaveTarget::edit(id), d);
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "editor process: %s\n", e.what());
        return 1;
    }
}

// The runner's start-up load; returns an empty text when the copy is whole.
std::string loadAndCheck(const std::string& path, int& questions) {
    bank::DatMod dm(bank::openBank(path));
    bank::InMemoryBank mem;
    bank::loadWholeBank(dm, mem);
    questions = 0;
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        if (static_cast<int>(mem.ThemeRows(k).size()) != mem.ThemeQuestionCount(k))
            return "theme " + std::to_string(k) + ": rows differ from its count";
        for (const auto& row : mem.ThemeRows(k)) {
            ++questions;
            const int n = std::stoi(row[bank::Col_Kolotv]);
            for (int j = 0; j < n; ++j)
                if (row[static_cast<size_t>(bank::Col_Otv1 + j)].empty())
                    return "question " + row[bank::Col_id_tem_vop] + " lacks answer " + std::to_string(j + 1);
        }
    }
    return {};
}

}  // namespace

TEST(EditorAndRunnerTogether, RunnerLoadsWhileEditorSaves) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    testing_support::makeBank(path, testing_support::simpleThemes(kThemes, kQuestionsBefore));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(editorProcess(path));

    int loads = 0, status = 0;
    bool editorRunning = true;
    while (editorRunning) {
        int questions = 0;
        std::string problem;
        try {
            problem = loadAndCheck(path, questions);
        } catch (const std::exception& e) {
            problem = std::string("load failed: ") + e.what();
        }
        ASSERT_EQ(problem, "") << "after " << loads << " loads";
        EXPECT_GE(questions, kThemes * kQuestionsBefore);
        ++loads;
        editorRunning = waitpid(child, &status, WNOHANG) == 0;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(loads, 2);

    int questions = 0;
    EXPECT_EQ(loadAndCheck(path, questions), "");
    EXPECT_EQ(questions, kThemes * kQuestionsBefore + kSaves);
}
