/*
 * Owns the window's undo and redo actions and ties them to an undo::History. refresh reads the
 * next undo and redo steps from the history, remembers them, and names and enables the actions
 * after them. run replays exactly the step last shown, once the optional guard agrees, then emits
 * bankChanged. refresh must follow every change of the bank so that the remembered steps match
 * what the history holds.
 */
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
        // With the window context the shortcuts fire from any widget in the window that the
        // actions are added to.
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
    // Cleared first, so a history that throws or is absent leaves both actions disabled.
    shownUndo_.reset();
    shownRedo_.reset();
    try {
        if (history_) {
            shownUndo_ = history_->nextUndo();
            shownRedo_ = history_->nextRedo();
        }
    } catch (const std::exception&) {
        // A history file that cannot be read now offers nothing; undo says why.
    }
    auto show = [](QAction* action, const QString& verb, const std::optional<undo::History::Step>& step) {
        action->setEnabled(step.has_value());
        const QString text = step ? verb + ": " + QString::fromStdString(step->description) : verb;
        // A "&" of a title is shown as it is, not as the mark of an access key.
        action->setText(QString(text).replace('&', "&&"));
        // The tooltip takes the unescaped text and the first shortcut only, so redo shows
        // Ctrl+Shift+Z.
        action->setToolTip(text + " (" + action->shortcut().toString(QKeySequence::NativeText) + ")");
    };
    show(undo_, "Отменить", shownUndo_);
    show(redo_, "Повторить", shownRedo_);
}

void UndoCommands::run(bool undo) {
    // The step the menu named, not whatever the history might hold by now.
    const auto shown = undo ? shownUndo_ : shownRedo_;
    if (!history_ || !shown || (guard_ && !guard_(undo))) return;
    QString status;
    try {
        const std::string what = undo ? history_->undo(*shown) : history_->redo(*shown);
        status = QString(undo ? "Отменено: %1" : "Повторено: %1").arg(QString::fromStdString(what));
    } catch (const Refusal& e) {
        warnAuthor(window_, QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        reportFailure(window_, QString::fromStdString(e.what()));
    }
    // Also emitted after a refusal or failure, with an empty status, so the window shows the bank
    // afresh either way.
    emit bankChanged(status);
}

}  // namespace editor
