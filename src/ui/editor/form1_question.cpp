// Question editing: opening the edit page in add or edit mode, saving, deleting,
// and the picture of a question.
#include <QDir>
#include <limits>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressBar>

#include "change_confirmations.h"
#include "edit_page.h"
#include "editor/picture_name.h"
#include "editor/undo/recorded_edits.h"
#include "form1.h"
#include "form9.h"
#include "message_boxes.h"
#include "picture_choice.h"
#include "text/utf8.h"

namespace editor {

void TForm1::Butvop1Click() {
    if (!dm_ || dm_->qrtema.isEmpty()) return;
    bank::DatMod& dm = *dm_;
    editTarget_ = SaveTarget::add(dm.qrtema.field("id").toInt());
    // The new question comes last in its theme.
    editPlace_ = {static_cast<int>(dm.qrtema.field("numtema").toInt()), std::numeric_limits<int>::max()};
    TabSh2->fillForAdd(static_cast<int>(dm.qrtema.field("numtema").toInt()), dm.qrvoprosi.recordCount() + 1,
                       QString::fromStdString(dm.qrtema.field("tema").toText()));
    showEditPage("Добавление вопроса");
}

void TForm1::Butvop2Click() {
    if (!dm_ || dm_->qrvoprosi.isEmpty()) return;
    bank::DatMod& dm = *dm_;
    StoredQuestion q;
    q.idtest = static_cast<int>(dm.qrvoprosi.field("idtest").toInt());
    q.idvopr = static_cast<int>(dm.qrvoprosi.field("idvopr").toInt());
    q.text = QString::fromStdString(dm.qrvoprosi.field("vopros").toText());
    q.correct = static_cast<int>(dm.qrvoprosi.field("otvet").toInt());
    q.img = QString::fromStdString(dm.qrvoprosi.field("img").toText());
    const int textColumn = dm.qrotveti.fieldIndex("otvet");
    for (int r = 0; r < dm.qrotveti.recordCount() && textColumn >= 0; ++r)
        q.answers << QString::fromStdString(dm.qrotveti.row(r)[static_cast<size_t>(textColumn)].toText());
    editTarget_ = SaveTarget::edit(dm.qrvoprosi.field("id").toInt());
    editPlace_ = {q.idtest, q.idvopr};
    TabSh2->fillForEdit(q, QString::fromStdString(dm.qrtema.field("tema").toText()), pictureFolder_);
    showEditPage("Редактирование вопроса");
}

void TForm1::N6Click() { BitDelVopClick(); }

void TForm1::BitDelVopClick() {
    if (!dm_ || dm_->qrvoprosi.isEmpty()) return;
    const std::int64_t id = dm_->qrvoprosi.field("id").toInt();
    if (!confirmDeleteQuestion(this, static_cast<int>(dm_->qrvoprosi.field("idtest").toInt()),
                               static_cast<int>(dm_->qrvoprosi.field("idvopr").toInt())))
        return;
    if (!runCommand([&] { undo::deleteQuestion(*history_, dm_->Conn, id, progressBarSink()); })) return;
    if (editTarget_.mode == SaveTarget::Mode::Edit && editTarget_.questionId == id) hideEditPage();
    // The question that took its number, or the one before when it was the last.
    TreeObnov(treePlace());
    ProgBar1->setValue(0);
}

void TForm1::BitBtn4Click() {
    const QuestionDraft draft = TabSh2->draft();
    const std::vector<std::string> problems = validateQuestion(draft);
    if (!problems.empty()) {
        for (const std::string& problem : problems) warnAuthor(this, QString::fromStdString(problem));
        return;
    }
    if (!dm_) return;
    if (editTarget_.mode == SaveTarget::Mode::Edit && !TabSh2->hasUnsavedChanges()) {
        // Nothing to write: no step in the history, and what can be redone stays.
        hideEditPage();
        TreeObnov(editPlace_);
        setStatus("Вопрос не изменён");
        return;
    }
    if (!runCommand([&] { undo::saveQuestion(*history_, dm_->Conn, editTarget_, draft); })) return;
    hideEditPage();
    TreeObnov(editPlace_);
    ProgBar1->setValue(0);
}

void TForm1::BitBtn7Click() { hideEditPage(); }

void TForm1::BitBtn3Click() {
    const QString filter =
        "All (*.bmp *.png *.jpg *.jpeg);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;"
        "JPEG Image File (*.jpeg);;Bitmaps (*.bmp)";
    const QString path = QFileDialog::getOpenFileName(this, "Выбор изображения", pictureFolder_, filter);
    if (!path.isEmpty()) {
        // Only a short name is stored and the pages look in the picture folder:
        // a file that does not fit is said now, with the offer to copy it there.
        const QString name = adoptChosenPicture(this, path, pictureFolder_);
        TabSh2->setPictureName(name);
        const bool renamed = name != QFileInfo(path).fileName();
        TabSh2->showPreview(renamed ? pictureFolder_ : QFileInfo(path).absolutePath() + "/", name);
    }
    pictureFolder_ = QString::fromStdString(ProvPath(pictureFolder_.toStdString()));
}

void TForm1::Image7DblClick() {
    const QString name = QString::fromStdString(text::trimmed(TabSh2->pictureName().toStdString()));
    if (name.isEmpty()) return;
    TForm9 form(this);
    if (!form.showPicture(pictureFolder_ + name)) {
        warnAuthor(this, QString("Изображение «%1» не найдено в папке изображений «%2»").arg(name, pictureFolder_));
        return;
    }
    form.exec();
}

}  // namespace editor
