#pragma once
#include <QFrame>
#include <QLabel>

#include "runner/answer_board.h"

class QPushButton;

namespace runner {

// The text of one answer; a click on it chooses the answer.
class AnswerMemo : public QLabel {
    Q_OBJECT
public:
    explicit AnswerMemo(QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Answer panel j of the training page (Pan{j}OtvTest): number button But{j}Ot,
// answer memo MemOtvTest{j} and the icon panel PanImTest{j} holding the wrong
// mark But{j}0 and the right mark But{j}1.
class TrainingAnswerPanel : public QFrame {
    Q_OBJECT
public:
    TrainingAnswerPanel(int j, QWidget* parent = nullptr);

    int number() const { return j_; }
    void setAnswerText(const QString& text);
    void setLook(AnswerLook look);
    AnswerLook look() const { return look_; }
    QLabel* memo() const { return memo_; }

    // Colours of the memo in the three looks.
    static QColor memoColour(AnswerLook look);

signals:
    void chosen(int j);

private:
    void nameMemo();

    int j_;
    AnswerLook look_ = AnswerLook::Plain;
    QPushButton* numberButton_;
    AnswerMemo* memo_;
    QWidget* iconPanel_;
    QLabel* wrongIcon_;
    QLabel* rightIcon_;
};

}  // namespace runner
