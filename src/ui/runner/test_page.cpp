#include "test_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <charconv>
#include <cmath>

#include "exam_countdown.h"
#include "exam_report_printer.h"
#include "exam_settings_box.h"
#include "exam_summary_box.h"
#include "fitted_picture.h"
#include "image_window.h"
#include "progress_keeper.h"
#include "render/markup.h"
#include "render/reader_text.h"
#include "runner/exam_answer_rows.h"
#include "runner/exam_retake.h"
#include "runner/random_source.h"
#include "status_panels.h"
#include "test_chart.h"
#include "test_icons.h"
#include "test_table_models.h"
#include "user_message.h"

namespace runner {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

int toInt(const std::string& s) {
    int value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

const QColor kCream(255, 251, 240);        // an answer without the mark
const QColor kMarkedGreen(230, 255, 240);  // the marked answer
const QColor kRightAnswer(170, 235, 170);  // the review: the right answer
const QColor kWrongGiven(255, 200, 200);   // the review: a wrong answer given
const QColor kQuestionYellow(255, 255, 210);
constexpr int kAnswerRowHeight = 42;  // the least height of an answer row
constexpr int kRowSpacing = 4;         // between the number, the mark and the text of a row

// Memos keep their own colours under every colour scheme of the window.
void paintMemo(QPlainTextEdit* memo, const QColor& background, bool bold) {
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, Qt::black);
    memo->setPalette(p);
    QFont f = memo->font();
    f.setBold(bold);
    memo->setFont(f);
}

QPushButton* makeButton(const char* name, const QString& text, const QString& hint = {}) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

QGroupBox* makeGroup(const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption);
    g->setObjectName(name);
    return g;
}

QProgressBar* makeBar(const char* name, const QString& format) {
    auto* bar = new QProgressBar;
    bar->setObjectName(name);
    bar->setRange(0, 1);  // a zero maximum would show a busy bar
    bar->setValue(0);
    bar->setFormat(format);
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}

void setupGrid(QTableView* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
}
}  // namespace

