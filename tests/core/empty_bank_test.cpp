// A bank without questions is told apart from one whose themes hold some.
#include <gtest/gtest.h>

#include "core/test_support.h"
#include "runner/empty_bank.h"

using testing_support::LoadedBank;

TEST(EmptyBank, OnlyABankWithAQuestionHasQuestions) {
    EXPECT_FALSE(runner::bankHasQuestions(LoadedBank({}).mem));
    EXPECT_FALSE(runner::bankHasQuestions(LoadedBank(testing_support::simpleThemes(3, 0)).mem));
    auto themes = testing_support::simpleThemes(3, 0);
    themes[2].questions = testing_support::simpleThemes(1, 1)[0].questions;
    EXPECT_TRUE(runner::bankHasQuestions(LoadedBank(themes).mem));
}
