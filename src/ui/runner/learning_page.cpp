#include "learning_page.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "page_view.h"
#include "render/question_page.h"
#include "status_panels.h"
#include "text/utf8.h"

namespace runner {

namespace {
constexpr int kNodeIndexRole = Qt::UserRole;
}

LearningPage::LearningPage(RunnerContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), TreeDb(new QTreeWidget), HV(new PageView) {
    setObjectName("LearningPage");
    TreeDb->setObjectName("TreeDb");
    TreeDb->setHeaderHidden(true);
    TreeDb->setStyleSheet("QTreeWidget { background-color: rgb(255, 251, 240); color: black; }");
    HV->setObjectName("HV");

    auto* questions = new QGroupBox("Вопросы");
    questions->setObjectName("GroupQuestions");
    auto* left = new QVBoxLayout(questions);
    left->addWidget(TreeDb);

    auto* answers = new QGroupBox("Ответы");
    answers->setObjectName("GroupAnswers");
    auto* right = new QVBoxLayout(answers);
    right->addWidget(HV);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(questions);
    split->addWidget(answers);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 660});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);

    connect(TreeDb, &QTreeWidget::currentItemChanged, this, &LearningPage::TreeDbChange);
}

void LearningPage::buildTree() {
    ctx_.state.TreeReady = false;
    TreeDb->clear();
    nodes_.clear();
    const QIcon themeIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon questionIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> top;
    for (int k = 1; k <= ctx_.mem.loadedThemes; ++k) {
        auto* theme = new QTreeWidgetItem({QString("Тема %1. %2").arg(k).arg(QString::fromStdString(ctx_.mem.ThemeTitle(k)))});
        theme->setIcon(0, themeIcon);
        theme->setData(0, kNodeIndexRole, static_cast<int>(nodes_.size()));
        nodes_.push_back(theme);
        const int n = ctx_.mem.ThemeQuestionCount(k);
        QList<QTreeWidgetItem*> children;
        children.reserve(n);
        for (int i = 1; i <= n; ++i) {
            auto* question = new QTreeWidgetItem({QString("Вопрос %1").arg(i)});
            question->setIcon(0, questionIcon);
            question->setData(0, kNodeIndexRole, static_cast<int>(nodes_.size()));
            nodes_.push_back(question);
            children.append(question);
        }
        theme->addChildren(children);
        top.append(theme);
    }
    TreeDb->addTopLevelItems(top);
    ctx_.state.TreeReady = true;
}

void LearningPage::CreatPanal1() {}

void LearningPage::selectFirstNode() {
    if (nodes_.empty()) return;
    nodes_.front()->setExpanded(true);
    selectNode(0);
}

QTreeWidgetItem* LearningPage::node(int absoluteIndex) const {
    if (absoluteIndex < 0 || absoluteIndex >= nodeCount()) return nullptr;
    return nodes_[static_cast<size_t>(absoluteIndex)];
}

void LearningPage::selectNode(int absoluteIndex) {
    if (auto* item = node(absoluteIndex)) TreeDb->setCurrentItem(item);
}

void LearningPage::TreeDbChange() {
    ctx_.state.PageWithTheme = 0;
    if (!ctx_.state.TreeReady) return;
    QTreeWidgetItem* item = TreeDb->currentItem();
    if (!item) return;
    const int index = item->data(0, kNodeIndexRole).toInt();
    if (index < 0 || index >= static_cast<int>(ctx_.mem.tbTree.size())) return;
    const std::string& name = ctx_.mem.tbTree[static_cast<size_t>(index)].name;

    long long k = 0, i = 0;
    auto cut = name.find('_');
    if (cut != std::string::npos) {
        text::parseWholeNumber(name.substr(0, cut), k);
        text::parseWholeNumber(name.substr(cut + 1), i);
    } else {
        text::parseWholeNumber(text::trimmed(name), k);
    }
    if (i != 0) {
        HV->showPage(QString::fromStdString(render::VoptoStrUniv(name, ctx_.mem, 0, ctx_.state.DataFolder)));
        ctx_.SB.setText(1, QString::number(k));
        ctx_.SB.setText(2, "Вопрос :");
        ctx_.SB.setText(3, QString::number(i));
        return;
    }
    if (k < 1 || k > bank::kThemeSlots) return;
    const int theme = static_cast<int>(k);
    HV->showPage(QString::fromStdString(render::themePage(theme, ctx_.mem, ctx_.state.DataFolder)));
    ctx_.SB.setText(1, QString::number(theme));
    ctx_.SB.setText(2, "Вопросов :");
    ctx_.SB.setText(3, QString::number(ctx_.mem.ThemeQuestionCount(theme)));
    ctx_.state.BrowseTheme = theme;
}

}  // namespace runner