TestPage::TestPage(RunnerContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), run_(ctx.mem.TbVoprTest, ctx.mem.TbVoprTest0) {
    setObjectName("TestPage");
    cxPageControl2 = new QTabWidget;
    cxPageControl2->setObjectName("cxPageControl2");
    QWidget* settings = buildSettings();
    TabSheet4 = buildQuestionPage();
    TabSheet5 = buildSheetPage();
    TabSheet7 = buildChartPage();
    cxPageControl2->addTab(TabSheet4, "Вопрос");
    cxPageControl2->addTab(TabSheet5, "Статистика теста");
    cxPageControl2->addTab(TabSheet7, "Диаграмма сдачи теста");
    // Ctrl+Tab walks into hidden tabs too: a running test must not show its score.
    connect(cxPageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        if (index > 0 && !cxPageControl2->isTabVisible(index)) cxPageControl2->setCurrentWidget(TabSheet4);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(settings);
    layout->addWidget(cxPageControl2, 1);
    buildKeys();

    // Every move and every post of the test shows the current entry. The
    // grid's model listens first, so the rows exist when the entry is shown.
    QPointer<TestPage> alive(this);
    ctx_.mem.TbVoprTest.listen([alive](bank::TableChange) {
        if (alive) alive->DSVoprTestDataChange();
    });
}

TestPage::~TestPage() = default;

// ---- building the page ------------------------------------------------------

QWidget* TestPage::buildSettings() {
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);

    // The buttons stand beside the theme group rather than under it: the page
    // has to fit the window's 769 pixels with all six answer rows.
    auto* settings = makeGroup("GBSettings", "Настройки теста :");
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->setContentsMargins(6, 2, 6, 6);
    cxGroupBox11 = makeGroup("cxGroupBox11", "Тема");
    auto* grid = new QGridLayout(cxGroupBox11);
    RadioButton1 = new QRadioButton("Тема :");
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("По всем темам :");
    RadioButton2->setObjectName("RadioButton2");
    CBTest = new QComboBox;
    CBTest->setObjectName("CBTest");
    CBTest->setAccessibleName("Тема теста");
    CBTest->setToolTip("Выбор темы");
    CBTest->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBTest->setMinimumContentsLength(14);
    // The list opens as wide as its longest title; the chosen one is in the hint.
    CBTest->view()->setTextElideMode(Qt::ElideNone);
    Label6 = new QLabel("Вопросов : ");
    Label6->setObjectName("Label6");
    CBKolVopr = new QComboBox;
    CBKolVopr->setObjectName("CBKolVopr");
    CBKolVopr->setAccessibleName("Количество вопросов");
    CBKolVopr->setToolTip("Выбор вопроса");
    CBKolVopr->setEditable(true);
    CBKolVopr->setInsertPolicy(QComboBox::NoInsert);
    CBKolVopr->setCompleter(nullptr);  // a typed "3" must stay "3", not become "30"
    CBKolVopr->setMaxVisibleItems(20);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(CBTest, 0, 1);
    mistakesSource_ = new QRadioButton("Из ошибок");
    mistakesSource_->setObjectName("RadioButtonMistakes");
    mistakesSource_->setToolTip("Тест из вопросов всех тем, на которые последний ответ был неверным");
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(mistakesSource_, 1, 1);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(CBKolVopr, 2, 1);
    settingsLayout->addWidget(cxGroupBox11);
    // The conditions with the buttons under them, so the grid "Вопросы" keeps
    // the width to be read at the window's default size.
    auto* conditions = new QVBoxLayout;
    conditions->setSpacing(2);
    examSettings_ = new ExamSettingsBox;
    conditions->addWidget(examSettings_);

    auto* buttons = new QHBoxLayout;
    BitBtn7 = makeButton("BitBtn7", "Создать тест", "Создать тест");
    BtnTest = makeButton("BtnTest", "Начать тест");
    Btnzak = makeButton("Btnzak", "Закончить");
    BtnTest->hide();
    Btnzak->hide();
    buttons->addWidget(BitBtn7);
    buttons->addWidget(BtnTest);
    buttons->addWidget(Btnzak);
    countdown_ = new ExamCountdown;
    buttons->addWidget(countdown_, 1);
    connect(countdown_, &ExamCountdown::timeUp, this, &TestPage::timeUp);
    buttons->addStretch();
    conditions->addLayout(buttons);
    conditions->addStretch();
    settingsLayout->addLayout(conditions);
    row->addWidget(settings);

    auto* questions = makeGroup("GBQuestions", "Вопросы");
    auto* questionsLayout = new QVBoxLayout(questions);
    cxGrid2 = new QTableView;
    cxGrid2->setObjectName("cxGrid2");
    cxGrid2->setAccessibleName("Вопросы теста");
    setupGrid(cxGrid2);
    entriesModel_ = new TestEntriesModel(ctx_.mem.TbVoprTest, this);
    cxGrid2->setModel(entriesModel_);
    // The two numbers as wide as their captions, the title a fair share, the
    // question text the rest: all four read at the window's default size, and
    // the text grows with the window.
    // (Widths from the captions once: a column sized to its contents would read
    // the test table while the window is taken down.)
    for (int column : {TestEntriesModel::Tema, TestEntriesModel::NumVopr1}) {
        const QString caption = entriesModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        cxGrid2->setColumnWidth(column, cxGrid2->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 12);
    }
    cxGrid2->setColumnWidth(TestEntriesModel::Razdel, 90);
    cxGrid2->horizontalHeader()->setMinimumSectionSize(40);
    // The text takes what is left (a stretched last section would keep its first width).
    cxGrid2->horizontalHeader()->setStretchLastSection(false);
    cxGrid2->horizontalHeader()->setSectionResizeMode(TestEntriesModel::Vopr, QHeaderView::Stretch);
    cxGrid2->setMinimumWidth(270);
    questionsLayout->addWidget(cxGrid2);
    row->addWidget(questions, 1);
    // A fixed height: the inner tab bar below never moves, whatever page or entry shows.
    area->setFixedHeight(165);

    connect(RadioButton1, &QRadioButton::clicked, this, &TestPage::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TestPage::RadioButton2Click);
    connect(mistakesSource_, &QRadioButton::clicked, this, &TestPage::mistakesSourceClick);
    connect(CBTest, &QComboBox::currentIndexChanged, this, &TestPage::CBTestPropertiesChange);
    connect(CBTest, &QComboBox::activated, this, &TestPage::CBTestPropertiesChange);
    connect(BitBtn7, &QPushButton::clicked, this, &TestPage::BitBtn7Click);
    connect(BtnTest, &QPushButton::clicked, this, &TestPage::BtnTestClick);
    connect(Btnzak, &QPushButton::clicked, this, &TestPage::BtnzakClick);
    connect(cxGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) gridRowChosen(current.row());
            });
    return area;
}

