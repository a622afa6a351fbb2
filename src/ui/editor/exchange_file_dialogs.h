#pragma once
#include <QString>
#include <optional>

#include "editor/bank_counts.h"
#include "editor/import_choice.h"
#include "editor/formats/bank_model_store.h"
#include "editor/formats/exchange_files.h"

class QWidget;

namespace editor {

// The import and export dialogs of the exchange formats: which file, in which
// format, and for an import whether it replaces the bank or adds its themes.

struct ExchangeFile {
    QString path;
    ExchangeFormat format = ExchangeFormat::Text;
};

// The open dialog offers the line format (*.txt), GIFT (*.gift) and Aiken (*.txt);
// the chosen filter gives the format, a ".gift" file is GIFT whatever the filter.
// nullopt when the author cancels.
std::optional<ExchangeFile> chooseImportFile(QWidget* parent);

// The save dialog offers the line format (*.txt) and GIFT (*.gift); the name gets
// the chosen filter's extension when it has none.
std::optional<ExchangeFile> chooseExportFile(QWidget* parent);

// Reads the whole chosen file in its format. A file that is not in it but reads as
// another exchange format is offered to be read so (file.format follows); nullopt
// when the author declines. Throws what the reader throws.
std::optional<BankModel> readImportFile(QWidget* parent, ExchangeFile& file);

// "Заменить базу" or "Добавить темы" (object name "ImportModeBox"); nullopt for
// "Отмена" or Esc. The question says what the file holds, what a replace takes
// away and that "Отменить" brings it back; "Добавить темы" is disabled, with the
// reason, when the bank cannot take the file's themes.
std::optional<WriteMode> askImportMode(QWidget* parent, const QString& file, const ImportChoice& choice);

}  // namespace editor
