// Find (Ctrl+F, F3, Shift+F3): the find panel below the window, its commands in "Правка",
// and the jump of the tree to a question found.
#include <QAction>
#include <QDockWidget>
#include <QMenu>

#include "find_panel.h"
#include "form1.h"

namespace editor {

// The panel's search returns an empty list when no bank is open or the search throws. In the
// latter case runCommand has already shown the message.
void TForm1::buildFind() {
    findPanel_ = new FindPanel([this](const std::string& needle) {
        std::vector<FoundQuestion> found;
        if (dm_) runCommand([&] { found = findInBank(dm_->Conn, needle); });
        return found;
    });
    // The dock starts hidden, and each of the three find commands shows it first.
    auto* dock = new QDockWidget("Поиск", this);
    dock->setObjectName("FindDock");
    dock->setWidget(findPanel_);
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->hide();

    // This relies on buildEditMenu having made the menu named "MenuEdit" before this runs.
    QMenu* edit = findChild<QMenu*>("MenuEdit");
    edit->addSeparator();
    QAction* find = edit->addAction("Найти…");
    find->setObjectName("ActionFind");
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    QAction* next = edit->addAction("Найти далее");
    next->setObjectName("ActionFindNext");
    next->setShortcut(QKeySequence(Qt::Key_F3));
    QAction* previous = edit->addAction("Найти предыдущее");
    previous->setObjectName("ActionFindPrevious");
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, [this, dock] {
        dock->show();
        findPanel_->findPrevious();
    });
    connect(find, &QAction::triggered, this, [this, dock] {
        dock->show();
        findPanel_->focusField();
    });
    connect(next, &QAction::triggered, this, [this, dock] {
        dock->show();
        findPanel_->findNext();
    });
    // A chosen match selects its theme and question in the tree and keeps the themes that are
    // expanded now still expanded.
    connect(findPanel_, &FindPanel::questionChosen, this,
            [this](int theme, int question) { selectPlace(TreePlace{theme, question}, expandedThemes()); });
}

}  // namespace editor