QWidget* TestPage::buildQuestionPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet4");
    page->setFocusPolicy(Qt::StrongFocus);
    page->setAccessibleName("Вопрос теста");
    page->setAccessibleDescription("Клавиши 1–6 отмечают ответ, Enter даёт ответ");
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(4, 4, 4, 4);

    // Left: the question and its answers.
    auto* left = new QVBoxLayout;
    GBTest1 = makeGroup("GBTest1", "Вопрос");
    MemVoprTest = new QPlainTextEdit;
    MemVoprTest->setObjectName("MemVoprTest");
    MemVoprTest->setAccessibleName("Текст вопроса");
    MemVoprTest->setReadOnly(true);
    MemVoprTest->setFocusPolicy(Qt::ClickFocus);
    MemVoprTest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paintMemo(MemVoprTest, kQuestionYellow, true);
    auto* g1 = new QVBoxLayout(GBTest1);
    g1->setContentsMargins(4, 2, 4, 4);
    g1->addWidget(MemVoprTest);
    GBTest1->setMinimumHeight(64);
    left->addWidget(GBTest1, 2);

    GBTest3 = makeGroup("GBTest3", "Ответы");
    auto* g3 = new QVBoxLayout(GBTest3);
    g3->setContentsMargins(4, 2, 4, 4);
    PanTest = new QWidget;
    PanTest->setObjectName("PanTest");
    auto* rows = new QVBoxLayout(PanTest);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    const QPixmap mark = answerMarkPixmap(22);
    for (int k = 1; k <= 6; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        auto* row = new QWidget;
        row->setObjectName(QString("Pan%1Test").arg(k));
        row->setFixedHeight(kAnswerRowHeight);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(kRowSpacing);
        TB[i] = new QToolButton;
        TB[i]->setObjectName(QString("TB%1").arg(k));
        TB[i]->setText(QString::number(k));
        TB[i]->setFixedSize(34, 34);
        TB[i]->setToolTip(QString("Выбрать ответ %1 (клавиша %1)").arg(k));
        MemTest[i] = new QPlainTextEdit;
        MemTest[i]->setObjectName(QString("MemTest%1").arg(k));
        MemTest[i]->setAccessibleName(QString("Ответ %1").arg(k));
        MemTest[i]->setReadOnly(true);
        MemTest[i]->setFocusPolicy(Qt::NoFocus);
        MemTest[i]->setTextInteractionFlags(Qt::NoTextInteraction);
        MemTest[i]->viewport()->setCursor(Qt::PointingHandCursor);
        MemTest[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        MemTest[i]->viewport()->installEventFilter(this);
        if (k == 1) MemTest[i]->installEventFilter(this);
        paintMemo(MemTest[i], kCream, false);
        PanImage[i] = new QLabel;
        PanImage[i]->setObjectName(QString("PanImage%1").arg(k));
        PanImage[i]->setPixmap(mark);
        PanImage[i]->setFixedSize(26, 26);
        QSizePolicy keep = PanImage[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        PanImage[i]->setSizePolicy(keep);
        PanImage[i]->hide();
        h->addWidget(TB[i]);
        h->addWidget(PanImage[i]);
        h->addWidget(MemTest[i], 1);
        PanNTest[i] = row;
        rows->addWidget(row);
        connect(TB[i], &QToolButton::clicked, this, [this, k] { markAnswer(k); });
    }
    rows->addStretch();
    // Room for six rows whatever the entry has, so the answer area, and the
    // question above it, keep their place from entry to entry.
    PanTest->setMinimumHeight(6 * kAnswerRowHeight + 5 * rows->spacing());
    PanTest->installEventFilter(this);
    g3->addWidget(PanTest);
    left->addWidget(GBTest3, 3);
    columns->addLayout(left, 1);

    // Right: the picture, the summary and the navigation.
    auto* right = new QVBoxLayout;
    GBTest2 = makeGroup("GBTest2", "Фото");
    Image8 = new FittedPicture;
    Image8->setObjectName("Image8");
    Image8->setToolTip("Для просмотра нажать 2 раза");
    auto* g2 = new QVBoxLayout(GBTest2);
    g2->setContentsMargins(4, 2, 4, 4);
    g2->addWidget(Image8);
    GBTest2->setMinimumHeight(120);
    // An entry without a picture keeps the picture's place empty, so the summary,
    // "Ответ" and the navigation stay where the hand left them.
    QSizePolicy keepPlace = GBTest2->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    GBTest2->setSizePolicy(keepPlace);
    GBTest2->hide();
    right->addWidget(GBTest2, 1);

    GBTest5 = makeGroup("GBTest5", "Общая статистика");
    auto* g5 = new QVBoxLayout(GBTest5);
    g5->setContentsMargins(6, 2, 6, 4);
    g5->setSpacing(1);
    PrBar1 = makeBar("PrBar1", "%v");
    PrBar2 = makeBar("PrBar2", "%v");
    PrBar3 = makeBar("PrBar3", "%v");
    PrBar4 = makeBar("PrBar4", "%v %");
    PrBar4->setRange(0, 100);
    const std::pair<const char*, QProgressBar*> summary[] = {{"Вопросов :", PrBar1},
                                                             {"Верных ответов :", PrBar2},
                                                             {"Неверных ответов :", PrBar3},
                                                             {"Верно из отвеченных (%) :", PrBar4}};
    for (const auto& [caption, bar] : summary) {
        g5->addWidget(new QLabel(caption));
        g5->addWidget(bar);
    }
    // The share among the answers given so far; the test's score counts every entry.
    PrBar4->setToolTip("Доля верных среди данных ответов. Итог теста считается от всех вопросов теста: "
                       "вопрос без ответа не засчитывается");
    right->addWidget(GBTest5);

    GBTest4 = makeGroup("GBTest4", "Навигация");
    auto* g4 = new QHBoxLayout(GBTest4);
    g4->setContentsMargins(4, 2, 4, 4);
    BB1 = makeButton("BB1", {}, "Первый вопрос");
    BB2 = makeButton("BB2", {}, "Предыдущий вопрос");
    BB5 = makeButton("BB5", "Ответ", "Ответить на вопрос");
    BB3 = makeButton("BB3", {}, "Следующий вопрос");
    BB4 = makeButton("BB4", {}, "Последний вопрос");
    BB1->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    BB2->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    BB3->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    BB4->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    for (QPushButton* b : {BB1, BB2, BB5, BB3, BB4}) {
        b->setEnabled(false);
        g4->addWidget(b);
    }
    right->addWidget(GBTest4);
    auto* rightBox = new QWidget;
    rightBox->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightBox->setFixedWidth(300);
    columns->addWidget(rightBox);

    connect(BB1, &QPushButton::clicked, this, &TestPage::BB1Click);
    connect(BB2, &QPushButton::clicked, this, &TestPage::BB2Click);
    connect(BB3, &QPushButton::clicked, this, &TestPage::BB3Click);
    connect(BB4, &QPushButton::clicked, this, &TestPage::BB4Click);
    connect(BB5, &QPushButton::clicked, this, &TestPage::BB5Click);
    connect(Image8, &FittedPicture::doubleClicked, this, &TestPage::Image8DblClick);
    return page;
}

QWidget* TestPage::buildSheetPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet5");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    sheetGrid_ = new QTableView;
    sheetGrid_->setObjectName("cxGrid3");
    sheetGrid_->setAccessibleName("Результаты теста");
    setupGrid(sheetGrid_);
    sheetModel_ = new ResultSheetModel(
        ctx_.mem.TbVoprTest0, [this](int entry, int answer) { return exam_.positionOf(entry, answer); }, this);
    sheetGrid_->setModel(sheetModel_);
    for (int hidden : {ResultSheetModel::RecId, ResultSheetModel::Tema, ResultSheetModel::Vopros})
        sheetGrid_->setColumnHidden(hidden, true);
    sheetGrid_->setColumnWidth(ResultSheetModel::NumVopr, 90);
    sheetGrid_->setColumnWidth(ResultSheetModel::TemVopr, 200);
    sheetGrid_->setColumnWidth(ResultSheetModel::VerOtv, 120);
    sheetGrid_->setColumnWidth(ResultSheetModel::OtvUser, 150);
    examSummary_ = new ExamSummaryBox;
    examSummary_->hide();
    connect(examSummary_, &ExamSummaryBox::retakeRequested, this, &TestPage::retakeMistakes);
    connect(examSummary_, &ExamSummaryBox::savePdfRequested, this, &TestPage::saveResultsPdfClick);
    connect(examSummary_, &ExamSummaryBox::printRequested, this, &TestPage::printResultsClick);
    layout->addWidget(examSummary_);
    layout->addWidget(sheetGrid_);
    return page;
}

