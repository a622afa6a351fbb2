#pragma once
#include <array>
#include <string>
#include <vector>

#include "bank/datmod.h"
#include "bank/memtable.h"
#include "bank/question_record.h"
#include "bank/result_sheet_record.h"

namespace bank {

// The runner works on exactly fourteen theme slots.
constexpr int kThemeSlots = 14;

// Columns of a ThemeRows row, named after the record field that receives them.
enum ThemeColumn {
    Col_id_tem_vop = 0,
    Col_Razdel = 1,
    Col_NumVopr = 2,
    Col_Vopr = 3,
    Col_Otv1 = 4,  // … Col_Otv1 + 5 = answer 6
    Col_Kolotv = 10,
    Col_Otv = 11,
    Col_fototrue = 12,
    Col_foto = 13,
};
// Long texts are shared with the memory tables filled from the row.
using ThemeRow = std::array<SharedText, 14>;

// The runner's copy of the bank: plain texts per theme (ThemeRows) from which
// pages are built, and the memory tables the pages bind to. Slots are numbered
// 1..14; a slot without a theme of the bank has no title and no questions.
class InMemoryBank {
public:
    std::array<std::string, kThemeSlots> ThemeTitleOf{};
    std::array<int, kThemeSlots> ThemeQuestionCountOf{};
    std::array<std::vector<ThemeRow>, kThemeSlots> ThemeRowsOf;
    std::array<std::vector<int>, kThemeSlots> ThemeMarksOf;
    // How many slots hold a theme of the bank (the rest stay empty).
    int loadedThemes = 0;
    // How many themes the bank holds; past kThemeSlots the rest are not shown.
    int bankThemes = 0;

    const std::string& ThemeTitle(int k) const { return ThemeTitleOf.at(slot(k)); }
    int ThemeQuestionCount(int k) const { return ThemeQuestionCountOf.at(slot(k)); }
    const std::vector<ThemeRow>& ThemeRows(int k) const { return ThemeRowsOf.at(slot(k)); }
    std::vector<int>& ThemeMarks(int k) { return ThemeMarksOf.at(slot(k)); }
    bool hasTheme(int k) const { return k >= 1 && k <= loadedThemes; }

    // The row of a question by its TreeKey ("3_12"); nullptr if there is none.
    const ThemeRow* findRow(const std::string& key) const;

    // Training tables TbVoprosi1 … TbVoprosi14 and the reordered copy TbVoprosi0.
    // A table planned for later (planThemeTables) is filled here, on first use.
    MemTable<QuestionRecord>& TbVoprosi(int k);
    // Test source tables TbVoprTest1 … TbVoprTest14, filled on first use as well.
    MemTable<ShortQuestionRecord>& TbVoprTestOfTheme(int k);
    // TbVoprosi000, all questions theme after theme, filled on first use as well.
    MemTable<ShortQuestionRecord>& allQuestions();

    MemTable<QuestionRecord> TbVoprosi0;
    std::array<MemTable<QuestionRecord>, kThemeSlots> TbVoprosiOf;
    MemTable<ShortQuestionRecord> TbVoprosi000;  // all questions, theme after theme
    MemTable<ShortQuestionRecord> TbVoprosi00;   // the search page's list
    std::array<MemTable<ShortQuestionRecord>, kThemeSlots> TbVoprTestOf;
    MemTable<TestQuestionRecord> TbVoprTest;  // the drawn test
    MemTable<ResultSheetRecord> TbVoprTest0;  // its result sheet, one row per entry
    std::vector<TreeNodeRecord> tbTree;       // index = node's absolute index

private:
    friend void VoprosiTb(InMemoryBank& mem, int k, int first, int last);
    friend void planThemeTables(InMemoryBank& mem);
    static size_t slot(int k) { return static_cast<size_t>(k - 1); }
    void fillPendingTheme(int k);

    // Tables still to be filled from ThemeRows (planThemeTables).
    std::array<bool, kThemeSlots> themePending_{};
    bool allQuestionsPending_ = false;
};

// Holds the start-up steps 1 to 3 in one transaction, so the runner reads one
// state of the bank even while the editor saves: on a writable bank it takes the
// write lock at once (the counts are written in it), otherwise it only reads.
// Does nothing when the connection is in a transaction already.
class LoadTransaction {
public:
    explicit LoadTransaction(Database& db);
    ~LoadTransaction();
    LoadTransaction(const LoadTransaction&) = delete;
    LoadTransaction& operator=(const LoadTransaction&) = delete;

private:
    Database& db_;
    bool own_ = false;
};

// Step 1, the theme pass: titles and counts of the first 14 themes, arrays sized,
// each count written to Tema.kolvopr unless the bank may not be written.
// Returns false when the counts could not be written.
bool themePass(DatMod& dm, InMemoryBank& mem);

// Step 2: tbTree, one record per tree node, theme after theme.
void fillTreeTable(InMemoryBank& mem);

// Step 3: fills ThemeRows from the bank, walking the query chain.
void Loadmass(DatMod& dm, InMemoryBank& mem);

// Step 4 for theme k (Voprosi1Tb … Voprosi14Tb): rows first..last of ThemeRows
// of theme k into its training table, its test source table and TbVoprosi000.
// With last < first it only empties the theme's tables.
void VoprosiTb(InMemoryBank& mem, int k, int first, int last);

// Step 4 left to the tables' first use: the runner's start fills theme 1 with
// VoprosiTb and plans the rest, so a bank of tens of thousands of questions keeps
// no copies of themes nobody opens. Each table, once filled, holds exactly what
// VoprosiTb gives it (same rows, ids and record numbers).
void planThemeTables(InMemoryBank& mem);

// The short record of a row of theme k, as the test source tables hold it before
// its texts are cut to the field sizes.
ShortQuestionRecord shortRecord(int k, const ThemeRow& row);

// The data steps of start-up in their order (1, 2, 3, then 4 for k = 1..14).
// Windows run them one by one between their own steps; tools and benchmarks use this.
void loadWholeBank(DatMod& dm, InMemoryBank& mem);

// The TreeKey of theme k ("3") and of its question i ("3_12").
std::string themeKey(int k);
std::string questionKey(int k, int i);

}  // namespace bank
