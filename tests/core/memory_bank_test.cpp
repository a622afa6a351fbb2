// The runner's in-memory copy: what start-up loads from a bank.
#include <gtest/gtest.h>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "text/utf8.h"

using namespace bank;
using namespace testing_support;

namespace {

struct Loaded : LoadedBank {
    using LoadedBank::LoadedBank;
    std::vector<int> storedCounts() {
        std::vector<int> counts;
        auto q = dm->Conn.prepare("SELECT kolvopr FROM Tema ORDER BY numtema");
        while (q.step()) counts.push_back(static_cast<int>(q.column(0).toInt()));
        return counts;
    }
};

}  // namespace

TEST(InMemoryBank, RowsRecordsAndKeysOfAConsistentBank) {
    auto themes = simpleThemes(12, 3);
    themes[0].questions[1].img = "pic1.png";
    Loaded l(themes);
    ASSERT_EQ(l.mem.loadedThemes, 12);
    const ThemeRow* row = l.mem.findRow("1_2");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)[Col_Razdel], "Тема 1");
    EXPECT_EQ((*row)[Col_NumVopr], "2");
    EXPECT_EQ((*row)[Col_Vopr], "Вопрос 2 темы 1");
    EXPECT_EQ((*row)[Col_Otv1 + 2], "Ответ 3");
    EXPECT_EQ((*row)[Col_Otv1 + 3], "");
    EXPECT_EQ((*row)[Col_Kolotv], "3");
    EXPECT_EQ((*row)[Col_Otv], "3");
    EXPECT_EQ((*row)[Col_fototrue], "1");
    EXPECT_EQ((*row)[Col_foto], "pic1.png");
    EXPECT_EQ((*l.mem.findRow("1_1"))[Col_foto], "'");
    EXPECT_EQ((*l.mem.findRow("1_1"))[Col_fototrue], "0");

    // Two-digit themes fill the Tema field and the tem_vop text.
    auto& t10 = l.mem.TbVoprosi(10);
    ASSERT_EQ(t10.count(), 3);
    EXPECT_EQ(t10.recNo(), 1);
    EXPECT_EQ(t10.at(2).id_tem_vop, "10_3");
    EXPECT_EQ(t10.at(2).Tema, "10");
    EXPECT_EQ(t10.at(2).tem_vop, "10 - 3");
    EXPECT_EQ(t10.at(2).NumVopr1, 3);
    EXPECT_EQ(t10.at(2).vern, 0);
    EXPECT_EQ(t10.at(0).id, 1);
    EXPECT_EQ(l.mem.TbVoprTestOfTheme(10).count(), 3);
    EXPECT_EQ(l.mem.TbVoprosi000.count(), 36);
    EXPECT_EQ(l.mem.TbVoprosi000.at(35).id_tem_vop, "12_3");
    EXPECT_EQ(l.mem.ThemeMarks(5), std::vector<int>(3, 0));
    EXPECT_EQ(l.storedCounts(), std::vector<int>(12, 3));
}

TEST(InMemoryBank, EmptyThemeAndSevenAnswers) {
    std::vector<ThemeSpec> themes = {{"Пустая", {}}, {"Вторая", {{"Семь ответов", {"1", "2", "3", "4", "5", "6", "7"}, 7}}}};
    themes[1].questions[0].kolotvet = 6;
    Loaded l(themes);
    EXPECT_EQ(l.mem.ThemeQuestionCount(1), 0);
    EXPECT_TRUE(l.mem.TbVoprosi(1).isEmpty());
    EXPECT_TRUE(l.mem.TbVoprTestOfTheme(1).isEmpty());
    ASSERT_EQ(l.mem.tbTree.size(), 3u);  // "1", "2", "2_1"
    EXPECT_EQ(l.mem.tbTree[0].name, "1");
    EXPECT_EQ(l.mem.tbTree[2].name, "2_1");
    const auto& rec = l.mem.TbVoprosi(2).at(0);
    EXPECT_EQ(rec.OtvN(6), "6");
    const ThemeRow* row = l.mem.findRow("2_1");
    EXPECT_EQ((*row)[Col_Otv1 + 5], "6");
    EXPECT_EQ(l.storedCounts(), (std::vector<int>{0, 1}));
}

