#include "bank/memory_bank.h"

#include <charconv>

namespace bank {

std::string themeKey(int k) { return std::to_string(k); }
std::string questionKey(int k, int i) { return std::to_string(k) + "_" + std::to_string(i); }

const ThemeRow* InMemoryBank::findRow(const std::string& key) const {
    auto cut = key.find('_');
    int k = 0;
    const char* begin = key.data();
    auto [ptr, ec] = std::from_chars(begin, begin + (cut == std::string::npos ? key.size() : cut), k);
    if (ec != std::errc() || k < 1 || k > kThemeSlots) return nullptr;
    for (const auto& row : ThemeRowsOf[static_cast<size_t>(k - 1)])
        if (row[Col_id_tem_vop] == key) return &row;
    return nullptr;
}

bool themePass(DatMod& dm, InMemoryBank& mem) {
    bool countsWritten = true;
    dm.openChain();
    mem.loadedThemes = std::min(dm.qrtema.recordCount(), kThemeSlots);
    dm.qrtema.first();
    for (int k = 1; k <= kThemeSlots; ++k) {
        size_t s = static_cast<size_t>(k - 1);
        if (k > mem.loadedThemes) {
            mem.ThemeTitleOf[s].clear();
            mem.ThemeRowsOf[s].clear();
            mem.ThemeMarksOf[s].clear();
            mem.ThemeQuestionCountOf[s] = 0;
            continue;
        }
        if (k > 1) dm.qrtema.next();
        int n = dm.qrvoprosi.recordCount();
        mem.ThemeTitleOf[s] = dm.qrtema.field("tema").toText();
        mem.ThemeRowsOf[s].assign(static_cast<size_t>(n), ThemeRow{});
        mem.ThemeMarksOf[s].assign(static_cast<size_t>(n), 0);
        mem.ThemeQuestionCountOf[s] = n;
        if (countsWritten && !dm.writeThemeCount(dm.qrtema.field("id").toInt(), n)) countsWritten = false;
    }
    return countsWritten;
}

void fillTreeTable(InMemoryBank& mem) {
    mem.tbTree.clear();
    int c = 0;
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        mem.tbTree.push_back({c++, themeKey(k)});
        for (int i = 1; i <= mem.ThemeQuestionCount(k); ++i) mem.tbTree.push_back({c++, questionKey(k, i)});
    }
}

void Loadmass(DatMod& dm, InMemoryBank& mem) {
    dm.closeChain();
    dm.openChain();
    // Themes are numbered by their position: in a consistent bank that is numtema,
    // and a bank with gaps in numtema still fills the slots the theme pass sized.
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        if (k > 1) dm.qrtema.next();
        auto& rows = mem.ThemeRowsOf[static_cast<size_t>(k - 1)];
        const std::string title = dm.qrtema.field("tema").toText();
        auto& questions = dm.qrvoprosi;
        for (int i = 0; i < questions.recordCount() && i < static_cast<int>(rows.size()); ++i) {
            if (i > 0) questions.next();
            ThemeRow& row = rows[static_cast<size_t>(i)];
            row[Col_id_tem_vop] = questionKey(k, i + 1);
            row[Col_Razdel] = title;
            row[Col_NumVopr] = std::to_string(questions.field("idvopr").toInt());
            row[Col_Vopr] = questions.field("vopros").toText();
            auto& answers = dm.qrotveti;
            int answerText = answers.fieldIndex("otvet");
            for (int j = 0; j < answers.recordCount() && j < 6; ++j)
                row[Col_Otv1 + j] = answers.row(j)[static_cast<size_t>(answerText)].toText();
            row[Col_Kolotv] = std::to_string(questions.field("kolotvet").toInt());
            row[Col_Otv] = std::to_string(questions.field("otvet").toInt());
            std::string img = questions.field("img").toText();
            row[Col_fototrue] = img.empty() ? "0" : "1";
            row[Col_foto] = img.empty() ? "'" : img;
        }
    }
}

namespace {
ShortQuestionRecord shortRecord(int k, const ThemeRow& row) {
    ShortQuestionRecord r;
    r.id_tem_vop = row[Col_id_tem_vop];
    r.Tema = std::to_string(k);
    r.Razdel = row[Col_Razdel];
    r.NumVopr = row[Col_NumVopr];
    r.Vopr = row[Col_Vopr];
    r.Kolotv = row[Col_Kolotv];
    r.Otv = row[Col_Otv];
    r.fototrue = row[Col_fototrue];
    r.foto = row[Col_foto];
    for (int j = 0; j < 6; ++j) r.Otv1to6[static_cast<size_t>(j)] = row[Col_Otv1 + j];
    int number = 0;
    std::from_chars(row[Col_NumVopr].data(), row[Col_NumVopr].data() + row[Col_NumVopr].size(), number);
    r.NumVopr1 = number;
    return r;
}
}  // namespace

void VoprosiTb(InMemoryBank& mem, int k, int first, int last) {
    auto& training = mem.TbVoprosi(k);
    auto& testSource = mem.TbVoprTestOfTheme(k);
    training.beginUpdate();
    testSource.beginUpdate();
    mem.TbVoprosi000.beginUpdate();
    training.reopen();
    testSource.reopen();
    const auto& rows = mem.ThemeRows(k);
    if (last >= static_cast<int>(rows.size())) last = static_cast<int>(rows.size()) - 1;
    if (first < 0) first = 0;
    if (last >= first) training.reserve(last - first + 1);
    for (int r = first; r <= last; ++r) {
        ShortQuestionRecord s = shortRecord(k, rows[static_cast<size_t>(r)]);
        QuestionRecord full;
        static_cast<ShortQuestionRecord&>(full) = s;
        full.tem_vop = std::to_string(k) + " - " + s.NumVopr;
        full.vern = 0;
        training.append(std::move(full));
        testSource.append(s);
        mem.TbVoprosi000.append(std::move(s));
        mem.ThemeMarks(k)[static_cast<size_t>(r)] = 0;
    }
    training.first();
    mem.TbVoprosi000.endUpdate();
    testSource.endUpdate();
    training.endUpdate();
}

void loadWholeBank(DatMod& dm, InMemoryBank& mem) {
    themePass(dm, mem);
    fillTreeTable(mem);
    mem.TbVoprosi000.reopen();
    Loadmass(dm, mem);
    for (int k = 1; k <= kThemeSlots; ++k) VoprosiTb(mem, k, 0, mem.ThemeQuestionCount(k) - 1);
    mem.TbVoprosi000.first();
}

}  // namespace bank
