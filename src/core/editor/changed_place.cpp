// The session extension is declared by sqlite3.h only with these defined.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "editor/changed_place.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "editor/undo/table_columns.h"

namespace editor {
namespace {

// FNV-1a over the texts, each ended by a zero so that "ab"+"c" differs from "a"+"bc".
void mix(std::uint64_t& digest, std::string_view text) {
    // Each byte is xored in before multiplying by the 64-bit FNV prime; unsigned overflow wraps
    // modulo 2^64, as the hash needs.
    for (unsigned char c : text) digest = (digest ^ c) * 1099511628211ULL;
    // The zero ends every text the same way, so an empty text still changes the digest.
    digest = (digest ^ 0) * 1099511628211ULL;
}

}  // namespace

// Answers are hashed first, one digest per question, so each question's digest can take its
// answers' digest as one more text; themes and questions are then read in tree order.
BankOutline readBankOutline(bank::Database& db) {
    std::map<std::int64_t, std::uint64_t> answers;
    // Ordered by question, then idotv, then id, so the same answers always mix in the same order
    // and give the same digest.
    auto answerRows = db.prepare("SELECT idvopr, otvet FROM Otveti ORDER BY idvopr, idotv, id");
    while (answerRows.step()) {
        // A question's digest starts from the FNV offset basis on its first answer only; later
        // answers of the same question mix into the stored value.
        auto [it, added] = answers.try_emplace(answerRows.integer(0), 14695981039346656037ULL);
        mix(it->second, answerRows.textView(1));
    }

    BankOutline outline;
    std::map<std::int64_t, std::size_t> themeIndex;  // Tema.numtema → index in outline
    auto themes = db.prepare("SELECT id, numtema, tema FROM Tema ORDER BY numtema, id");
    while (themes.step()) {
        // When two themes share a numtema, the later one in this order overwrites the index, so
        // all questions with that idtest go under it.
        themeIndex[themes.integer(1)] = outline.size();
        outline.push_back({themes.integer(0), themes.text(2), {}});
    }
    // Voprosi.idtest holds the theme's numtema, not Tema.id, which is why the lookup goes through
    // themeIndex.
    auto questions = db.prepare("SELECT id, idtest, vopros, otvet, img FROM Voprosi ORDER BY idtest, idvopr, id");
    while (questions.step()) {
        const auto theme = themeIndex.find(questions.integer(1));
        if (theme == themeIndex.end()) continue;  // a question of no theme is not in the tree
        std::uint64_t digest = 14695981039346656037ULL;
        mix(digest, questions.textView(2));
        // otvet is read as an integer and mixed as its decimal text: 3 becomes "3" followed by the
        // zero.
        mix(digest, std::to_string(questions.integer(3)));
        mix(digest, questions.textView(4));
        const std::int64_t id = questions.integer(0);
        // Answer digests are keyed by Otveti.idvopr and matched here to Voprosi.id; the 64-bit
        // digest is mixed as decimal text, and a question with no answers skips this step.
        if (auto a = answers.find(id); a != answers.end()) mix(digest, std::to_string(a->second));
        outline[theme->second].questions.push_back({id, digest});
    }
    return outline;
}

std::int64_t commitsByOthers(bank::Database& db) {
    auto version = db.prepare("PRAGMA data_version");
    // A statement that yields no row gives 0.
    return version.step() ? version.integer(0) : 0;
}

// Every theme is checked before any question, so a renamed theme late in the tree wins over a
// changed question in the first theme.
std::optional<OutlinePlace> firstChangedPlace(const BankOutline& before, const BankOutline& after) {
    std::map<std::int64_t, const OutlineTheme*> oldThemes;
    std::map<std::int64_t, std::uint64_t> oldQuestions;
    for (const OutlineTheme& t : before) {
        oldThemes[t.id] = &t;
        // Questions are keyed by id alone, so a question moved to another theme with an unchanged
        // digest is not reported.
        for (const OutlineQuestion& q : t.questions) oldQuestions[q.id] = q.digest;
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const OutlineTheme& theme = after[i];
        const auto old = oldThemes.find(theme.id);
        // A theme counts as new when its id was absent before, and as changed when its title
        // differs; a new position alone is not a change. With after holding A and a renamed B,
        // this returns {2, 0}.
        if (old == oldThemes.end() || old->second->title != theme.title)
            return OutlinePlace{static_cast<int>(i) + 1, 0};
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto& questions = after[i].questions;
        for (std::size_t k = 0; k < questions.size(); ++k) {
            const auto old = oldQuestions.find(questions[k].id);
            // k + 1 is the question's number within its theme, counted in idvopr order.
            if (old == oldQuestions.end() || old->second != questions[k].digest)
                return OutlinePlace{static_cast<int>(i) + 1, static_cast<int>(k) + 1};
        }
    }
    // Reached for an unchanged bank, for deletions only, and for reorders or moves that leave
    // every id and digest as before.
    return std::nullopt;
}

}  // namespace editor

