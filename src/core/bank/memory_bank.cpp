#include "bank/memory_bank.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "bank/answer_stream.h"

namespace bank {

std::string themeKey(int k) { return std::to_string(k); }
std::string questionKey(int k, int i) { return std::to_string(k) + "_" + std::to_string(i); }

const ThemeRow* InMemoryBank::findRow(const std::string& key) const {
    auto cut = key.find('_');
    int k = 0;
    const char* begin = key.data();
    auto [ptr, ec] = std::from_chars(begin, begin + (cut == std::string::npos ? key.size() : cut), k);
    if (ec != std::errc() || k < 1 || k > kThemeSlots) return nullptr;
    const auto& rows = ThemeRowsOf[static_cast<size_t>(k - 1)];
    // Question i is row i - 1 of its theme; the walk is for keys written otherwise ("3_012").
    int i = 0;
    if (cut != std::string::npos &&
        std::from_chars(begin + cut + 1, begin + key.size(), i).ec == std::errc() && i >= 1 &&
        static_cast<size_t>(i) <= rows.size() && rows[static_cast<size_t>(i - 1)][Col_id_tem_vop] == key)
        return &rows[static_cast<size_t>(i - 1)];
    for (const auto& row : rows)
        if (row[Col_id_tem_vop] == key) return &row;
    return nullptr;
}

MemTable<QuestionRecord>& InMemoryBank::TbVoprosi(int k) {
    if (k == 0) return TbVoprosi0;
    fillPendingTheme(k);
    return TbVoprosiOf.at(slot(k));
}

MemTable<ShortQuestionRecord>& InMemoryBank::TbVoprTestOfTheme(int k) {
    fillPendingTheme(k);
    return TbVoprTestOf.at(slot(k));
}

void InMemoryBank::fillPendingTheme(int k) {
    if (k < 1 || k > kThemeSlots || !themePending_[slot(k)]) return;
    VoprosiTb(*this, k, 0, ThemeQuestionCount(k) - 1);
}

MemTable<ShortQuestionRecord>& InMemoryBank::allQuestions() {
    if (!allQuestionsPending_) return TbVoprosi000;
    allQuestionsPending_ = false;
    TbVoprosi000.beginUpdate();
    TbVoprosi000.reopen();
    size_t total = 0;
    for (const auto& rows : ThemeRowsOf) total += rows.size();
    TbVoprosi000.reserve(static_cast<int>(total));
    for (int k = 1; k <= kThemeSlots; ++k)
        for (const ThemeRow& row : ThemeRowsOf[slot(k)]) TbVoprosi000.append(shortRecord(k, row));
    TbVoprosi000.first();
    TbVoprosi000.endUpdate();
    return TbVoprosi000;
}

namespace {

struct ThemeHead {
    std::int64_t id = 0;
    std::int64_t numtema = 0;
    std::string tema;
};

// The themes in numtema order, as qrtema delivers them.
std::vector<ThemeHead> readThemes(Database& db) {
    std::vector<ThemeHead> themes;
    auto rows = db.prepare("select id, numtema, tema from Tema order by numtema;");
    while (rows.step()) themes.push_back({rows.column(0).toInt(), rows.column(1).toInt(), rows.column(2).toText()});
    return themes;
}

}  // namespace

bool themePass(DatMod& dm, InMemoryBank& mem) {
    bool countsWritten = !dm.Conn.isReadOnly();
    // One transaction for the fourteen counts: one sync of the file instead of fourteen.
    std::optional<Transaction> tx;
    if (countsWritten && sqlite3_get_autocommit(dm.Conn.handle()) != 0) {
        try {
            tx.emplace(dm.Conn);
        } catch (const BankError&) {
            countsWritten = false;  // another program holds the bank for writing too long
        }
    } else if (countsWritten) {
        // Inside the caller's transaction: write only if it holds the write lock.
        countsWritten = sqlite3_txn_state(dm.Conn.handle(), "main") == SQLITE_TXN_WRITE;
    }
    const std::vector<ThemeHead> themes = readThemes(dm.Conn);
    mem.bankThemes = static_cast<int>(themes.size());
    mem.loadedThemes = std::min(mem.bankThemes, kThemeSlots);
    // The number of rows qrvoprosi would hold for the theme.
    auto count = dm.Conn.prepare("select count(*) from Voprosi where idtest=?;");
    for (int k = 1; k <= kThemeSlots; ++k) {
        size_t s = static_cast<size_t>(k - 1);
        int n = 0;
        if (k <= mem.loadedThemes) {
            count.bind(1, themes[s].numtema);
            count.step();
            n = static_cast<int>(count.column(0).toInt());
            count.reset();
        }
        mem.ThemeTitleOf[s] = k <= mem.loadedThemes ? themes[s].tema : std::string();
        mem.ThemeRowsOf[s].assign(static_cast<size_t>(n), ThemeRow{});
        mem.ThemeMarksOf[s].assign(static_cast<size_t>(n), 0);
        mem.ThemeQuestionCountOf[s] = n;
        if (k <= mem.loadedThemes && countsWritten && !dm.writeThemeCount(themes[s].id, n)) countsWritten = false;
    }
    if (tx) {
        try {
            tx->commit();
        } catch (const BankError&) {
            countsWritten = false;
        }
    }
    return countsWritten;
}

void fillTreeTable(InMemoryBank& mem) {
    mem.tbTree.clear();
    size_t nodes = 0;
    for (int k = 1; k <= mem.loadedThemes; ++k) nodes += 1 + static_cast<size_t>(mem.ThemeQuestionCount(k));
    mem.tbTree.reserve(nodes);
    int c = 0;
    for (int k = 1; k <= mem.loadedThemes; ++k) {
        mem.tbTree.push_back({c++, themeKey(k)});
        for (int i = 1; i <= mem.ThemeQuestionCount(k); ++i) mem.tbTree.push_back({c++, questionKey(k, i)});
    }
}

LoadTransaction::LoadTransaction(Database& db) : db_(db) {
    if (sqlite3_get_autocommit(db.handle()) == 0) return;  // the caller holds one already
    try {
        db_.exec(db.isReadOnly() ? "BEGIN" : "BEGIN IMMEDIATE");
    } catch (const BankError&) {
        db_.exec("BEGIN");  // the editor is writing: read without writing the counts
    }
    own_ = true;
}

LoadTransaction::~LoadTransaction() {
    if (!own_) return;
    try {
        db_.exec("COMMIT");
    } catch (...) {
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

namespace {
// The few values of the short columns (counts, flags, "'", question numbers) are
// kept once for the whole bank instead of once per row.
class ValuePool {
public:
    const SharedText& operator()(std::string value) {
        auto hit = values_.find(value);
        if (hit == values_.end()) hit = values_.emplace(value, SharedText(value)).first;
        return hit->second;
    }
    // Question numbers and counts are small numbers: they are found by value, not
    // by hashing their text (a lookup per column and row was a twentieth of the start).
    const SharedText& number(std::int64_t n) {
        if (n < 0 || n >= kByValue) return (*this)(std::to_string(n));
        const auto at = static_cast<size_t>(n);
        if (at >= numbers_.size()) numbers_.resize(at + 1);
        if (numbers_[at].empty()) numbers_[at] = std::to_string(n);
        return numbers_[at];
    }

private:
    static constexpr std::int64_t kByValue = 1 << 16;
    std::unordered_map<std::string, SharedText> values_;
    std::vector<SharedText> numbers_;
};
}  // namespace

namespace {
// A row being filled and the idotv of the answers placed in it so far, in order.
struct AnswerSlots {
    ThemeRow* row = nullptr;
    std::array<std::int64_t, 6> idotv{};
    int placed = 0;

    // Where an answer with this idotv goes among the first six (after equal ones,
    // as a stable sort of the table order would put it); 6 when it is not among them.
    int positionOf(std::int64_t key) const {
        int at = placed;
        while (at > 0 && idotv[static_cast<size_t>(at - 1)] > key) --at;
        return at;
    }
    void place(int at, std::int64_t key, SharedText text) {
        for (int j = std::min(placed, 5); j > at; --j) {
            idotv[static_cast<size_t>(j)] = idotv[static_cast<size_t>(j - 1)];
            (*row)[static_cast<size_t>(Col_Otv1 + j)] = std::move((*row)[static_cast<size_t>(Col_Otv1 + j - 1)]);
        }
        idotv[static_cast<size_t>(at)] = key;
        (*row)[static_cast<size_t>(Col_Otv1 + at)] = std::move(text);
        placed = std::min(placed + 1, 6);
    }
};

// The bank's own file, or empty for a copy in memory.
std::string fileOf(const Database& db) {
    const char* file = sqlite3_db_filename(db.handle(), "main");
    return file ? file : "";
}
}  // namespace

// Fills the rows exactly as walking qrtema -> qrvoprosi -> qrotveti would, but
// reads the answers of the whole bank in one pass: a query per question costs
// more than all the rows together on a bank of thousands of questions. The
// questions come first; each answer, read in the table's own order (no index
// walk), then goes straight into its question's row, in idotv order, the first
// six of each question. A bank file's answers are read meanwhile on a second
// connection (AnswerStream).
void Loadmass(DatMod& dm, InMemoryBank& mem) {
    Database& db = dm.Conn;
    LoadTransaction snapshot(db);
    const std::vector<ThemeHead> themes = readThemes(db);  // holds the read lock from here on
    std::unique_ptr<AnswerStream> sideAnswers = AnswerStream::start(fileOf(db));
    ValuePool pooled;
    std::vector<AnswerSlots> slots;
    std::vector<std::pair<std::int64_t, std::uint32_t>> slotOfQuestion;  // question id -> slot
    auto questions = db.prepare(
        "select id, idvopr, vopros, kolotvet, otvet, img from Voprosi where idtest=? order by idvopr;");
    // Themes are numbered by their position: in a consistent bank that is numtema,
    // and a bank with gaps in numtema still fills the slots the theme pass sized.
    for (int k = 1; k <= mem.loadedThemes && k <= static_cast<int>(themes.size()); ++k) {
        auto& rows = mem.ThemeRowsOf[static_cast<size_t>(k - 1)];
        const SharedText title(themes[static_cast<size_t>(k - 1)].tema);
        questions.bind(1, themes[static_cast<size_t>(k - 1)].numtema);
        for (size_t i = 0; i < rows.size() && questions.step(); ++i) {
            ThemeRow& row = rows[i];
            slotOfQuestion.emplace_back(questions.integer(0), static_cast<std::uint32_t>(slots.size()));
            slots.push_back({&row, {}, 0});
            row[Col_id_tem_vop] = questionKey(k, static_cast<int>(i + 1));
            row[Col_Razdel] = title;
            row[Col_NumVopr] = pooled.number(questions.integer(1));  // the same in every theme
            row[Col_Vopr] = questions.text(2);
            row[Col_Kolotv] = pooled.number(questions.integer(3));
            row[Col_Otv] = pooled.number(questions.integer(4));
            std::string img = questions.text(5);
            row[Col_fototrue] = pooled.number(img.empty() ? 0 : 1);
            row[Col_foto] = img.empty() ? pooled("'") : SharedText(std::move(img));
        }
        questions.reset();
    }
    std::sort(slotOfQuestion.begin(), slotOfQuestion.end());
    std::int64_t lastQuestion = 0;
    AnswerSlots* last = nullptr;
    const auto place = [&](std::int64_t question, std::int64_t idotv, auto&& text) {
        // A question's answers mostly follow one another in the table.
        if (!last || question != lastQuestion) {
            auto hit = std::lower_bound(slotOfQuestion.begin(), slotOfQuestion.end(),
                                        std::make_pair(question, std::uint32_t{0}));
            last = hit != slotOfQuestion.end() && hit->first == question ? &slots[hit->second] : nullptr;
            lastQuestion = question;
            if (!last) return;
        }
        const int at = last->positionOf(idotv);
        if (at < 6) last->place(at, idotv, SharedText(text()));
    };
    if (sideAnswers && sideAnswers->began()) {
        for (auto rows = sideAnswers->next(); !rows.empty(); rows = sideAnswers->next())
            for (AnswerRow& a : rows) place(a.question, a.idotv, [&] { return std::move(a.text); });
        return;
    }
    auto answers = db.prepare("select idvopr, idotv, otvet from Otveti;");
    while (answers.step()) place(answers.integer(0), answers.integer(1), [&] { return answers.text(2); });
}



ShortQuestionRecord shortRecord(int k, const ThemeRow& row) {
    // The theme numbers, one text each for every record.
    static const std::array<SharedText, kThemeSlots + 1> themeNumbers = [] {
        std::array<SharedText, kThemeSlots + 1> numbers;
        for (int n = 0; n <= kThemeSlots; ++n) numbers[static_cast<size_t>(n)] = std::to_string(n);
        return numbers;
    }();
    ShortQuestionRecord r;
    r.id_tem_vop = row[Col_id_tem_vop];
    r.Tema = k >= 0 && k <= kThemeSlots ? themeNumbers[static_cast<size_t>(k)] : SharedText(std::to_string(k));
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

void VoprosiTb(InMemoryBank& mem, int k, int first, int last) {
    mem.themePending_.at(InMemoryBank::slot(k)) = false;
    auto& training = mem.TbVoprosi(k);
    auto& testSource = mem.TbVoprTestOfTheme(k);
    // TbVoprosi000 planned for later is filled whole from ThemeRows then.
    const bool intoAll = !mem.allQuestionsPending_;
    training.beginUpdate();
    testSource.beginUpdate();
    mem.TbVoprosi000.beginUpdate();
    training.reopen();
    testSource.reopen();
    const auto& rows = mem.ThemeRows(k);
    if (last >= static_cast<int>(rows.size())) last = static_cast<int>(rows.size()) - 1;
    if (first < 0) first = 0;
    if (last >= first) {
        training.reserve(last - first + 1);
        testSource.reserve(last - first + 1);
    }
    for (int r = first; r <= last; ++r) {
        ShortQuestionRecord s = shortRecord(k, rows[static_cast<size_t>(r)]);
        QuestionRecord full;
        static_cast<ShortQuestionRecord&>(full) = s;
        full.tem_vop = std::to_string(k) + " - " + s.NumVopr.str();
        full.vern = 0;
        training.append(std::move(full));
        if (intoAll) {
            testSource.append(s);
            mem.TbVoprosi000.append(std::move(s));
        } else {
            testSource.append(std::move(s));
        }
        mem.ThemeMarks(k)[static_cast<size_t>(r)] = 0;
    }
    training.first();
    mem.TbVoprosi000.endUpdate();
    testSource.endUpdate();
    training.endUpdate();
}

void planThemeTables(InMemoryBank& mem) {
    mem.themePending_.fill(true);
    mem.allQuestionsPending_ = true;
}

void loadWholeBank(DatMod& dm, InMemoryBank& mem) {
    LoadTransaction load(dm.Conn);
    themePass(dm, mem);
    fillTreeTable(mem);
    mem.TbVoprosi000.reopen();
    Loadmass(dm, mem);
    for (int k = 1; k <= kThemeSlots; ++k) VoprosiTb(mem, k, 0, mem.ThemeQuestionCount(k) - 1);
    mem.TbVoprosi000.first();
}

}  // namespace bank
