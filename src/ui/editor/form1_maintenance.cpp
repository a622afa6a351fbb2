// Maintenance commands of the first tool bar: text export and import, delete all,
// compaction and the information records. The work is the editor core's; these
// handlers choose files, show progress and messages, and rebuild the tree.
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>

#include "common/page_view.h"
#include "change_confirmations.h"
#include "editor/bank_counts.h"
#include "editor/line_breaks.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"
#include "editor/undo/change_names.h"
#include "editor/undo/recorded_edits.h"
#include "exchange_file_dialogs.h"
#include "form1.h"
#include "form5.h"
#include "message_boxes.h"
#include "text/plural.h"

namespace editor {
namespace {

QString kilobytes(std::uintmax_t bytes) { return QString::number((bytes + 1023) / 1024); }

}  // namespace

// The progress bar and status texts of a long command, painted as they change: the
// command runs on this thread, and letting events in meanwhile would let the author
// start another command on a half-changed bank.
Progress TForm1::maintenanceProgress() {
    Progress progress = progressBarSink();
    auto step = progress.step;
    progress.step = [this, step] {
        step();
        ProgBar1->repaint();
    };
    progress.status = [this](const std::string& text) {
        setStatus(QString::fromStdString(text));
        statusPanel0->repaint();
    };
    return progress;
}

void TForm1::ToolButton10Click() {
    if (!dm_) return;
    const auto file = chooseExportFile(this);
    if (!file) return;
    if (file->format == ExchangeFormat::Text && !offerToReplaceLineBreaks()) return;
    const Progress progress = maintenanceProgress();
    ExportSummary summary;
    const bool done =
        runCommand([&] { summary = exportBankAs(dm_->Conn, file->path.toStdString(), file->format, progress); });
    ProgBar1->setValue(0);
    if (!done) {
        setStatus(QString());
        return;
    }
    if (!summary.written) {
        setStatus(QString());
        showBox(this, BoxKind::Information, "Экспорт данных", "В базе нет ни одной темы: файл не записан.");
        return;
    }
    setStatus(QString("Экспорт: тем %1, вопросов %2").arg(summary.themes).arg(summary.questions));
}

// A bank made elsewhere can hold line breaks, which the export refuses. The author
// may have each replaced by a blank (one transaction) before the export runs;
// declining lets the export say where they are. False when the replacement failed.
bool TForm1::offerToReplaceLineBreaks() {
    int found = 0;
    if (!runCommand([&] { found = countTextsWithLineBreaks(dm_->Conn); })) return false;
    if (found == 0) return true;
    const QString question =
        QString("В базе %1 с переводом строки (в названиях тем, вопросах, ответах или именах "
                "изображений). Файл экспорта не может их передать, и экспорт будет остановлен.\n\n"
                "Заменить в базе каждый перевод строки пробелом?")
            .arg(QString::fromStdString(text::counted(found, "текст", "текста", "текстов")));
    if (!askAuthor(this, "Экспорт данных", question)) return true;
    const auto replace = [&] {
        // A change like any other: recorded, so the history stays with the bank.
        undo::UndoableChange change(*history_, undo::lineBreakReplacementName());
        replaceLineBreaksByBlanks(dm_->Conn);
        change.commit();
    };
    if (!runCommand(replace)) return false;
    TreeObnov(treePlace());
    return true;
}

void TForm1::ToolButton2Click() {
    if (!dm_) return;
    auto file = chooseImportFile(this);
    if (!file || !mayDropEditPage("Импорт данных")) return;
    const Progress progress = maintenanceProgress();
    progress.setStatus("Импорт данных");
    // The whole file is read and checked first: a bad line leaves the bank as it was.
    std::optional<BankModel> content;
    BankCounts counts;
    if (!runCommand([&] { content = readImportFile(this, *file); }) || !content ||
        !runCommand([&] { counts = countThemesAndQuestions(dm_->Conn); })) {
        setStatus(QString());
        return;
    }
    const auto mode = askImportMode(this, file->path, describeImportChoice(counts, *content));
    const BankOutline before = outline();
    ImportSummary summary;
    const auto write = [&] {
        // One change in the bank's undo history, whatever the file's format.
        undo::UndoableChange change(*history_, *mode == WriteMode::Add ? undo::additionName(file->path.toStdString())
                                                                      : undo::importName(file->path.toStdString()));
        summary = writeModelToBank(dm_->Conn, *content, *mode, progress);
        change.commit();
    };
    if (!mode || !runCommand(write)) {
        setStatus(QString());
        ProgBar1->setValue(0);
        return;
    }
    // The edit page belonged to a question of the old content.
    hideEditPage();
    compactAfterChange(*mode == WriteMode::Add ? "Темы добавлены." : "Данные импортированы.");
    progress.setStatus("Обновление дерева");
    showChangeSince(before);  // the first theme the file brought
    setStatus(QString(*mode == WriteMode::Add ? "Добавлено: тем %1, вопросов %2, ответов %3"
                                              : "Импорт: тем %1, вопросов %2, ответов %3")
                  .arg(summary.themes)
                  .arg(summary.questions)
                  .arg(summary.answers));
    ProgBar1->setValue(0);
    // The questions of the file the bank cannot hold, each with its line.
    if (!content->skipped.empty())
        showBox(this, BoxKind::Information, "Импорт данных",
                QString::fromStdString("Из файла прочитано: " + describeImport(summary, *content)));
}

// The change is committed before the compaction: one that fails (no room for the
// copy) is said beside the change, which stays done.
void TForm1::compactAfterChange(const QString& done) {
    try {
        compactOpenBank(*dm_);
    } catch (const std::exception& e) {
        warnAuthor(this, done + " " + QString::fromStdString(e.what()) + ".");
    }
}

void TForm1::ToolButton3Click() {
    if (!dm_) return;
    BankCounts counts;
    if (!runCommand([&] { counts = countThemesAndQuestions(dm_->Conn); })) return;
    if (!confirmDeleteAll(this, counts.themes, counts.questions)) return;
    const Progress progress = maintenanceProgress();
    progress.setStatus("Удаление данных");
    const bool deleted = runCommand([&] { undo::deleteAllData(*history_, dm_->Conn, progress); });
    if (deleted) {
        hideEditPage();
        compactAfterChange("Данные удалены.");
    }
    ProgBar1->setValue(0);
    TreeObnov();
    HV->showPage(QString());
    setStatus(deleted ? "Данные удалены" : QString());
}

void TForm1::ToolButton4Click() {
    if (!dm_) return;
    maintenanceProgress().setStatus("Сжатие базы");
    CompactSummary summary;
    const bool compacted = runCommand([&] { summary = compactOpenBank(*dm_); });
    TreeObnov(treePlace());
    if (compacted)
        setStatus(QString("База сжата: %1 КБ → %2 КБ").arg(kilobytes(summary.bytesBefore), kilobytes(summary.bytesAfter)));
}

void TForm1::ToolButton5Click() {
    if (!dm_) return;
    TForm5 dialog(dm_->Conn, this);
    bool any = false;
    if (!runCommand([&] { any = dialog.loadRecords(); }) || !any) return;
    dialog.exec();
}

}  // namespace editor
