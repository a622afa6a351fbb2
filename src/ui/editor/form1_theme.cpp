// Theme management: add and rename through the theme dialog, delete with the
// renumbering of the remaining themes.
#include "change_confirmations.h"
#include "editor/bank_counts.h"
#include "editor/theme_edit.h"
#include "editor/undo/recorded_edits.h"
#include "form1.h"
#include "form4.h"
#include "message_boxes.h"

namespace editor {

void TForm1::Buttem1Click() {
    if (!dm_) return;
    int count = 0;
    // The count comes from the database, not the tree. The limit is checked before the dialog
    // opens, so a full bank never shows it.
    if (!runCommand([&] { count = themeCount(dm_->Conn); })) return;
    if (auto problem = themeLimitProblem(count)) {
        warnAuthor(this, QString::fromStdString(*problem));
        return;
    }
    // The dialog shows the number the new theme will get: with 5 themes it shows 6.
    Form4->prepare(TForm4::Mode::Add, count + 1, QString());
    // The dialog calls this on OK. Returning false after a failed write keeps the dialog open with
    // the typed title. Question 0 selects the theme node itself.
    Form4->commit = [this](const QString& title) {
        int number = 0;
        if (!runCommand([&] { number = undo::addTheme(*history_, dm_->Conn, title.toStdString()); })) return false;
        TreeObnov(TreePlace{number, 0});
        return true;
    };
    Form4->exec();
}

void TForm1::Buttem2Click() {
    if (!dm_ || dm_->qrtema.isEmpty()) return;
    const std::int64_t id = dm_->qrtema.field("id").toInt();
    Form4->prepare(TForm4::Mode::Rename, static_cast<int>(dm_->qrtema.field("numtema").toInt()),
                   QString::fromStdString(dm_->qrtema.field("tema").toText()));
    // The id is captured when the dialog opens, so the rename applies to that theme even if the
    // query moves.
    Form4->commit = [this, id](const QString& title) {
        if (!runCommand([&] { undo::renameTheme(*history_, dm_->Conn, id, title.toStdString()); })) return false;
        TreeObnov(treePlace());
        return true;
    };
    Form4->exec();
}

void TForm1::Buttem3Click() {
    if (!dm_ || dm_->qrtema.isEmpty()) return;
    const std::int64_t id = dm_->qrtema.field("id").toInt();
    int questions = 0;
    // The number of questions is read only to show it in the confirmation.
    if (!runCommand([&] { questions = questionCountOfTheme(dm_->Conn, id); })) return;
    if (!confirmDeleteTheme(this, static_cast<int>(dm_->qrtema.field("numtema").toInt()),
                            QString::fromStdString(dm_->qrtema.field("tema").toText()), questions))
        return;
    Progress progress = progressBarSink();
    // Progress messages from deleteTheme go to the status bar, alongside the progress bar.
    progress.status = [this](const std::string& text) { setStatus(QString::fromStdString(text)); };
    setStatus("Удаление темы");
    if (runCommand([&] { undo::deleteTheme(*history_, dm_->Conn, id, progress); })) {
        // Themes were renumbered: an open edit page would show stale numbers.
        hideEditPage();
        setStatus("Обновление дерева");
        TreeObnov(treePlace());  // the theme that took its number, or the last one
    }
    // The status is cleared whether the deletion succeeded, failed or wrote nothing.
    setStatus(QString());
}

}  // namespace editor
