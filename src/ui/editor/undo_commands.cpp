#include "undo_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "editor/editor_error.h"
#include "editor/undo/history.h"
#include "message_boxes.h"

namespace editor {

UndoCommands::UndoCommands(QWidget* window) : QObject(window), window_(window) {
    undo_ = new QAction("Отменить", this);
    undo_->setObjectName("ActionUndo");
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction("Повторить", this);
    redo_->setObjectName("ActionRedo");
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {undo_, redo_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
    }
    connect(undo_, &QAction::triggered, this, [this] { run(true); });
    connect(redo_, &QAction::triggered, this, [this] { run(false); });
    refresh();
}

void UndoCommands::setHistory(undo::History* history) {
    history_ = history;
    refresh();
}

void UndoCommands::refresh() {
    const auto undoable = history_ ? history_->undoable() : std::vector<std::string>{};
    const auto redoable = history_ ? history_->redoable() : std::vector<std::string>{};
    auto show = [](QAction* action, const QString& verb, const std::vector<std::string>& changes) {
        action->setEnabled(!changes.empty());
        const QString text = changes.empty() ? verb : verb + ": " + QString::fromStdString(changes.front());
        action->setText(text);
        action->setToolTip(text + " (" + action->shortcut().toString(QKeySequence::NativeText) + ")");
    };
    show(undo_, "Отменить", undoable);
    show(redo_, "Повторить", redoable);
}

void UndoCommands::run(bool undo) {
    if (!history_) return;
    QString status;
    try {
        const std::string what = undo ? history_->undo() : history_->redo();
        status = QString(undo ? "Отменено: %1" : "Повторено: %1").arg(QString::fromStdString(what));
    } catch (const Refusal& e) {
        warnAuthor(window_, QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        reportFailure(window_, QString::fromStdString(e.what()));
    }
    emit bankChanged(status);
}

}  // namespace editor