QWidget* TestPage::buildChartPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet7");
    // The navigation runs above the chart, so the chart keeps the whole width
    // for the labels of its ten bars.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    GroupBox12 = makeGroup("GroupBox12", "Навигация");
    auto* nav = new QHBoxLayout(GroupBox12);
    nav->setContentsMargins(4, 2, 4, 4);
    BitBtn8 = makeButton("BitBtn8", "Первая страница", "Первая страница диаграммы (Home)");
    BitBtn9 = makeButton("BitBtn9", "Предыдущая страница", "Предыдущая страница диаграммы (PgUp)");
    BitBtn10 = makeButton("BitBtn10", "Следующая страница", "Следующая страница диаграммы (PgDown)");
    BitBtn11 = makeButton("BitBtn11", "Последняя страница", "Последняя страница диаграммы (End)");
    for (QPushButton* b : {BitBtn8, BitBtn9, BitBtn10, BitBtn11}) nav->addWidget(b);
    nav->addStretch();
    GroupBox12->hide();
    layout->addWidget(GroupBox12);

    auto* chartGroup = makeGroup("GroupBox13", "Диаграмма");
    auto* chartLayout = new QVBoxLayout(chartGroup);
    chartLayout->setContentsMargins(2, 2, 2, 2);
    Chart1 = new TestChart;
    Chart1->setAccessibleName("Диаграмма результатов");
    chartLayout->addWidget(Chart1);
    layout->addWidget(chartGroup, 1);

    connect(BitBtn8, &QPushButton::clicked, this, &TestPage::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TestPage::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TestPage::BitBtn10Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TestPage::BitBtn11Click);
    return page;
}

// Keys of the question page: 1–6 mark an answer, Enter submits it; Ctrl with
// Home/Left/Right/End moves between entries. On the chart page Home, PgUp,
// PgDown and End turn its pages.
// The answer keys belong to the whole page while the question tab shows, so they
// work whichever control was used last (a grid row, "Начать тест", "Закончить"),
// except while a count is typed into the settings.
void TestPage::buildKeys() {
    auto pageKey = [this](QWidget* page, QKeySequence keys, auto action) {
        auto* shortcut = new QShortcut(keys, page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    auto answerKey = [this, pageKey](QKeySequence keys, auto action) {
        pageKey(this, keys, [this, action] {
            if (answerKeysActive()) action();
        });
    };
    for (int k = 1; k <= 6; ++k) {
        answerKey(QKeySequence(Qt::Key_0 + k), [this, k] { markAnswer(k); });
        answerKey(QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + k)), [this, k] { markAnswer(k); });
    }
    auto submit = [this] {
        if (BB5->isEnabled()) BB5->click();
    };
    answerKey(QKeySequence(Qt::Key_Return), submit);
    answerKey(QKeySequence(Qt::Key_Enter), submit);
    answerKey(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), submit);

    // The same keys as on the training page. Shortcuts of their own rather
    // than the buttons': those click only after the press animation.
    const std::pair<QPushButton*, QKeySequence> moves[] = {{BB1, QKeySequence("Ctrl+Home")},
                                                           {BB2, QKeySequence("Ctrl+Left")},
                                                           {BB3, QKeySequence("Ctrl+Right")},
                                                           {BB4, QKeySequence("Ctrl+End")}};
    for (const auto& [button, keys] : moves) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, button, [b = button] {
            if (b->isEnabled()) b->click();
        });
        button->setToolTip(QString("%1 (%2)").arg(button->toolTip(), keys.toString(QKeySequence::NativeText)));
    }
    BB5->setToolTip(BB5->toolTip() + " (Enter)");

    const std::pair<QKeySequence, QPushButton*> chartKeys[] = {{QKeySequence(Qt::Key_Home), BitBtn8},
                                                               {QKeySequence(Qt::Key_PageUp), BitBtn9},
                                                               {QKeySequence(Qt::Key_PageDown), BitBtn10},
                                                               {QKeySequence(Qt::Key_End), BitBtn11}};
    for (const auto& [keys, button] : chartKeys)
        pageKey(TabSheet7, keys, [this, b = button] {
            if (GroupBox12->isVisibleTo(this) && b->isEnabled()) b->click();
        });
}

