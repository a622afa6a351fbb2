#pragma once
// The window's "Отменить: …" and "Повторить: …" commands on the bank's undo
// history, for the "Правка" menu and the tool bar.
#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace editor {
namespace undo {
class History;
}

class UndoCommands : public QObject {
    Q_OBJECT
public:
    explicit UndoCommands(QWidget* window);

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // The history of the bank the window holds; nullptr when it holds none.
    void setHistory(undo::History* history);
    // Texts and states from the history: after every change of the bank.
    void refresh();

signals:
    // An undo or redo ran (status says what it did, empty when it was refused):
    // the window shows the bank afresh.
    void bankChanged(const QString& status);

private:
    void run(bool undo);

    QWidget* window_;
    undo::History* history_ = nullptr;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace editor
