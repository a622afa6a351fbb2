#pragma once
#include <QWidget>
#include <vector>

#include "runner_context.h"

class QTreeWidget;
class QTreeWidgetItem;
class PageView;

namespace runner {

// "Обучение": the theme tree and the page of the selected theme or question.
class LearningPage : public QWidget {
    Q_OBJECT
public:
    LearningPage(RunnerContext& ctx, QWidget* parent = nullptr);

    // Start-up step 6: the tree of the loaded themes, TreeReady clear meanwhile.
    void buildTree();
    // Start-up step 12.
    void CreatPanal1();
    // Start-up step 13: expands and selects the first node.
    void selectFirstNode();

    // Node by absolute index (theme after theme, each followed by its questions).
    QTreeWidgetItem* node(int absoluteIndex) const;
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    void selectNode(int absoluteIndex);

    QTreeWidget* tree() const { return TreeDb; }
    PageView* view() const { return HV; }

public slots:
    void TreeDbChange();

private:
    RunnerContext& ctx_;
    QTreeWidget* TreeDb;
    PageView* HV;
    std::vector<QTreeWidgetItem*> nodes_;
};

}  // namespace runner