TEST(InMemoryBank, LongCyrillicTitleIsCutByCharactersInTheTableOnly) {
    std::string title, other;
    for (int i = 0; i < 30; ++i) title += "Щё";  // 60 letters, 120 bytes
    for (int i = 0; i < 30; ++i) other += "Жи";
    // Two questions a theme: each record of each theme gets its own theme's cut title.
    const QuestionSpec q{"В", {"а", "б"}, 1};
    std::vector<ThemeSpec> themes = {{title, {q, q}}, {other, {q, q}}};
    Loaded l(themes);
    EXPECT_EQ(l.mem.ThemeTitle(1), title);
    EXPECT_EQ((*l.mem.findRow("1_1"))[Col_Razdel], title);
    for (int k : {1, 2, 1})
        for (int i : {0, 1}) {
            const std::string& cut = l.mem.TbVoprosi(k).at(i).Razdel;
            EXPECT_EQ(text::charCount(cut), 50u) << k << " " << i;
            EXPECT_EQ(cut, (k == 1 ? title : other).substr(0, 100)) << k << " " << i;
        }
    EXPECT_EQ(l.mem.allQuestions().at(3).Razdel, other.substr(0, 100));
}

TEST(InMemoryBank, FewerThanFourteenThemesLeaveEmptySlots) {
    Loaded l(simpleThemes(3, 2));
    EXPECT_EQ(l.mem.loadedThemes, 3);
    for (int k = 4; k <= 14; ++k) {
        EXPECT_EQ(l.mem.ThemeTitle(k), "") << k;
        EXPECT_EQ(l.mem.ThemeQuestionCount(k), 0) << k;
        EXPECT_TRUE(l.mem.TbVoprosi(k).isEmpty()) << k;
    }
    EXPECT_EQ(l.mem.TbVoprosi000.count(), 6);
    EXPECT_EQ(l.mem.tbTree.size(), 9u);
    EXPECT_EQ(l.mem.findRow("4_1"), nullptr);
}

TEST(InMemoryBank, MoreThanFourteenThemesLoadTheFirstFourteen) {
    Loaded l(simpleThemes(16, 1));
    EXPECT_EQ(l.mem.loadedThemes, 14);
    EXPECT_EQ(l.mem.ThemeTitle(14), "Тема 14");
    EXPECT_EQ(l.mem.TbVoprosi000.count(), 14);
    EXPECT_EQ(l.mem.tbTree.back().name, "14_1");
    EXPECT_EQ(l.storedCounts().size(), 16u);
}

TEST(MemTable, CursorLocateEditAndAutoIdRestart) {
    MemTable<ShortQuestionRecord> t;
    std::vector<TableChange> seen;
    t.listen([&](TableChange c) { seen.push_back(c); });
    for (const char* key : {"1_1", "1_2", "1_3"}) {
        ShortQuestionRecord r;
        r.id_tem_vop = key;
        t.append(r);
    }
    EXPECT_EQ(t.recNo(), 3);
    t.first();
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_TRUE(t.locate([](const ShortQuestionRecord& r) { return r.id_tem_vop == "1_2"; }));
    const int recId = t.RecId();
    t.edit().Vopr = std::string(1200, 'x');
    t.post();
    EXPECT_EQ(t.current().Vopr.size(), 1000u);
    t.last();
    EXPECT_TRUE(t.locateRecId(recId));
    EXPECT_EQ(t.current().id, 2);
    EXPECT_EQ(seen.back(), TableChange::Scrolled);
    t.reopen();
    t.append(ShortQuestionRecord{});
    EXPECT_EQ(t.current().id, 1);
    EXPECT_NE(t.RecId(), recId);
}