namespace editor {
namespace {

// A name the table lacks gives -1, for which ChangesetReader::value returns nullptr.
int columnOf(const undo::TableColumns& table, std::string_view name) {
    const auto at = std::find(table.names.begin(), table.names.end(), name);
    return at == table.names.end() ? -1 : static_cast<int>(at - table.names.begin());
}

// The rows a changeset names as the outline sees them: themes new or renamed,
// questions new or changed, answers whose question changed with them.
struct TouchedRows {
    std::set<std::int64_t> themes;            // Tema.id
    std::set<std::int64_t> questions;         // Voprosi.id
    std::set<std::int64_t> answerQuestions;   // Voprosi.id of a deleted or moved answer
    std::set<std::int64_t> answers;           // Otveti.id inserted or updated
};

// Owns one sqlite3 changeset iterator and finalizes it on destruction; copying is deleted so it is
// finalized once.
class ChangesetReader {
public:
    explicit ChangesetReader(const undo::Changeset& changeset) {
        // The iterator reads from the changeset's own buffer, so the changeset must outlive the
        // reader.
        if (sqlite3changeset_start(&iter_, static_cast<int>(changeset.size()), const_cast<char*>(changeset.data())) !=
            SQLITE_OK)
            throw bank::BankError("История изменений повреждена");
    }
    ~ChangesetReader() { sqlite3changeset_finalize(iter_); }
    ChangesetReader(const ChangesetReader&) = delete;
    ChangesetReader& operator=(const ChangesetReader&) = delete;