bool TestPage::answerKeysActive() const {
    if (cxPageControl2->currentWidget() != TabSheet4) return false;
    const QWidget* focus = QApplication::focusWidget();
    return !(focus && (cxGroupBox11->isAncestorOf(focus) || examSettings_->isAncestorOf(focus)));
}

QList<QWidget*> TestPage::zoomedTexts() const {
    QList<QWidget*> texts{MemVoprTest};
    for (QPlainTextEdit* memo : MemTest) texts << memo;
    return texts;
}

bool TestPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanTest && event->type() == QEvent::Resize) fitAnswerRows();
    // A zoomed answer needs a row of another height (all answers share the font).
    if (watched == MemTest[0] && event->type() == QEvent::FontChange && !PanTest->isHidden()) fitAnswerRows();
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int k = 1; k <= 6; ++k)
            if (watched == MemTest[static_cast<size_t>(k - 1)]->viewport()) {
                markAnswer(k);
                break;
            }
    return QWidget::eventFilter(watched, event);
}

// ---- start-up ----------------------------------------------------------------

void TestPage::hideResults() {
    cxPageControl2->setTabVisible(1, false);
    cxPageControl2->setTabVisible(2, false);
    GBTest5->hide();
}

void TestPage::fillThemeList() {
    QStringList titles;
    for (int k = 1; k <= bank::kThemeSlots && ctx_.mem.hasTheme(k); ++k) titles << qs(ctx_.mem.ThemeTitle(k));
    {
        QSignalBlocker quiet(CBTest);
        CBTest->clear();
        CBTest->addItems(titles);
        CBTest->setCurrentIndex(-1);
    }
    int widest = 0;
    for (const QString& title : titles) widest = std::max(widest, CBTest->fontMetrics().horizontalAdvance(title));
    CBTest->view()->setMinimumWidth(std::min(widest + 40, 900));
    CBTest->setCurrentIndex(0);
}

void TestPage::prepareRun() {
    RadioButton1->setChecked(true);
    CBTest->setCurrentIndex(0);
    CBTestPropertiesChange();
    for (QWidget* row : PanNTest) row->hide();
    for (QPushButton* b : {BB1, BB2, BB3, BB4, BB5}) b->setEnabled(false);
}

// ---- settings area -------------------------------------------------------------

void TestPage::CBTestPropertiesChange() {
    CBKolVopr->clear();
    const int k = CBTest->currentIndex() + 1;
    if (k < 1 || k > bank::kThemeSlots) return;
    const int count = ctx_.mem.ThemeQuestionCount(k);
    ctx_.state.TestThemeCount = count;
    QStringList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) items << QString::number(i);
    CBKolVopr->addItems(items);
    CBKolVopr->setCurrentIndex(count - 1);
    cxGroupBox11->setTitle(QString("Тема : %1  Вопросов : %2").arg(k).arg(count));
    CBTest->setToolTip(QString("Выбор темы: %1").arg(CBTest->currentText()));
}

void TestPage::RadioButton1Click() {
    CBTest->setEnabled(true);
    CBTest->setCurrentIndex(0);
    CBTestPropertiesChange();
    CBKolVopr->setCurrentIndex(ctx_.mem.ThemeQuestionCount(1) - 1);
}

void TestPage::RadioButton2Click() {
    CBTest->setEnabled(false);
    CBKolVopr->clear();
    // The counts a test really has: a pass draws from the themes with questions only.
    for (const std::string& item : allThemesCountItems(themesWithQuestions(themeQuestionCounts(ctx_.mem))))
        CBKolVopr->addItem(qs(item));
    CBKolVopr->setCurrentIndex(0);
}

void TestPage::mistakesSourceClick() {
    CBTest->setEnabled(false);
    CBKolVopr->clear();
    for (const std::string& item : progress::mistakesCountItems(ctx_.progress.mistakes())) CBKolVopr->addItem(qs(item));
    CBKolVopr->setCurrentIndex(CBKolVopr->count() - 1);
}

void TestPage::BitBtn7Click() {
    // The count is checked before anything changes: a refused count leaves the
    // previous test, its sheet and chart as they were.
    TestRequest request;
    request.allThemes = RadioButton2->isChecked();
    request.theme = CBTest->currentIndex() + 1;
    request.countText = CBKolVopr->currentText().toStdString();
    const TestPlan plan = mistakesSource_->isChecked()
                              ? ctx_.progress.planMistakesTest(randomGenerator(), request.countText)
                              : planTest(ctx_.mem, randomGenerator(), request);
    if (!plan.ok()) {
        showInputError(this, qs(plan.error));
        return;
    }

    BitBtn7->hide();
    BtnTest->show();
    cxPageControl2->setTabVisible(1, true);
    cxPageControl2->setTabVisible(2, true);
    GBTest5->show();
    MemVoprTest->show();

    const int countItem = CBKolVopr->findText(QString::number(plan.count));
    if (countItem >= 0) CBKolVopr->setCurrentIndex(countItem);
    fillTest(ctx_.mem, plan.entries);
    ctx_.state.BrowseTheme = CBTest->currentIndex() + 1;
    prepareTestRun();

    cxPageControl2->setCurrentWidget(TabSheet4);
    TabSheet4->setFocus();
}

