/*
 * Validates and writes a question and its answers, and deletes a question with renumbering.
 * saveQuestion checks the answer count and validateQuestion, then, in one transaction, inserts or
 * updates the Voprosi row and rewrites all of its Otveti rows. deleteQuestion removes a question
 * and its answers and closes the gap in idvopr. A question belongs to a theme through idtest,
 * which holds the theme's numtema, not its row id.
 */
#include "editor/question_edit.h"

#include <algorithm>

#include "editor/picture_name.h"
#include "text/utf8.h"

namespace editor {

std::vector<std::string> validateQuestion(const QuestionDraft& draft) {
    std::vector<std::string> problems;
    // The count is clamped so the answers array is never read past its six slots, even for a draft
    // saveQuestion refuses; for example, answerCount 9 checks answers 1..6.
    const int n = std::clamp(draft.answerCount, kMinAnswers, kMaxAnswers);
    if (draft.withPicture) {
        std::string name = text::trimmed(draft.pictureName);
        if (name.empty())
            problems.push_back("Не заполнено поле \"Изображение\"");
        else if (auto problem = pictureNameProblem(name))
            problems.push_back(*problem);
    }
    if (text::trimmed(draft.text).empty()) problems.push_back("Не заполнено поле \"Вопрос\"");
    for (int k = 1; k <= n; ++k)
        if (text::trimmed(draft.answers[static_cast<size_t>(k - 1)]).empty())
            problems.push_back("Не заполнено поле \"Ответ " + std::to_string(k) + "\"");
    // The check uses the clamped n, so with answerCount 3 a checked row 4 is reported as no
    // choice.
    if (draft.checkedRow < 1 || draft.checkedRow > n) problems.push_back("Необходимо выбрать правильный ответ");
    return problems;
}

int nextQuestionNumber(bank::Database& db, int numtema) {
    auto count = db.prepare("SELECT count(*) FROM Voprosi WHERE idtest = ?");
    count.bind(1, numtema);
    count.step();
    // The next number is the count plus one: a theme numbered 1..4 gives 5. This matches the
    // gap-free numbering 1, 2, … that deleteQuestion keeps.
    return static_cast<int>(count.column(0).toInt()) + 1;
}

namespace {

std::int64_t insertQuestion(bank::Database& db, std::int64_t themeId, const QuestionDraft& draft,
                            const std::string& img) {
    auto theme = db.prepare("SELECT numtema FROM Tema WHERE id = ?");
    theme.bind(1, themeId);
    // The theme may have been deleted since the page was opened; the Refusal is thrown before the
    // transaction is committed.
    if (!theme.step())
        throw Refusal("Тема, в которую добавлялся вопрос, больше не существует в базе. Вопрос не записан");
    const int numtema = static_cast<int>(theme.column(0).toInt());
    auto insert = db.prepare(
        "INSERT INTO Voprosi (idtest, idvopr, vopros, otvet, kolotvet, img) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, numtema).bind(2, nextQuestionNumber(db, numtema)).bind(3, text::trimmed(draft.text));
    insert.bind(4, draft.checkedRow).bind(5, draft.answerCount).bind(6, img).run();
    return db.lastInsertId();
}

void updateQuestion(bank::Database& db, std::int64_t questionId, const QuestionDraft& draft, const std::string& img) {
    auto update = db.prepare("UPDATE Voprosi SET vopros = ?, otvet = ?, kolotvet = ?, img = ? WHERE id = ?");
    update.bind(1, text::trimmed(draft.text)).bind(2, draft.checkedRow).bind(3, draft.answerCount);
    update.bind(4, img).bind(5, questionId).run();
    // A change count of zero means no row has this id.
    if (db.changes() == 0)
        throw Refusal("Вопрос, открытый для редактирования, больше не существует в базе. Вопрос не записан");
}

void rewriteAnswers(bank::Database& db, std::int64_t questionId, const QuestionDraft& draft) {
    // All old answers are deleted and rows 1..answerCount are inserted with idotv = k, so going
    // from five answers to three leaves no old rows behind.
    db.prepare("DELETE FROM Otveti WHERE idvopr = ?").bind(1, questionId).run();
    auto insert = db.prepare("INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (?, ?, ?)");
    for (int k = 1; k <= draft.answerCount; ++k) {
        insert.bind(1, questionId).bind(2, k).bind(3, text::trimmed(draft.answers[static_cast<size_t>(k - 1)])).run();
        insert.reset();
    }
}

}  // namespace

std::int64_t saveQuestion(bank::Database& db, const SaveTarget& target, const QuestionDraft& draft) {
    // This check runs before validateQuestion, which would clamp the count instead of refusing it.
    if (draft.answerCount < kMinAnswers || draft.answerCount > kMaxAnswers)
        throw Refusal("Число ответов должно быть от 2 до 6");
    if (auto problems = validateQuestion(draft); !problems.empty()) throw Refusal(problems.front());
    // When "С изображением" is not ticked, img is stored empty whatever the name box holds.
    const std::string img = draft.withPicture ? text::trimmed(draft.pictureName) : std::string();
    bank::Transaction tx(db);
    std::int64_t id = target.questionId;
    if (target.mode == SaveTarget::Mode::Add)
        id = insertQuestion(db, target.themeId, draft, img);
    else
        updateQuestion(db, id, draft, img);
    rewriteAnswers(db, id, draft);
    tx.commit();
    return id;
}

void deleteQuestion(bank::Database& db, std::int64_t questionId, const Progress& progress) {
    bank::Transaction tx(db);
    auto find = db.prepare("SELECT idtest FROM Voprosi WHERE id = ?");
    find.bind(1, questionId);
    if (!find.step()) throw Refusal("Вопрос больше не существует в базе");
    const auto idtest = find.column(0).toInt();
    db.prepare("DELETE FROM Otveti WHERE idvopr = ?").bind(1, questionId).run();
    db.prepare("DELETE FROM Voprosi WHERE id = ?").bind(1, questionId).run();

    std::vector<std::pair<std::int64_t, std::int64_t>> rest;  // id, idvopr in question order
    // Ordering by idvopr and then id gives two questions that share a number a fixed order when
    // they are renumbered.
    auto list = db.prepare("SELECT id, idvopr FROM Voprosi WHERE idtest = ? ORDER BY idvopr, id");
    list.bind(1, idtest);
    while (list.step()) rest.emplace_back(list.column(0).toInt(), list.column(1).toInt());

    progress.begin(static_cast<int>(rest.size()));
    auto renumber = db.prepare("UPDATE Voprosi SET idvopr = ? WHERE id = ?");
    for (size_t i = 0; i < rest.size(); ++i) {
        const auto number = static_cast<std::int64_t>(i + 1);
        // Only rows whose number changes are written. Deleting question 2 of 1, 2, 3, 4 rewrites
        // only the former 3 and 4, as 2 and 3.
        if (rest[i].second != number) {
            renumber.bind(1, number).bind(2, rest[i].first).run();
            renumber.reset();
        }
        progress.advance();
    }
    tx.commit();
    progress.finish();
}

}  // namespace editor
