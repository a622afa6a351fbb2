/*
 * Shows the learning page: a tree of themes and their questions beside a page view that renders
 * whichever node is current, plus an auto-scroll box that steps through a theme on a timer. The
 * tree is held as one flat vector of nodes in which each theme is followed by one slot per
 * question. Question items are made only when their theme is first expanded or a node inside it is
 * asked for. Choosing a node parses the matching tree-table name and shows a question page or a
 * theme page, updating status panels 1 to 3. Wrong-answer marks come from the shared progress
 * keeper and are kept as per-node flags beside the vector, so a mark waits until its question item
 * exists.
 */
#include "learning_page.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "page_view.h"
#include "progress_keeper.h"
#include "render/question_page.h"
#include "render/reader_text.h"
#include "runner/auto_scroll.h"
#include "runner/empty_bank.h"
#include "spin_edit.h"
#include "status_panels.h"
#include "training_icons.h"
#include "text/utf8.h"

namespace runner {

namespace {
// Item data holding the node's position in nodes_; TreeDbChange also uses it as the row of tbTree,
// so both must list nodes in the same order.
constexpr int kNodeIndexRole = Qt::UserRole;
constexpr int kThemeButtonSize = 25;
// Button spacing: a 25-pixel button plus a 3-pixel gap.
constexpr int kThemeButtonPitch = 28;
}  // namespace

LearningPage::LearningPage(RunnerContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), TreeDb(new QTreeWidget), HV(new PageView) {
    setObjectName("LearningPage");
    TreeDb->setObjectName("TreeDb");
    TreeDb->setAccessibleName("Темы и вопросы");
    TreeDb->setHeaderHidden(true);
    // Cream background; every node 18 pixels high (start-up step 12), which also
    // lets the view skip measuring thousands of rows one by one.
    TreeDb->setStyleSheet("QTreeWidget { background-color: rgb(255, 251, 240); color: black; }"
                          "QTreeWidget::item { height: 18px; }");
    TreeDb->setUniformRowHeights(true);
    HV->setObjectName("HV");
    HV->setAccessibleName("Страница вопроса");
    HV->setPictureFolder(QString::fromStdString(ctx_.state.DataFolder));

    auto* treeAndAutoScroll = new QSplitter(Qt::Vertical);
    treeAndAutoScroll->setObjectName("SplitterAutoScroll");
    treeAndAutoScroll->addWidget(TreeDb);
    treeAndAutoScroll->addWidget(buildAutoScrollBox());
    treeAndAutoScroll->setStretchFactor(0, 1);
    treeAndAutoScroll->setStretchFactor(1, 0);
    treeAndAutoScroll->setCollapsible(1, false);
    // The tree takes the height; the group box starts at the height its controls need.
    treeAndAutoScroll->setSizes({10000, autoScrollBox_->minimumHeight()});

    auto* questions = new QGroupBox("Вопросы");
    questions->setObjectName("GroupQuestions");
    auto* left = new QVBoxLayout(questions);
    left->addWidget(treeAndAutoScroll);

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

    // itemExpanded makes a theme's question items the first time it opens.
    connect(TreeDb, &QTreeWidget::currentItemChanged, this, &LearningPage::TreeDbChange);
    connect(TreeDb, &QTreeWidget::itemExpanded, this, &LearningPage::addQuestionNodes);
    // Any change in the progress record redraws the wrong-answer marks.
    connect(&ctx_.progress, &ProgressKeeper::changed, this, &LearningPage::showProgressMarks);
}

QWidget* LearningPage::buildAutoScrollBox() {
    autoScrollBox_ = new QGroupBox("Автопрокрутка");
    autoScrollBox_->setObjectName("GroupAutoScroll");
    // One button per theme slot; each jumps to its theme through ButnClick.
    for (int k = 1; k <= 14; ++k) {
        auto* button = new QToolButton(autoScrollBox_);
        button->setObjectName(QString("Butn%1").arg(k));
        button->setText(QString::number(k));
        button->setToolTip(QString("Тема №%1").arg(k));
        connect(button, &QToolButton::clicked, this, [this, k] { ButnClick(k); });
        Butn[static_cast<size_t>(k - 1)] = button;
    }
    Label2 = new QLabel("Время (с)", autoScrollBox_);
    Label2->setObjectName("Label2");
    EdTime = new SpinEdit(autoScrollBox_);
    EdTime->setObjectName("EdTime");
    EdTime->setAccessibleName("Время автопросмотра, с");
    EdTime->setRange(5, 60);
    EdTime->setSingleStep(5);
    EdTime->setLargeStep(60);
    EdTime->setValue(5);
    EdTime->setToolTip("Время таймера");
    cxButton3 = new QPushButton("Включить", autoScrollBox_);
    cxButton3->setObjectName("cxButton3");
    cxButton3->setToolTip("Включить автопрокрутку");
    cxButton4 = new QPushButton("Выключить", autoScrollBox_);
    cxButton4->setObjectName("cxButton4");
    cxButton4->setToolTip("Выключить автопрокрутку");
    connect(cxButton3, &QPushButton::clicked, this, &LearningPage::cxButton3Click);
    connect(cxButton4, &QPushButton::clicked, this, &LearningPage::cxButton4Click);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    connect(Timer2, &QTimer::timeout, this, &LearningPage::Timer2Timer);

    // The state before start-up: auto-scroll off.
    cxButton3->show();
    cxButton4->hide();
    Timer2->stop();
    // Lays the box out now, so its minimum height is set before the constructor uses it for the
    // splitter sizes.
    CreatPanal1();
    return autoScrollBox_;
}

void LearningPage::CreatPanal1() {
    for (int k = 1; k <= 14; ++k) {
        // Two rows of seven. Slot 9, for example, is the second button of the lower row: left 8 +
        // 28 × 1 = 36, top 44.
        const int left = 8 + kThemeButtonPitch * (k <= 7 ? k - 1 : k - 8);
        const int top = k <= 7 ? 16 : 44;
        Butn[static_cast<size_t>(k - 1)]->setGeometry(left, top, kThemeButtonSize, kThemeButtonSize);
    }
    Label2->setGeometry(8, 70, Label2->sizeHint().width(), 12);
    const int editHeight = EdTime->sizeHint().height();
    EdTime->setGeometry(8, 82, 63, editHeight);
    cxButton3->setGeometry(116, 75, 85, kThemeButtonSize);
    cxButton4->setGeometry(116, 75, 85, kThemeButtonSize);
    // Seven pitches plus margins: 8 + 196 + 4 = 208 pixels wide.
    autoScrollBox_->setMinimumSize(8 + kThemeButtonPitch * 7 + 4, 82 + editHeight + 8);
    enableThemeButtons(true);
}

void LearningPage::enableThemeButtons(bool enable) {
    // A slot without a theme of the bank has nothing to jump to.
    for (int k = 1; k <= 14; ++k) Butn[static_cast<size_t>(k - 1)]->setEnabled(enable && ctx_.mem.hasTheme(k));
}

void LearningPage::buildTree() {
    // TreeReady false keeps TreeDbChange from acting on the current-item changes that clearing the
    // tree fires.
    ctx_.state.TreeReady = false;
    TreeDb->clear();
    nodes_.clear();
    const QIcon themeIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    QList<QTreeWidgetItem*> top;
    for (int k = 1; k <= ctx_.mem.loadedThemes; ++k) {
        const QString title = QString("Тема %1. %2").arg(k).arg(QString::fromStdString(ctx_.mem.ThemeTitle(k)));
        auto* theme = new QTreeWidgetItem({title});
        theme->setToolTip(0, title);  // the tree's width cuts long titles
        theme->setIcon(0, themeIcon);
        theme->setData(0, kNodeIndexRole, static_cast<int>(nodes_.size()));
        const int n = ctx_.mem.ThemeQuestionCount(k);
        // The arrow of a theme with questions, before they are made.
        if (n > 0) theme->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        nodes_.push_back(theme);
        // Null slots reserve every question's position, so each theme's index is fixed before any
        // question item exists.
        nodes_.resize(nodes_.size() + static_cast<size_t>(n), nullptr);
        top.append(theme);
    }
    TreeDb->addTopLevelItems(top);
    // Marks start cleared for the new layout; showProgressMarks has to run again to set them.
    markedWrong_.assign(nodes_.size(), false);
    ctx_.state.TreeReady = true;
}

void LearningPage::addQuestionNodes(QTreeWidgetItem* theme) const {
    // Only a top-level theme that has no children yet is filled, so repeated expansions and
    // question items are ignored.
    if (!theme || theme->parent() || theme->childCount() > 0) return;
    const size_t first = static_cast<size_t>(theme->data(0, kNodeIndexRole).toInt()) + 1;
    const QIcon questionIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> children;
    // Walks the null slots after the theme and stops at the next theme's node or the end. A theme
    // at 4 with two questions fills slots 5 and 6 as "Вопрос 1" and "Вопрос 2".
    for (size_t node = first; node < nodes_.size() && !nodes_[node]; ++node) {
        auto* question = new QTreeWidgetItem({QString("Вопрос %1").arg(node - first + 1)});
        question->setIcon(0, questionIcon);
        question->setData(0, kNodeIndexRole, static_cast<int>(node));
        nodes_[node] = question;
        // Applies a mark that was set while the item did not exist yet.
        showMark(node);
        children.append(question);
    }
    theme->addChildren(children);
}

void LearningPage::showMark(size_t node) const {
    static const QIcon wrongIcon(trainingWrongPixmap(16));
    // Only sets the wrong mark; putting back the plain icon is done in showProgressMarks.
    if (!nodes_[node] || !markedWrong_[node]) return;
    nodes_[node]->setIcon(0, wrongIcon);
    nodes_[node]->setToolTip(0, "Последний ответ на этот вопрос был неверным");
}

void LearningPage::showProgressMarks() {
    const QIcon questionIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    size_t node = 0;
    for (int k = 1; k <= ctx_.mem.loadedThemes && node < nodes_.size(); ++k) {
        ++node;  // the theme's own node
        // statuses[i] belongs to question i + 1 of theme k; a shorter list leaves the remaining
        // questions unmarked.
        const std::vector<progress::Status> statuses = ctx_.progress.statuses(k);
        const int n = ctx_.mem.ThemeQuestionCount(k);  // the tree's questions of the theme
        for (int i = 0; i < n; ++i) {
            if (node >= nodes_.size()) return;
            // With marks hidden every flag computes as false, which clears the marks already
            // shown.
            const bool wrong = !marksHidden_ && i < static_cast<int>(statuses.size()) && statuses[static_cast<size_t>(i)] == progress::Status::Wrong;
            // Only the nodes whose mark changes are touched: a big bank has thousands.
            if (wrong != markedWrong_[node]) {
                markedWrong_[node] = wrong;
                showMark(node);
                // Items not made yet only keep the flag; addQuestionNodes gives them the plain
                // icon anyway.
                if (!wrong && nodes_[node]) {
                    nodes_[node]->setIcon(0, questionIcon);
                    nodes_[node]->setToolTip(0, QString());
                }
            }
            ++node;
        }
    }
}

void LearningPage::setProgressMarksHidden(bool hidden) {
    marksHidden_ = hidden;
    showProgressMarks();
}

bool LearningPage::markedWrong(int k, int i) const {
    size_t node = 0;
    // Each earlier theme takes its own node plus its questions, and question i sits i places after
    // its theme. Theme 1 with 3 questions puts theme 2 at 4, so k = 2, i = 2 gives node 6.
    for (int t = 1; t < k; ++t) node += 1 + static_cast<size_t>(ctx_.mem.ThemeQuestionCount(t));
    node += static_cast<size_t>(i);
    // An i outside 1..count of theme k is false even when the computed node falls inside the
    // vector.
    return node < markedWrong_.size() && markedWrong_[node] && i >= 1 && i <= ctx_.mem.ThemeQuestionCount(k);
}

void LearningPage::selectFirstNode() {
    if (!nodes_.empty()) {
        // Makes the first theme's questions so it opens expanded, then selects the theme node
        // itself.
        addQuestionNodes(nodes_.front());
        nodes_.front()->setExpanded(true);
        selectNode(0);
    }
    // A bank without questions says so and how to fill it, rather than a blank page.
    if (bankHasQuestions(ctx_.mem)) return;
    HV->showPage(QString::fromStdString(emptyBankPage()));
    ctx_.SB.setText(1, "--");
    ctx_.SB.setText(3, "--");
}

QTreeWidgetItem* LearningPage::node(int absoluteIndex) const {
    // Out-of-range indices give null, and selectNode then does nothing.
    if (absoluteIndex < 0 || absoluteIndex >= nodeCount()) return nullptr;
    size_t at = static_cast<size_t>(absoluteIndex);
    if (!nodes_[at]) {
        size_t theme = at;
        while (!nodes_[theme]) --theme;  // the theme's own node is always made
        // Fills the whole theme, which makes the requested slot non-null.
        addQuestionNodes(nodes_[theme]);
    }
    return nodes_[at];
}

void LearningPage::selectNode(int absoluteIndex) {
    QTreeWidgetItem* item = node(absoluteIndex);
    if (!item) return;
    // The parent is expanded so the item is visible before scrolling to it.
    if (QTreeWidgetItem* theme = item->parent()) theme->setExpanded(true);
    TreeDb->setCurrentItem(item);
    TreeDb->scrollToItem(item);
}

TreePositions LearningPage::positions() const { return TreePositions::of(ctx_.mem); }

void LearningPage::TreeDbChange() {
    // Reset on every change, even before the tree is ready or when nothing is shown.
    ctx_.state.PageWithTheme = 0;
    if (!ctx_.state.TreeReady) return;
    QTreeWidgetItem* item = TreeDb->currentItem();
    if (!item) return;
    const int index = item->data(0, kNodeIndexRole).toInt();
    if (index < 0 || index >= static_cast<int>(ctx_.mem.tbTree.size())) return;
    const std::string& name = ctx_.mem.tbTree[static_cast<size_t>(index)].name;

    // Question names are "k_i" and theme names just "k"; with no '_' i stays 0, so "3_12" shows
    // question 12 of theme 3 and "3" shows theme 3.
    long long k = 0, i = 0;
    auto cut = name.find('_');
    if (cut != std::string::npos) {
        text::parseWholeNumber(name.substr(0, cut), k);
        text::parseWholeNumber(name.substr(cut + 1), i);
    } else {
        text::parseWholeNumber(text::trimmed(name), k);
    }
    // A non-zero question number shows the question page and its reader text, both built from the
    // same name.
    if (i != 0) {
        HV->showPage(QString::fromStdString(render::VoptoStrUniv(name, ctx_.mem, 0, ctx_.state.DataFolder)));
        HV->setReaderText(QString::fromStdString(render::questionReaderText(render::questionPageData(name, ctx_.mem))));
        ctx_.SB.setText(1, QString::number(k));
        ctx_.SB.setText(2, "Вопрос :");
        ctx_.SB.setText(3, QString::number(i));
        return;
    }
    // A theme number outside 1..kThemeSlots shows nothing and leaves the previous page in place.
    if (k < 1 || k > bank::kThemeSlots) return;
    const int theme = static_cast<int>(k);
    HV->showThemePage(render::themePageParts(theme, ctx_.mem, ctx_.state.DataFolder));
    ctx_.SB.setText(1, QString::number(theme));
    ctx_.SB.setText(2, "Вопросов :");
    ctx_.SB.setText(3, QString::number(ctx_.mem.ThemeQuestionCount(theme)));
    // The last theme page shown is the theme auto-scroll starts in.
    ctx_.state.BrowseTheme = theme;
}

void LearningPage::ButnClick(int k) {
    const TreePositions tree = positions();
    ctx_.state.BrowseTheme = k;
    // Auto-scroll's position moves to the theme's own node.
    ctx_.state.AutoScrollNode = tree.themeNode(k);
    // Stops a running timer before the jump.
    Timer2->stop();
    TreeDb->collapseAll();
    // The first question opens the theme; the theme page then replaces its page.
    if (tree.questionCount(k) > 0) selectNode(tree.questionNode(k, 1));
    selectNode(tree.themeNode(k));
}

void LearningPage::cxButton3Click() {
    const TreePositions tree = positions();
    // The first step is worked out from the theme last browsed and the stored auto-scroll
    // position.
    const AutoScrollStep start = startAutoScroll(tree, ctx_.state.BrowseTheme, ctx_.state.AutoScrollNode);
    // While scrolling runs, the time edit and theme buttons are disabled so the interval and
    // position cannot change under the timer.
    EdTime->setEnabled(false);
    cxButton3->hide();
    cxButton4->show();
    Timer2->stop();
    TreeDb->collapseAll();
    if (start.select) selectNode(*start.select);
    enableThemeButtons(false);
    // Seconds to milliseconds: the default 5 gives 5000 ms.
    Timer2->setInterval(EdTime->value() * 1000);
    Timer2->start();
}

void LearningPage::Timer2Timer() {
    // Each tick asks for the next node from the stored position; a stop step ends scrolling as if
    // "Выключить" were pressed.
    const AutoScrollStep step = autoScrollTick(positions(), ctx_.state.BrowseTheme, ctx_.state.AutoScrollNode);
    if (step.select) selectNode(*step.select);
    if (step.stop) cxButton4Click();
}

// Returns to the idle state the box starts in, with the theme buttons enabled again.
void LearningPage::cxButton4Click() {
    Timer2->stop();
    EdTime->setEnabled(true);
    cxButton3->show();
    cxButton4->hide();
    enableThemeButtons(true);
}

}  // namespace runner
