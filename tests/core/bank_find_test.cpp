// The editor's find over question and answer texts.
#include <gtest/gtest.h>

#include "core/test_support.h"
#include "editor/bank_find.h"

using testing_support::makeBank;
using testing_support::TempDir;

namespace {

// Renders each hit as "theme.question ", with "a" after the number when the match is in an answer,
// so a whole result list compares as one string, e.g. "1.1 1.2a ".
std::string found(bank::Database& db, const std::string& needle) {
    std::string out;
    for (const auto& q : editor::findInBank(db, needle))
        out += std::to_string(q.theme) + "." + std::to_string(q.question) + (q.inAnswer ? "a " : " ");
    return out;
}

TEST(BankFind, QuestionsAndAnswersInTreeOrderRegardlessOfCase) {
    TempDir dir;
    makeBank(dir.file("test.mdb"), {{"Первая", {{"Что такое ЗАЗЕМЛЕНИЕ?", {"Соединение", "Провод"}},
                                                {"Кто отвечает?", {"Мастер", "Защитное заземление"}}}},
                                    {"Вторая", {{"Ёлка или ель", {"да", "нет"}}, {"Slide show", {"A", "B"}}}}});
    bank::Database db = bank::openBank(dir.file("test.mdb"));
    // Question 1.1 matches through its uppercase text, while 1.2 matches only through its second
    // answer.
    EXPECT_EQ(found(db, "заземлени"), "1.1 1.2a ");
    EXPECT_EQ(found(db, "ЁЛКА"), "2.1 ");
    EXPECT_EQ(found(db, "SLIDE"), "2.2 ");
    EXPECT_EQ(found(db, "нет такого"), "");
    // An empty needle finds nothing rather than everything.
    EXPECT_EQ(found(db, ""), "");
}

}  // namespace