// ---- the run -------------------------------------------------------------------

void TestPage::prepareTestRun() {
    // The answer orders are drawn with the test, before its first entry shows.
    exam_.start(examSettings_->settings(), randomGenerator(), ctx_.mem.TbVoprTest);
    testMode_ = RadioButton1->isChecked()   ? "Тема: " + CBTest->currentText()
                : RadioButton2->isChecked() ? QString("По всем темам")
                                            : QString("Из ошибок");
    countdown_->stop();
    examSummary_->hide();
    run_.prepare();  // leaves the first entry current, which shows it
    showSummary();
    for (QGroupBox* g : {GBTest1, GBTest3, GBTest4, GBTest5}) g->show();
    GroupBox12->setVisible(run_.pager().navigationVisible());
    syncChartButtons();
    showChartPage();
    DSVoprTestDataChange();
}

void TestPage::DSVoprTestDataChange() {
    auto& test = ctx_.mem.TbVoprTest;
    if (!test.isEmpty() && !test.isEditing()) {
        const bank::TestQuestionRecord& entry = test.current();
        run_.followCurrentEntry();
        selectGridRow(sheetGrid_, ctx_.mem.TbVoprTest0.recNo() - 1);

        const int n = test.count();
        for (QProgressBar* bar : {PrBar1, PrBar2, PrBar3}) bar->setMaximum(n);
        PrBar4->setMaximum(100);
        PrBar1->setValue(n);

        // On the first entry only forward, on the last only back; a one-entry
        // test counts as being on its last entry.
        const int position = test.recNo();
        const bool back = position > 1 || position == n;
        const bool forward = position < n;
        enableKeepingFocus(BB1, back, TabSheet4);
        enableKeepingFocus(BB2, back, TabSheet4);
        enableKeepingFocus(BB3, forward, TabSheet4);
        enableKeepingFocus(BB4, forward, TabSheet4);
        enableKeepingFocus(BB5, entry.OtvTrue == 0 && !exam_.answersClosed(), TabSheet4);

        clearAnswerArea();
        TestPictureFile = qs(entry.foto);
        MemVoprTest->setPlainText(qs(render::shownText(entry.Vopr)));
        showPicture(entry);
        GBTest1->setTitle("Вопрос № " + qs(entry.NumVopr));
        const int answers = toInt(entry.Kolotv);
        if (answers >= 2 && answers <= 6)
            for (int j = 1; j <= answers; ++j) {
                MemTest[static_cast<size_t>(j - 1)]->setPlainText(qs(render::shownText(entry.OtvN(exam_.answerAt(position, j)))));
                PanNTest[static_cast<size_t>(j - 1)]->show();
            }
        fitAnswerRows();
        ctx_.SB.setText(1, qs(entry.Tema));
        ctx_.SB.setText(2, "Вопрос :");
        ctx_.SB.setText(3, qs(entry.NumVopr));
        selectGridRow(cxGrid2, position - 1);
        showAnswerGiven(entry, position);
    }
    PanTest->show();
    if (test.isEmpty())
        GBTest5->hide();
    else if (!BtnTest->isHidden())
        GBTest5->show();
    else if (!Btnzak->isHidden())
        GBTest5->hide();
}

// The height a row needs for its whole answer at the width the row gives it.
int TestPage::answerTextHeight(int row) const {
    QPlainTextEdit* memo = MemTest[static_cast<size_t>(row)];
    const int frame = 2 * memo->frameWidth();
    const int textWidth = PanTest->width() - TB[0]->width() - PanImage[0]->width() - 2 * kRowSpacing - frame -
                          memo->verticalScrollBar()->sizeHint().width();
    // Measured in bold, as a marked answer shows: marking never moves a row.
    QFont bold = memo->font();
    bold.setBold(true);
    QTextDocument doc;
    doc.setDefaultFont(bold);
    doc.setDocumentMargin(memo->document()->documentMargin());
    doc.setPlainText(memo->toPlainText());
    doc.setTextWidth(std::max(textWidth, 40));
    return static_cast<int>(std::ceil(doc.size().height())) + frame + 2;
}

// Rows as high as their answers need, within the answer area: a long answer
// takes the room the others leave instead of scrolling in a small row.
void TestPage::fitAnswerRows() {
    std::vector<size_t> shown;
    std::vector<int> wanted;
    for (size_t i = 0; i < 6; ++i)
        if (!PanNTest[i]->isHidden()) {
            shown.push_back(i);
            wanted.push_back(answerTextHeight(static_cast<int>(i)));
        }
    if (shown.empty()) return;
    const int spacing = PanTest->layout()->spacing();
    const int available = PanTest->height() - spacing * static_cast<int>(shown.size() - 1);
    const std::vector<int> heights = answerRowHeights(wanted, available, kAnswerRowHeight);
    for (size_t k = 0; k < shown.size(); ++k) PanNTest[shown[k]]->setFixedHeight(heights[k]);
}

