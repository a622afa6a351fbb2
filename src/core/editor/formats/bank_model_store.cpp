/*
 * Moves a BankModel into and out of the bank's Tema, Voprosi and Otveti tables. writeModelToBank
 * checks that the bank is writable, then either clears the tables or checks that there is room for
 * more themes. It then inserts theme by theme through an Inserter whose three prepared statements
 * are reused, all inside one bank::Transaction whose commit is the last step. readBankModel reads
 * the three tables in order and links them through maps from theme number and question id to
 * positions in the model, dropping rows whose theme or question is not found.
 */
#include "editor/formats/bank_model_store.h"

#include "text/plural.h"

#include <algorithm>
#include <unordered_map>

#include "editor/maintenance.h"
#include "editor/text_format.h"
#include "editor/theme_edit.h"

namespace editor {
namespace {

// Returns the first column of the first row as an integer, or 0 when the query gives no row.
long long singleNumber(bank::Database& db, const std::string& sql) {
    auto st = db.prepare(sql);
    return st.step() ? st.column(0).toInt() : 0;
}

// The number the first added theme gets: after every theme of the bank, and after
// the theme numbers of questions that have no theme (they would otherwise appear
// under the new theme).
int firstFreeThemeNumber(bank::Database& db) {
    const long long themes = singleNumber(db, "SELECT COALESCE(MAX(numtema), 0) FROM Tema");
    const long long orphans = singleNumber(db, "SELECT COALESCE(MAX(idtest), 0) FROM Voprosi");
    // Example: themes numbered up to 4 and questions with idtest 7 make the first new theme number
    // 8.
    return static_cast<int>(std::max(themes, orphans)) + 1;
}

void refuseTooManyThemes(long long inBank, std::size_t inFile) {
    throw Refusal("В базе " + text::counted(inBank, "тема", "темы", "тем") + ", в файле " +
                  text::counted(static_cast<long long>(inFile), "тема", "темы", "тем") +
                  ": вместе больше " + std::to_string(kMaxThemes) +
                  " тем, столько база не вмещает. Темы не добавлены, база не изменена.");
}

class Inserter {
public:
    // Each statement is prepared once and rebound for every row; reset after each run readies it
    // for the next.
    explicit Inserter(bank::Database& db)
        : db_(db),
          theme_(db.prepare("INSERT INTO Tema (numtema, tema) VALUES (?, ?)")),
          question_(db.prepare(
              "INSERT INTO Voprosi (idtest, idvopr, vopros, otvet, kolotvet, img) VALUES (?, ?, ?, ?, ?, ?)")),
          answer_(db.prepare("INSERT INTO Otveti (idvopr, idotv, otvet) VALUES (?, ?, ?)")) {}

    void add(const ModelTheme& t, int number, ImportSummary& summary) {
        // The theme row takes the number passed in, not t.number, so that Add can renumber.
        theme_.bind(1, number).bind(2, t.title).run();
        theme_.reset();
        ++summary.themes;
        for (const auto& q : t.questions) {
            question_.bind(1, number).bind(2, q.number).bind(3, q.text).bind(4, q.right);
            question_.bind(5, static_cast<int>(q.answers.size()));
            question_.bind(6, q.picture.empty() ? bank::Value() : bank::Value(q.picture));
            question_.run();
            question_.reset();
            // The id of the question row just inserted links its answers, whose idotv runs 1…N in
            // the order of answers.
            const auto id = db_.lastInsertId();
            for (std::size_t k = 0; k < q.answers.size(); ++k) {
                answer_.bind(1, id).bind(2, static_cast<int>(k + 1)).bind(3, q.answers[k]).run();
                answer_.reset();
                ++summary.answers;
            }
            ++summary.questions;
        }
    }

private:
    bank::Database& db_;
    bank::Statement theme_, question_, answer_;
};

}  // namespace

ImportSummary writeModelToBank(bank::Database& db, const BankModel& model, WriteMode mode, const Progress& progress) {
    requireWritable(db, mode == WriteMode::Add ? "добавление тем невозможно" : "импорт невозможен");
    progress.setStatus(mode == WriteMode::Add ? "Добавление тем" : "Импорт данных");
    progress.begin(kTextFileProgressSteps);
    // A savepoint when the caller has a transaction open (the editor records each
    // change for undo in a transaction of its own).
    bank::Transaction tx(db);
    int next = 0;
    if (mode == WriteMode::Replace) {
        // Every question and answer goes, also those of no theme: they would otherwise
        // join the file's questions of a theme of the same number.
        db.exec("DELETE FROM Otveti; DELETE FROM Voprosi; DELETE FROM Tema");
    } else {
        // Example: 3 themes in the bank and 2 in the file are checked as 5 against kMaxThemes
        // before anything is written.
        const long long inBank = singleNumber(db, "SELECT COUNT(*) FROM Tema");
        if (inBank + static_cast<long long>(model.themes.size()) > kMaxThemes)
            refuseTooManyThemes(inBank, model.themes.size());
        next = firstFreeThemeNumber(db);
    }
    ImportSummary summary;
    Inserter inserter(db);
    for (const auto& t : model.themes) {
        // Replace keeps the model's numbers; Add numbers consecutively from next, e.g. 8 and 9 for
        // two themes.
        inserter.add(t, mode == WriteMode::Replace ? t.number : next++, summary);
        progress.advance();
    }
    // Reached only when no statement threw, so the commit covers either every theme or none.
    tx.commit();
    return summary;
}

BankModel readBankModel(bank::Database& db) {
    BankModel model;
    std::unordered_map<long long, std::size_t> themeOfNumber;
    // Ordering by id as well puts the first of two themes with the same number first, and emplace
    // keeps that first mapping.
    auto ts = db.prepare("SELECT numtema, tema FROM Tema ORDER BY numtema, id");
    while (ts.step()) {
        const long long number = ts.column(0).toInt();
        // Two themes of one number share their questions; they show under the first.
        themeOfNumber.emplace(number, model.themes.size());
        model.themes.push_back({static_cast<int>(number), ts.column(1).toText(), {}});
    }
    std::unordered_map<long long, std::pair<std::size_t, std::size_t>> questionOfId;  // id -> theme, question
    auto qs = db.prepare("SELECT id, idtest, idvopr, vopros, otvet, img FROM Voprosi ORDER BY idtest, idvopr, id");
    while (qs.step()) {
        auto theme = themeOfNumber.find(qs.column(1).toInt());
        // Questions whose idtest names no theme are left out.
        if (theme == themeOfNumber.end()) continue;
        auto& list = model.themes[theme->second].questions;
        // Keyed by the Voprosi row id, which Otveti.idvopr refers to; list.size() before push_back
        // is the new question's index.
        questionOfId[qs.column(0).toInt()] = {theme->second, list.size()};
        ModelQuestion q;
        q.number = static_cast<int>(qs.column(2).toInt());
        q.text = qs.column(3).toText();
        q.right = static_cast<int>(qs.column(4).toInt());
        q.picture = qs.column(5).toText();
        list.push_back(std::move(q));
    }
    auto as = db.prepare("SELECT idvopr, otvet FROM Otveti ORDER BY idvopr, idotv, id");
    while (as.step()) {
        auto at = questionOfId.find(as.column(0).toInt());
        // Answers of questions that were left out, or that do not exist, are dropped.
        if (at == questionOfId.end()) continue;
        model.themes[at->second.first].questions[at->second.second].answers.push_back(as.column(1).toText());
    }
    return model;
}

}  // namespace editor
