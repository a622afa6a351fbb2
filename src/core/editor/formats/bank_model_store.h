#pragma once
#include "bank/sqlite_db.h"
#include "editor/editor_error.h"
#include "editor/formats/bank_model.h"

namespace editor {

// The one place where a bank model goes into the bank and the bank into a model,
// for every exchange format.

enum class WriteMode {
    Replace,  // all themes, questions and answers go (questions of no theme too); Settings stay
    Add,      // the model's themes come after the bank's own, numbered on
};

// Writes the model's themes with their questions and answers into db in one
// transaction: a failure half-way leaves the bank as it was. Inside a transaction
// the caller has open, the work is a savepoint of it, so the caller's commit or
// rollback decides. Add refuses (Refusal, nothing changed) when the bank would
// hold more than kMaxThemes themes. Replace keeps the model's theme and question
// numbers; Add numbers the new themes after the bank's highest. The caller
// compacts the bank afterwards.
ImportSummary writeModelToBank(bank::Database& db, const BankModel& model, WriteMode mode,
                               const Progress& progress = {});

// The bank's themes in numtema order, each with its questions in idvopr order and
// their answers in idotv order; questions of no theme are left out, as everywhere
// the bank is shown.
BankModel readBankModel(bank::Database& db);

}  // namespace editor
