#pragma once
// A fingerprint of the bank's content: themes, questions and answers, every column
// but Tema.kolvopr (the runner writes its counts back at every start, which changes
// no content). Settings is left out: the information records are edited apart from
// the undo history. It is the sum of one hash per row, so the order of rows and the
// file's layout (compaction) do not change it, and a change can update it from its
// changeset alone, without reading the whole bank again.
#include <cstdint>

#include "bank/sqlite_db.h"
#include "editor/undo/changeset.h"

namespace editor::undo {

using Fingerprint = std::uint64_t;

// Reads every row of Tema, Voprosi and Otveti.
Fingerprint contentFingerprint(bank::Database& db);

// The fingerprint after `changeset`, given the one before it. Called inside the
// change's transaction, after its writes: an updated row's unchanged columns are
// read from the bank.
Fingerprint fingerprintAfter(bank::Database& db, Fingerprint before, const Changeset& changeset);

}  // namespace editor::undo
