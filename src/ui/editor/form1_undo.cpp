// The "Правка" menu and tool bar: undo and redo of the bank's changes.
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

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
    connect(undoCommands_, &UndoCommands::bankChanged, this, &TForm1::showBankAfterUndo);
    buildFind();
}

void TForm1::showBankAfterUndo(const QString& status) {
    // The edit page may belong to a question the undo took away.
    hideEditPage();
    TreeObnov(treePlace());
    if (!status.isEmpty()) setStatus(status);
}

}  // namespace editor