void TestPage::enableKeepingFocus(QWidget* button, bool on, QWidget* page) {
    if (!on && button->hasFocus()) page->setFocus();
    button->setEnabled(on);
}

void TestPage::clearAnswerArea() {
    PanTest->hide();
    marked_ = 0;
    for (size_t i = 0; i < 6; ++i) {
        PanImage[i]->hide();
        QFont f = TB[i]->font();
        f.setBold(false);
        TB[i]->setFont(f);
        PanNTest[i]->hide();
        PanNTest[i]->setFixedHeight(kAnswerRowHeight);
        MemTest[i]->clear();
        paintMemo(MemTest[i], kCream, false);
        MemTest[i]->setAccessibleName(QString("Ответ %1").arg(i + 1));
    }
}

void TestPage::showPicture(const bank::TestQuestionRecord& entry) {
    if (entry.fototrue != "1") {
        GBTest2->hide();
        Image8->setMissing({});
        return;
    }
    GBTest2->show();
    Image8->load(qs(ctx_.state.DataFolder), TestPictureFile);
}

void TestPage::markAnswer(int k) {
    if (k < 1 || k > 6 || PanNTest[static_cast<size_t>(k - 1)]->isHidden()) return;
    // An answered entry keeps showing the answer given; a new mark there would
    // stand beside a caption naming another answer.
    const auto& test = ctx_.mem.TbVoprTest;
    if (test.isEmpty() || test.current().OtvTrue != 0 || exam_.answersClosed()) return;
    marked_ = k;
    for (int j = 1; j <= 6; ++j) {
        const size_t i = static_cast<size_t>(j - 1);
        const bool on = j == k;
        QFont f = TB[i]->font();
        f.setBold(on);
        TB[i]->setFont(f);
        paintMemo(MemTest[i], on ? kMarkedGreen : kCream, on);
        PanImage[i]->setVisible(on);
    }
}

void TestPage::BB5Click() {
    if (marked_ == 0 || exam_.answersClosed()) return;
    // The key or panel is a position; the answer it shows is what is scored.
    const AnswerOutcome outcome = run_.answer(exam_.answerAt(run_.currentEntry(), marked_));
    if (!outcome.accepted) return;
    ctx_.progress.recordKey(ctx_.mem.TbVoprTest.at(outcome.entry - 1).id_tem_vop,
                            outcome.result == EntryResult::Right, progress::Source::Test);
    showSummary();
    if (ChartPager::pageOf(outcome.entry - 1) == run_.pager().page()) showChartPage();
    showAnswerGiven(ctx_.mem.TbVoprTest.at(outcome.entry - 1), outcome.entry);
}

// An answered entry shows the answer given (its key bold, its text coloured; the
// mark arrow stays for a new mark); after the end, the review shows the right answer too (on every entry once answers are closed, else on the answered).
void TestPage::showAnswerGiven(const bank::TestQuestionRecord& entry, int position) {
    const auto& sheet = ctx_.mem.TbVoprTest0;
    const int given = position <= sheet.count() ? toInt(sheet.at(position - 1).OtvUser) : 0;
    const bool review = exam_.finished() && (given > 0 || exam_.answersClosed());
    QString title = "Ответы";
    if (given > 0) {
        const size_t i = static_cast<size_t>(exam_.positionOf(position, given) - 1);
        QFont f = TB[i]->font();
        f.setBold(true);
        TB[i]->setFont(f);
        paintMemo(MemTest[i], review && given != toInt(entry.Otv) ? kWrongGiven : kMarkedGreen, true);
        title += QString(" — ваш ответ: %1").arg(i + 1);
    }
    if (review) {
        const int right = exam_.positionOf(position, toInt(entry.Otv));
        if (right >= 1 && right <= 6) paintMemo(MemTest[static_cast<size_t>(right - 1)], kRightAnswer, true);
        title += given > 0 ? QString(", верный ответ: %1").arg(right) : QString(" — нет ответа, верный ответ: %1").arg(right);
    }
    GBTest3->setTitle(title);
    // The colours above in words, for a screen reader: each memo's name carries its marks.
    const int givenRow = given > 0 ? exam_.positionOf(position, given) : 0;
    const int rightRow = review ? exam_.positionOf(position, toInt(entry.Otv)) : 0;
    for (int j = 1; j <= 6; ++j)
        MemTest[static_cast<size_t>(j - 1)]->setAccessibleName(
            QString("Ответ %1").arg(j) + QString::fromStdString(render::reviewMarks(j == givenRow, j == rightRow)));
}

void TestPage::showSummary() {
    const TestCounters& c = run_.counters();
    PrBar2->setValue(c.CorrectCount);
    PrBar3->setValue(c.WrongCount);
    PrBar4->setValue(c.percent());
}

void TestPage::BB1Click() { ctx_.mem.TbVoprTest.first(); }
void TestPage::BB2Click() { ctx_.mem.TbVoprTest.prior(); }
void TestPage::BB3Click() { ctx_.mem.TbVoprTest.next(); }
void TestPage::BB4Click() { ctx_.mem.TbVoprTest.last(); }