    // Anything other than SQLITE_ROW, an error included, ends the caller's loop.
    bool next() { return sqlite3changeset_next(iter_) == SQLITE_ROW; }
    std::string table() const { return op().table; }
    int kind() const { return op().kind; }
    // The row's value before (old) or after the change; nullptr where the
    // changeset does not carry it (an update's unchanged column).
    sqlite3_value* value(bool old, int column) const {
        sqlite3_value* v = nullptr;
        // A negative column returns nullptr without calling SQLite; the call's result code is
        // ignored, so a failed lookup also leaves nullptr.
        if (column >= 0) (old ? sqlite3changeset_old : sqlite3changeset_new)(iter_, column, &v);
        return v;
    }

private:
    struct Op {
        std::string table;
        int kind = 0;
    };
    Op op() const {
        const char* table = nullptr;
        int columns = 0, kind = 0, indirect = 0;
        sqlite3changeset_op(iter_, &table, &columns, &kind, &indirect);
        // A null table name becomes empty, which matches none of the tables touchedRows looks for.
        return {table ? table : "", kind};
    }
    sqlite3_changeset_iter* iter_ = nullptr;
};

// Column positions are looked up by name once per call, since changeset values are addressed by
// column index.
TouchedRows touchedRows(bank::Database& db, const undo::Changeset& changeset) {
    const undo::TableColumns tema = undo::tableColumns(db, "Tema");
    const undo::TableColumns voprosi = undo::tableColumns(db, "Voprosi");
    const undo::TableColumns otveti = undo::tableColumns(db, "Otveti");
    const int themeTitle = columnOf(tema, "tema");
    const int questionOfAnswer = columnOf(otveti, "idvopr");
    // The question columns its digest is made of.
    const int questionContent[] = {columnOf(voprosi, "vopros"), columnOf(voprosi, "otvet"), columnOf(voprosi, "img")};

    TouchedRows touched;
    ChangesetReader rows(changeset);
    while (rows.next()) {
        const std::string table = rows.table();
        const int kind = rows.kind();
        const bool insert = kind == SQLITE_INSERT, update = kind == SQLITE_UPDATE;
        auto key = [&](const undo::TableColumns& columns) {
            // An insert carries only new values, while deletes and updates carry the primary key
            // among their old ones, so the key comes from the new row only for an insert.
            return sqlite3_value_int64(rows.value(!insert, columns.primaryKey));
        };
        if (table == "Tema") {
            // For an update the changeset holds new values only for changed columns, so a theme
            // counts only when its title changed; a change of numtema alone, or a deleted theme,
            // is not recorded.
            if (insert || (update && rows.value(false, themeTitle))) touched.themes.insert(key(tema));
        } else if (table == "Voprosi") {
            const bool contentChanged =
                std::any_of(std::begin(questionContent), std::end(questionContent),
                            [&](int column) { return rows.value(false, column) != nullptr; });
            // Deleted questions are not recorded, and an update counts only when text, correct
            // answer or picture changed; a move to another idtest alone does not.
            if (insert || (update && contentChanged)) touched.questions.insert(key(voprosi));
        } else if (table == "Otveti") {
            // Deleted or moved away: the question it belonged to lost it.
            if (!insert)
                if (sqlite3_value* was = rows.value(true, questionOfAnswer))
                    touched.answerQuestions.insert(sqlite3_value_int64(was));
            // Only the answer's id is kept: an update need not carry idvopr, so its current
            // question is looked up later from the bank.
            if (kind != SQLITE_DELETE) touched.answers.insert(key(otveti));
        }
    }
    return touched;
}

}  // namespace

// Reads the bank as it is after the change; the changeset only names the rows to look at.
std::optional<OutlinePlace> placeChangedBy(bank::Database& db, const undo::Changeset& changeset) {
    TouchedRows touched = touchedRows(db, changeset);
    // Themes in tree order; a theme that is new or renamed comes before any question.
    std::map<std::int64_t, int> themePosition;  // Tema.numtema → position in the tree
    auto themes = db.prepare("SELECT id, numtema FROM Tema ORDER BY numtema, id");
    // Positions count every theme row in numtema, id order, the order readBankOutline uses.
    for (int position = 1; themes.step(); ++position) {
        // The first touched theme returns at once, so theme changes come before any question, as
        // in firstChangedPlace.
        if (touched.themes.count(themes.integer(0))) return OutlinePlace{position, 0};
        themePosition.try_emplace(themes.integer(1), position);
    }
    auto answerOwner = db.prepare("SELECT idvopr FROM Otveti WHERE id = ?");
    // Each inserted or updated answer counts for the question it belongs to now; an answer gone
    // since yields no row and is skipped.
    for (const std::int64_t answer : touched.answers) {
        answerOwner.reset();
        answerOwner.bind(1, answer);
        if (answerOwner.step()) touched.questions.insert(answerOwner.integer(0));
    }
    // merge moves in the former owners of deleted or moved answers; an id already present stays
    // behind in answerQuestions, so none is counted twice.
    touched.questions.merge(touched.answerQuestions);

    std::optional<OutlinePlace> first;
    auto question = db.prepare("SELECT idtest, idvopr FROM Voprosi WHERE id = ?");
    auto before = db.prepare(
        "SELECT count(*) FROM Voprosi WHERE idtest = ?1 AND (idvopr < ?2 OR (idvopr = ?2 AND id < ?3))");
    for (const std::int64_t id : touched.questions) {
        question.reset();
        question.bind(1, id);
        if (!question.step()) continue;  // deleted since: nothing new to show
        const auto theme = themePosition.find(question.integer(0));
        if (theme == themePosition.end()) continue;  // a question of no theme is not in the tree
        before.reset();
        before.bind(1, question.integer(0));
        before.bind(2, question.integer(1));
        before.bind(3, id);
        // count(*) always yields one row, so the step's result is not checked.
        before.step();
        const OutlinePlace place{theme->second, static_cast<int>(before.integer(0)) + 1};
        // Theme is compared first, then question, so the earliest place in tree order is kept.
        if (!first || std::tie(place.theme, place.question) < std::tie(first->theme, first->question)) first = place;
    }
    return first;
}

}  // namespace editor
