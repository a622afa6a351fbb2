#pragma once
// The editor's find panel (Ctrl+F): a search field over the questions and answers
// of the whole bank and the list of what matches, by theme and question number.
// Enter and F3 go to the next match, Shift+F3 to the one before, a click on a row
// to that one.
#include <QWidget>
#include <functional>
#include <vector>

#include "editor/bank_find.h"

class QLineEdit;
class QListWidget;

namespace editor {

class FindPanel : public QWidget {
    Q_OBJECT
public:
    using Search = std::function<std::vector<FoundQuestion>(const std::string& needle)>;
    FindPanel(Search search, QWidget* parent = nullptr);

    void focusField();
    // The next match after the one shown last (the first after a new text).
    void findNext();
    // The match before the one shown last (the last after a new text).
    void findPrevious();
    // After a change of the bank: the list searched afresh, so that its theme and
    // question numbers are the bank's; the row shown stays where it was.
    void searchAgain();

signals:
    void questionChosen(int theme, int question);

private:
    void refresh(const QString& needle);
    void show(int row);
    void step(int by);

    Search search_;
    QLineEdit* field_;
    QListWidget* results_;
    std::vector<FoundQuestion> found_;
    QString searched_;
};

}  // namespace editor