void TestPage::gridRowChosen(int row) {
    if (syncingGrid_) return;
    auto& test = ctx_.mem.TbVoprTest;
    if (row >= 0 && row < test.count() && row != test.recNo() - 1) test.setRecNo(row + 1);
}

void TestPage::selectGridRow(QTableView* grid, int row) {
    if (row < 0 || row >= grid->model()->rowCount()) return;
    syncingGrid_ = true;
    const QModelIndex index = grid->model()->index(row, 1);
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(index);
    syncingGrid_ = false;
}

void TestPage::Image8DblClick() {
    if (TestPictureFile.isEmpty() || GBTest2->isHidden()) return;
    ctx_.state.PictureFileName = TestPictureFile.toStdString();
    ctx_.imageWindow.showPicture(qs(ctx_.state.DataFolder), TestPictureFile);
}

void TestPage::BtnTestClick() {
    if (startGate_ && !startGate_()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, BtnTest, RadioButton1, RadioButton2, mistakesSource_,
                                                      CBTest, Label6, CBKolVopr, GBTest5})
        w->hide();
    cxPageControl2->setCurrentWidget(TabSheet4);
    cxPageControl2->setTabVisible(1, false);
    cxPageControl2->setTabVisible(2, false);
    Btnzak->show();
    TabSheet4->setFocus();
    // The conditions shown now are those the test runs with; they stay shown,
    // and cannot be changed, until the test ends.
    exam_.begin(examSettings_->settings(), randomGenerator(), ctx_.mem.TbVoprTest);
    examSettings_->setEnabled(false);
    DSVoprTestDataChange();  // the answers in the order now drawn
    countdown_->start(exam_);
    examRunning_ = true;
    emit examRunningChanged(true);
}

void TestPage::BtnzakClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn7, RadioButton1, RadioButton2, mistakesSource_, CBTest,
                                                      Label6, CBKolVopr, GBTest5})
        w->show();
    cxPageControl2->setTabVisible(1, true);
    cxPageControl2->setTabVisible(2, true);
    Btnzak->hide();
    BtnTest->hide();
    TabSheet4->setFocus();
    endExam();
}

void TestPage::endExam() {
    countdown_->stop();
    exam_.finish();
    endedAt_ = QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm");
    examSettings_->setEnabled(true);
    const bool wasRunning = examRunning_;
    if (examRunning_) {
        examRunning_ = false;
        emit examRunningChanged(false);
    }
    examSummary_->showResult(exam_.result(run_), exam_.clock().limit());
    examSummary_->show();
    DSVoprTestDataChange();  // the current entry turns to its review
    if (wasRunning) emit examFinished();
}

void TestPage::timeUp() {
    BtnzakClick();
    cxPageControl2->setCurrentWidget(TabSheet5);
}

void TestPage::retakeMistakes() {
    const std::vector<DrawnEntry> entries = retakeEntries(ctx_.mem, randomGenerator());
    if (entries.empty()) return;
    fillTest(ctx_.mem, entries);
    // "Вопросов :" keeps the candidate's choice: the next "Создать тест" draws as many as before.
    prepareTestRun();
    testMode_ = "Повторение ошибок";
    BitBtn7->hide();
    BtnTest->show();
    cxPageControl2->setCurrentWidget(TabSheet4);
    TabSheet4->setFocus();
}

// ---- chart pages ----------------------------------------------------------------

void TestPage::showChartPage() {
    const ChartPager& pager = run_.pager();
    Chart1->showBars(run_.bars(), pager.firstBar(), pager.barsOnPage());
}

void TestPage::syncChartButtons() {
    const ChartPager& pager = run_.pager();
    enableKeepingFocus(BitBtn8, pager.backEnabled(), TabSheet7);
    enableKeepingFocus(BitBtn9, pager.backEnabled(), TabSheet7);
    enableKeepingFocus(BitBtn10, pager.forwardEnabled(), TabSheet7);
    enableKeepingFocus(BitBtn11, pager.forwardEnabled(), TabSheet7);
}

void TestPage::BitBtn8Click() {
    run_.pager().first();
    syncChartButtons();
    showChartPage();
}
void TestPage::BitBtn9Click() {
    run_.pager().prior();
    syncChartButtons();
    showChartPage();
}
void TestPage::BitBtn10Click() {
    run_.pager().next();
    syncChartButtons();
    showChartPage();
}
void TestPage::BitBtn11Click() {
    run_.pager().last();
    syncChartButtons();
    showChartPage();
}

}  // namespace runner

namespace runner {

ExamReport TestPage::examReport() const {
    // The window's title is the bank's title (its second information record).
    return buildExamReport(ctx_.mem, run_, exam_, window()->windowTitle().toStdString(), endedAt_.toStdString(),
                           testMode_.toStdString());
}

bool TestPage::saveReportPdf(const QString& file) { return saveExamReportPdf(examReport(), file); }

void TestPage::saveResultsPdfClick() {
    const QString file = QFileDialog::getSaveFileName(this, "Сохранить результаты теста",
                                                      QDir::home().filePath("Результаты теста.pdf"), "PDF (*.pdf)");
    if (file.isEmpty()) return;
    if (!saveReportPdf(file)) showInputError(this, QString("Не удалось записать файл «%1».").arg(file));
}

void TestPage::printResultsClick() { printExamReport(examReport(), this); }

}  // namespace runner
