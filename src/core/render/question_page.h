#pragma once
#include <array>
#include <string>
#include <vector>

#include "bank/datmod.h"
#include "bank/memory_bank.h"

namespace render {

// What one question page shows, whichever program gathered it.
struct QuestionPageData {
    std::string number;    // question number as shown in the heading
    std::string text;      // question text as the bank holds it
    int answerCount = 0;   // answer rows appear only for 2..6
    int correct = 0;       // 1..answerCount is marked; otherwise no answer rows
    std::string picture;   // file name in the picture folder; empty = none
    std::array<std::string, 6> answers;
};

// How many answer rows the page of q shows: its count when that is 2..6 and
// the marked answer is one of them, otherwise none.
int shownAnswerCount(const QuestionPageData& q);

// The heading above the question table.
struct Heading {
    bool withTheme = false;  // PageWithTheme = 1
    int themeNumber = 0;
    std::string themeTitle;
};

// The page text of one question. Texts show as written unless they are markup
// (render::pageHtml): markup in a question is the author's. Every path is
// dataFolder + file name.
std::string questionPage(const QuestionPageData& q, const Heading& heading, const std::string& dataFolder);

// The heading of a whole theme page; the question pages follow it.
std::string themeHeading(int k, const std::string& title);

// True for a plain file name that stays inside the picture folder (no '/', '\\',
// not "." or ".."). Other names never become a path.
bool isBarePictureName(const std::string& name);

// The question with TreeKey `key` from ThemeRows, as its page shows it (empty
// when the bank has no such question).
QuestionPageData questionPageData(const std::string& key, const bank::InMemoryBank& mem);

// The runner's form: the question with TreeKey `key` from ThemeRows.
// PageWithTheme = 1 gives the heading with the theme.
std::string VoptoStrUniv(const std::string& key, const bank::InMemoryBank& mem, int PageWithTheme,
                         const std::string& DataFolder);

// A page of a whole theme, kept as its parts: the heading and each question
// (shown with the short heading). Its text is the heading followed by the
// question pages in order.
struct ThemePage {
    std::string heading;
    std::vector<QuestionPageData> questions;
    std::string dataFolder;

    std::string text() const;
};

// The runner's page of theme k as parts, and as text.
ThemePage themePageParts(int k, const bank::InMemoryBank& mem, const std::string& DataFolder);
std::string themePage(int k, const bank::InMemoryBank& mem, const std::string& DataFolder);

// The editor's question: the one on which qrvoprosi stands, with the answers of qrotveti.
QuestionPageData currentQuestionData(bank::DatMod& dm);

// The editor's form: the question on which qrvoprosi stands, with the answers of
// qrotveti. The key is not used to find anything.
std::string VoptoStrUniv(const std::string& key, bank::DatMod& dm, const std::string& pictureFolder);

// The editor's page of the current theme of qrtema (k, title): every question of
// qrvoprosi with its answers. Leaves qrvoprosi on its first question.
std::string themePage(int k, const std::string& title, bank::DatMod& dm, const std::string& pictureFolder);

}  // namespace render
