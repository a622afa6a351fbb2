#pragma once
#include <QWidget>
#include <array>
#include <vector>

#include "runner/tree_positions.h"
#include "runner_context.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class PageView;

namespace runner {

class SpinEdit;

// "Обучение": the theme tree, the page of the selected theme or question, the
// fourteen theme buttons and the auto-scroll ("Автопрокрутка").
class LearningPage : public QWidget {
    Q_OBJECT
public:
    LearningPage(RunnerContext& ctx, QWidget* parent = nullptr);

    // Start-up step 6: the tree of the loaded themes, TreeReady clear meanwhile.
    void buildTree();
    // Start-up step 12: lays out the group box "Автопрокрутка" and enables the
    // buttons of the theme slots that hold a theme.
    void CreatPanal1();
    // Start-up step 13: expands and selects the first node.
    void selectFirstNode();

    // Node by absolute index (theme after theme, each followed by its questions).
    QTreeWidgetItem* node(int absoluteIndex) const;
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    // Selects a node, opening its theme so that it shows; an index outside the
    // tree selects nothing.
    void selectNode(int absoluteIndex);

    QTreeWidget* tree() const { return TreeDb; }
    // Whether question i of theme k carries the mark "last answer wrong".
    bool markedWrong(int k, int i) const;
    PageView* view() const { return HV; }

public slots:
    void TreeDbChange();
    // Butn1Click … Butn14Click: jump to theme k.
    void ButnClick(int k);
    // "Включить" / "Выключить" of the auto-scroll.
    void cxButton3Click();
    void cxButton4Click();
    void Timer2Timer();
    // Marks the questions whose last answer was wrong, from the candidate's record.
    void showProgressMarks();
    // While a test runs the tree shows no marks (they would tell its answers).
    void setProgressMarksHidden(bool hidden);

private:
    QWidget* buildAutoScrollBox();
    // A theme's question nodes are made when it is first opened or one of them is
    // asked for: a bank of tens of thousands of questions shows one theme at start.
    void addQuestionNodes(QTreeWidgetItem* theme) const;
    void showMark(size_t node) const;
    TreePositions positions() const;
    void enableThemeButtons(bool enable);

    RunnerContext& ctx_;
    QTreeWidget* TreeDb;
    PageView* HV;
    QGroupBox* autoScrollBox_ = nullptr;
    std::array<QToolButton*, 14> Butn{};
    QLabel* Label2 = nullptr;
    SpinEdit* EdTime = nullptr;
    QPushButton* cxButton3 = nullptr;
    QPushButton* cxButton4 = nullptr;
    QTimer* Timer2 = nullptr;
    // Every node by absolute index; null for the questions of a theme not yet opened.
    mutable std::vector<QTreeWidgetItem*> nodes_;
    bool marksHidden_ = false;
    std::vector<bool> markedWrong_;  // per node, as shown (or to be shown once made)
};

}  // namespace runner
