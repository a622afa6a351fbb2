#pragma once
// The window's "Отменить: …" and "Повторить: …" commands on the bank's undo
// history, for the "Правка" menu and the tool bar.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "editor/undo/history.h"

class QAction;
class QWidget;

namespace editor {

class UndoCommands : public QObject {
    Q_OBJECT
public:
    explicit UndoCommands(QWidget* window);

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // The history of the bank the window holds; nullptr when it holds none.
    void setHistory(undo::History* history);
    // Asked before every undo and redo; false stops it (the author declined).
    void setGuard(std::function<bool(bool undo)> guard) { guard_ = std::move(guard); }
    // Texts and states from the history as the file holds it: after every change
    // of the bank, here or in another window.
    void refresh();

signals:
    // An undo or redo ran (status says what it did, empty when it was refused):
    // the window shows the bank afresh.
    void bankChanged(const QString& status);

private:
    void run(bool undo);

    QWidget* window_;
    undo::History* history_ = nullptr;
    std::function<bool(bool undo)> guard_;
    // The steps the menu names: an undo or redo takes exactly these or refuses.
    std::optional<undo::History::Step> shownUndo_;
    std::optional<undo::History::Step> shownRedo_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace editor
