/*
 * Each wrapper runs one editor function inside one UndoableChange, so the edit and its history row
 * commit together or not at all. The change's name is computed first, from the bank before the
 * edit and before the transaction opens, then the edit runs and commit() follows.
 */
#include "editor/undo/recorded_edits.h"

#include "editor/undo/change_names.h"

namespace editor::undo {
namespace {

// Runs one of the editor's functions as one recorded change.
template <typename Edit>
auto recorded(History& history, std::string name, Edit edit) {
    // If edit throws, change is destroyed without commit(), rolling back the bank and the history,
    // and the exception goes on to the caller.
    UndoableChange change(history, std::move(name));
    auto result = edit();
    change.commit();
    return result;
}

}  // namespace

std::int64_t saveQuestion(History& history, bank::Database& db, const SaveTarget& target, const QuestionDraft& draft) {
    // The name is built before the edit, so it describes the question as it was before saving.
    return recorded(history, questionSaveName(db, target), [&] { return editor::saveQuestion(db, target, draft); });
}

void deleteQuestion(History& history, bank::Database& db, std::int64_t questionId, const Progress& progress) {
    recorded(history, questionDeletionName(db, questionId), [&] {
        // Functions with no result return a dummy 0 so that recorded always has a value; the
        // wrapper discards it.
        editor::deleteQuestion(db, questionId, progress);
        return 0;
    });
}

int addTheme(History& history, bank::Database& db, const std::string& title) {
    return recorded(history, themeAdditionName(title), [&] { return editor::addTheme(db, title); });
}

void renameTheme(History& history, bank::Database& db, std::int64_t themeId, const std::string& title) {
    recorded(history, themeRenameName(db, themeId, title), [&] {
        editor::renameTheme(db, themeId, title);
        return 0;
    });
}

void deleteTheme(History& history, bank::Database& db, std::int64_t themeId, const Progress& progress) {
    recorded(history, themeDeletionName(db, themeId), [&] {
        editor::deleteTheme(db, themeId, progress);
        return 0;
    });
}

int deleteAllData(History& history, bank::Database& db, const Progress& progress) {
    return recorded(history, deleteAllName(), [&] { return editor::deleteAllData(db, progress); });
}

ImportSummary replaceBankContent(History& history, bank::Database& db, const FileContent& content,
                                 const std::string& fileName, const Progress& progress) {
    // importName turns fileName into the change's description.
    return recorded(history, importName(fileName),
                    [&] { return editor::replaceBankContent(db, content, progress); });
}

}  // namespace editor::undo
