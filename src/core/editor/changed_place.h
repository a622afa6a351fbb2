#pragma once
// Where a change of the bank shows in the editor's tree. An outline of the bank
// (themes with their questions, each question by a digest of its texts) is taken
// before an undo, a redo or an import and compared with the one after: the first
// theme or question that is new or different is the place the tree goes to, so
// the author sees what the command did.
#include <cstdint>
#include <optional>
#include <vector>

#include "bank/sqlite_db.h"
#include "editor/undo/changeset.h"

namespace editor {

struct OutlineQuestion {
    std::int64_t id = 0;  // Voprosi.id
    std::uint64_t digest = 0;  // of its text, correct answer, picture and answers
};

struct OutlineTheme {
    std::int64_t id = 0;  // Tema.id
    std::string title;
    std::vector<OutlineQuestion> questions;  // in idvopr order
};

using BankOutline = std::vector<OutlineTheme>;  // in numtema order

BankOutline readBankOutline(bank::Database& db);

// A node of the tree by the numbers the author sees: theme position (1-based) and
// question number, 0 for the theme node itself.
struct OutlinePlace {
    int theme = 1;
    int question = 0;
    bool operator==(const OutlinePlace&) const = default;
};

// The first node of after that before does not have as it is: a theme new or
// renamed, else a question new or changed. Nothing when after only lost nodes
// (a deletion): the caller keeps the author's place.
std::optional<OutlinePlace> firstChangedPlace(const BankOutline& before, const BankOutline& after);

// The same place as firstChangedPlace(outline before, outline after) for a
// change the bank holds now and `changeset` records, found from the rows the
// changeset names rather than from two readings of the whole bank: a theme
// added or renamed, else a question added or with its text, right answer,
// picture or answers changed, the first of them in tree order.
std::optional<OutlinePlace> placeChangedBy(bank::Database& db, const undo::Changeset& changeset);

// A number that changes whenever another connection (another window, the runner,
// a batch command) commits to the bank db has open; its own commits leave it.
std::int64_t commitsByOthers(bank::Database& db);

}  // namespace editor
