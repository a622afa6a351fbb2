// The editor saves while the runner loads the same bank in another process: the
// runner never fails and never sees half a question; nothing the editor saved is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "bank/memory_bank.h"
#include "bank/schema.h"
#include "core/test_support.h"
#include "editor/question_edit.h"

using testing_support::TempDir;

namespace {

constexpr int kThemes = 14;
constexpr int kQuestionsBefore = 20;
constexpr int kLoadsWhileSaving = 3;
constexpr int kMaxSaves = 20000;

// The editor's side: adds questions round the themes (rewriting some answers)
// until the runner's side has finished its loads, and reports how many it added.
// It pauses between saves as an author does: saves back to back would keep the
// runner's short reads waiting for their turn most of the time.
int editorProcess(const std::string& path, const std::string& loadsDone, int reportFd) {
    try {
        bank::Database db = bank::openBank(path);
        std::vector<std::int64_t> themeIds;
        auto themes = db.prepare("SELECT id FROM Tema ORDER BY numtema");
        while (themes.step()) themeIds.push_back(themes.column(0).toInt());
        int saves = 0;
        for (int i = 0; i < kMaxSaves && !std::filesystem::exists(loadsDone); ++i, ++saves) {
            editor::QuestionDraft d;
            d.text = "Новый вопрос " + std::to_string(i);
            d.answerCount = 2 + i % 5;
            for (int k = 0; k < d.answerCount; ++k) d.answers[static_cast<size_t>(k)] = "ответ " + std::to_string(k + 1);
            d.checkedRow = 1 + i % d.answerCount;
            auto id = editor::saveQuestion(db, editor::SaveTarget::add(themeIds[static_cast<size_t>(i % kThemes)]), d);
            usleep(2000);
            if (i % 10 == 0) {  // rewrite its answers with another count
                d.answerCount = 6 - i % 3;
                for (int k = 0; k < 6; ++k) d.answers[static_cast<size_t>(k)] = "правка " + std::to_string(k + 1);
                d.checkedRow = 2;
                editor::saveQuestion(db, editor::SaveTarget::edit(id), d);
            }
        }
        return write(reportFd, &saves, sizeof saves) == sizeof saves ? 0 : 1;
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
                    return "question " + row[bank::Col_id_tem_vop].str() + " lacks answer " + std::to_string(j + 1);
        }
    }
    return {};
}

}  // namespace

TEST(EditorAndRunnerTogether, RunnerLoadsWhileEditorSaves) {
    TempDir dir;
    const std::string path = dir.file("test.mdb");
    testing_support::makeBank(path, testing_support::simpleThemes(kThemes, kQuestionsBefore));

    const std::string loadsDone = dir.file("loads-done");
    int report[2];
    ASSERT_EQ(pipe(report), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(editorProcess(path, loadsDone, report[1]));
    close(report[1]);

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
        // The editor saves until this mark: these loads all ran while it saved.
        if (++loads == kLoadsWhileSaving) std::fclose(std::fopen(loadsDone.c_str(), "w"));
        editorRunning = waitpid(child, &status, WNOHANG) == 0;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    int saves = 0;
    ASSERT_EQ(read(report[0], &saves, sizeof saves), static_cast<ssize_t>(sizeof saves));
    close(report[0]);
    EXPECT_GE(loads, kLoadsWhileSaving);
    EXPECT_LT(saves, kMaxSaves) << "the editor stopped before the loads were done";

    int questions = 0;
    EXPECT_EQ(loadAndCheck(path, questions), "");
    EXPECT_EQ(questions, kThemes * kQuestionsBefore + saves);
}
