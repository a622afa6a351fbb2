// The "Правка" menu and tool bar: undo and redo of the bank's changes, and what
// the window shows after them.
#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include "change_confirmations.h"
#include "edit_page.h"
#include "form1.h"
#include "undo_commands.h"

namespace editor {

void TForm1::buildEditMenu() {
    undoCommands_ = new UndoCommands(this);
    undoCommands_->undoAction()->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    undoCommands_->redoAction()->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    QMenu* edit = menuBar()->addMenu("Правка");
    edit->setObjectName("MenuEdit");
    edit->addAction(undoCommands_->undoAction());
    edit->addAction(undoCommands_->redoAction());

    auto* bar = addToolBar("Правка");
    bar->setObjectName("ToolBarUndo");
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    bar->addAction(undoCommands_->undoAction());
    bar->addAction(undoCommands_->redoAction());
    undoCommands_->setGuard([this](bool undo) {
        if (!mayDropEditPage(undo ? "Отменить" : "Повторить")) return false;
        followReplacedBank();
        return true;
    });
    connect(undoCommands_, &UndoCommands::bankChanged, this, &TForm1::showBankAfterUndo);
    buildFind();
}

void TForm1::showBankAfterUndo(const QString& status) {
    // The edit page may belong to a question the undo took away; what was typed on
    // it the author agreed to lose.
    hideEditPage();
    // The tree goes to what the undo or redo wrote, found from the rows it wrote
    // (a refused one wrote nothing: the author's place stays).
    std::optional<OutlinePlace> changed;
    if (!status.isEmpty() && dm_ && history_)
        runCommand([&] { changed = placeChangedBy(dm_->Conn, history_->lastApplied()); });
    TreeObnov(changed ? TreePlace{changed->theme, changed->question} : treePlace());
    if (!status.isEmpty()) setStatus(status);
}

bool TForm1::mayDropEditPage(const QString& command) {
    if (!editPageShown() || !TabSh2->hasUnsavedChanges()) return true;
    return confirmDropQuestionPage(this, command);
}

BankOutline TForm1::outline() {
    BankOutline result;
    if (dm_) runCommand([&] { result = readBankOutline(dm_->Conn); });
    return result;
}

void TForm1::bankChangedOnDisk() {
    if (!dm_) return;
    std::int64_t now = commitsByOthers_;
    runCommand([&] { now = commitsByOthers(dm_->Conn); });
    if (now == commitsByOthers_) {
        undoCommands_->refresh();  // this window's own change, or only the history
        return;
    }
    commitsByOthers_ = now;
    // The author may be typing elsewhere: the rebuild does not take the focus.
    QWidget* focused = QApplication::focusWidget();
    TreeObnov(treePlace());  // refreshes the undo commands as well
    if (focused) focused->setFocus();
}

void TForm1::showChangeSince(const BankOutline& before) {
    const std::optional<OutlinePlace> changed = firstChangedPlace(before, outline());
    TreeObnov(changed ? TreePlace{changed->theme, changed->question} : treePlace());
}

}  // namespace editor
