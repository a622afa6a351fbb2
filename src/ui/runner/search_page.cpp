/*
 * Builds the search page: an upper half with the grid over TbVoprosi00 and the search row beside a
 * theme checklist, and a lower half with four navigation buttons and the page view HV1. Control
 * runs in a loop through the table: the buttons, the grid and the rebuilds move or refill
 * TbVoprosi00, and its change notifications come back through SearchListModel (grid row and
 * marker) and DSVoprosi00DataChange (page, titles, status bar, button states). SearchListReady is
 * false while a rebuild runs, so those handlers wait until rebuildList shows the result once. An
 * empty checklist gives no ticked theme.
 */
#include "search_page.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "page_view.h"
#include "render/question_page.h"
#include "render/reader_text.h"
#include "runner/empty_bank.h"
#include "runner/nav_buttons.h"
#include "runner/search_list.h"
#include "scheme_colours.h"
#include "search_list_model.h"
#include "status_panels.h"
#include "training_icons.h"

namespace runner {

namespace {
// Side of each navigation button in pixels, and its distance from Panel31's left edge.
constexpr int kNavButtonSize = 25;
constexpr int kNavButtonLeft = 3;

QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // SP_CustomBase serves as "no standard icon": the caller sets the icon itself.
    if (icon != QStyle::SP_CustomBase) button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}
}  // namespace

SearchPage::SearchPage(RunnerContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("SearchPage");
    // The model is a child of the page and listens to the same table as the page's own listener
    // below.
    model_ = new SearchListModel(ctx_.mem.TbVoprosi00, this);

    auto* halves = new QSplitter(Qt::Vertical);
    halves->setObjectName("SplitterSearch");
    halves->addWidget(buildListHalf());
    halves->addWidget(buildPageHalf());
    // The list half gets two parts of the height and the page half three.
    halves->setStretchFactor(0, 2);
    halves->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(halves);
    // Tab follows the page as it reads: the list and the search row under it,
    // the themes beside them and their buttons, then the navigation and the page.
    QWidget* const inOrder[] = {cxGridDBTableView1, cxButton7, EdSeardh,     cxButton8,
                                ChListBox,          SpeedButton3, SpeedButton4, cxButton6};
    // Each pair of neighbours is joined, so Tab runs through the array from first to last.
    for (size_t i = 1; i < std::size(inOrder); ++i) QWidget::setTabOrder(inOrder[i - 1], inOrder[i]);

    // The list's cursor and the grid's current row follow each other; every move
    // of the cursor shows its entry.
    connect(model_, &SearchListModel::currentRowChanged, this, &SearchPage::showGridRow);
    // A row picked in the grid moves the table's cursor; the table's notification then moves the
    // marker and shows the page.
    connect(cxGridDBTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridRowChosen(current.row()); });
    QPointer<SearchPage> self(this);
    ctx_.mem.TbVoprosi00.listen([self](bank::TableChange change) {
        // Appends do not reshow the page; a rebuild shows its entry once at its end.
        if (self && change != bank::TableChange::Appended) self->DSVoprosi00DataChange();
    });
}

QWidget* SearchPage::buildListHalf() {
    cxGroupBox14 = new QGroupBox("Вопросов");
    cxGroupBox14->setObjectName("cxGroupBox14");
    cxGridDBTableView1 = new QTableView;
    cxGridDBTableView1->setObjectName("cxGridDBTableView1");
    cxGridDBTableView1->setAccessibleName("Найденные вопросы");
    cxGridDBTableView1->setModel(model_);
    cxGridDBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridDBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridDBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridDBTableView1->setWordWrap(false);
    cxGridDBTableView1->setAlternatingRowColors(true);
    cxGridDBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGridDBTableView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of the font's line height plus 6 pixels of room.
    cxGridDBTableView1->verticalHeader()->setDefaultSectionSize(cxGridDBTableView1->fontMetrics().height() + 6);
    cxGridDBTableView1->verticalHeader()->setFixedWidth(18);
    // Number columns as wide as their captions, the theme title a little wider; the
    // question text takes the rest.
    QHeaderView* header = cxGridDBTableView1->horizontalHeader();
    for (int c = 0; c < SearchListModel::ColumnCount; ++c) {
        const QString caption = model_->headerData(c, Qt::Horizontal).toString();
        // Each column starts as wide as its caption plus 18 pixels: a caption 40 pixels wide gives
        // 58.
        cxGridDBTableView1->setColumnWidth(c, header->fontMetrics().horizontalAdvance(caption) + 18);
    }
    // The theme title is then set to 120 pixels and the question text stretches over what is left.
    cxGridDBTableView1->setColumnWidth(SearchListModel::ColRazdel, 120);
    cxGridDBTableView1->horizontalHeader()->setSectionResizeMode(SearchListModel::ColVopr, QHeaderView::Stretch);

    cxButton7 = new QPushButton("Поиск");
    cxButton7->setObjectName("cxButton7");
    cxButton7->setToolTip("Поиск записей");
    EdSeardh = new QLineEdit;
    EdSeardh->setObjectName("EdSeardh");
    EdSeardh->setAccessibleName("Искать текст");
    cxButton8 = toolButton(cxGroupBox14, "cxButton8", QStyle::SP_LineEditClearButton, "Очистить поле поиска");
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(cxButton7);
    searchRow->addWidget(EdSeardh, 1);
    searchRow->addWidget(cxButton8);
    auto* listColumn = new QVBoxLayout(cxGroupBox14);
    listColumn->addWidget(cxGridDBTableView1, 1);
    listColumn->addLayout(searchRow);
    connect(cxButton7, &QPushButton::clicked, this, &SearchPage::cxButton7Click);
    connect(EdSeardh, &QLineEdit::returnPressed, this, &SearchPage::cxButton7Click);
    connect(cxButton8, &QToolButton::clicked, this, &SearchPage::cxButton8Click);

    cxGroupBox12 = new QGroupBox("Выбор тем");
    cxGroupBox12->setObjectName("cxGroupBox12");
    SpeedButton3 = toolButton(cxGroupBox12, "SpeedButton3", QStyle::SP_DialogYesButton, "Включить все");
    SpeedButton4 = toolButton(cxGroupBox12, "SpeedButton4", QStyle::SP_DialogNoButton, "Выключить все");
    ChListBox = new QListWidget;
    ChListBox->setObjectName("ChListBox");
    ChListBox->setAccessibleName("Темы для поиска");
    // Titles wider than the list end in "…" (the whole title is the item's hint)
    // instead of a scroll bar that takes a row's height.
    ChListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChListBox->setTextElideMode(Qt::ElideRight);
    ChListBox->setUniformItemSizes(true);
    cxButton6 = new QPushButton("Обновить");
    cxButton6->setObjectName("cxButton6");
    cxButton6->setToolTip("Обновить данные");
    // The tick buttons share the row of "Обновить", which leaves the list the
    // height for all fourteen themes.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(SpeedButton3);
    buttonRow->addWidget(SpeedButton4);
    buttonRow->addWidget(cxButton6, 1);
    auto* themeColumn = new QVBoxLayout(cxGroupBox12);
    themeColumn->addWidget(ChListBox, 1);
    themeColumn->addLayout(buttonRow);
    // The checklist column keeps a fixed width of 250 pixels; the list column takes the rest of
    // the row.
    cxGroupBox12->setFixedWidth(250);
    connect(SpeedButton3, &QToolButton::clicked, this, &SearchPage::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &SearchPage::SpeedButton4Click);
    connect(cxButton6, &QPushButton::clicked, this, &SearchPage::cxButton6Click);

    auto* half = new QWidget;
    auto* row = new QHBoxLayout(half);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cxGroupBox14, 1);
    row->addWidget(cxGroupBox12);
    return half;
}

QWidget* SearchPage::buildPageHalf() {
    Panel31 = new QWidget;
    Panel31->setObjectName("Panel31");
    // Room for one button with the same gap on both sides: 3 * 2 + 25 = 31 pixels.
    Panel31->setFixedWidth(kNavButtonLeft * 2 + kNavButtonSize);
    const std::array<std::pair<const char*, NavGlyph>, 4> buttons = {{
        {"Btn1", NavGlyph::First},
        {"Btn2", NavGlyph::Prior},
        {"Btn3", NavGlyph::Next},
        {"Btn4", NavGlyph::Last},
    }};
    const QString hints[4] = {"Первый вопрос", "Предыдущий вопрос", "Следующий вопрос", "Последний вопрос"};
    for (size_t i = 0; i < 4; ++i) {
        Btn[i] = toolButton(Panel31, buttons[i].first, QStyle::SP_CustomBase, hints[i]);  // icon below
        // The training page's arrows, drawn for the scheme so they read on it.
        setSchemeIcon(Btn[i], [glyph = buttons[i].second](const QPalette& p) { return navigationIcon(glyph, p); });
    }
    connect(Btn[0], &QToolButton::clicked, this, &SearchPage::Btn1Click);
    connect(Btn[1], &QToolButton::clicked, this, &SearchPage::Btn2Click);
    connect(Btn[2], &QToolButton::clicked, this, &SearchPage::Btn3Click);
    connect(Btn[3], &QToolButton::clicked, this, &SearchPage::Btn4Click);
    // Panel31 has no layout; the filter sees its resizes so that the buttons are placed again.
    Panel31->installEventFilter(this);

    cxGroupBox15 = new QGroupBox("Вопрос ");
    cxGroupBox15->setObjectName("cxGroupBox15");
    HV1 = new PageView;
    HV1->setObjectName("HV1");
    HV1->setAccessibleName("Страница вопроса");
    HV1->setPictureFolder(QString::fromStdString(ctx_.state.DataFolder));
    auto* pageBox = new QVBoxLayout(cxGroupBox15);
    pageBox->addWidget(HV1);

    auto* half = new QWidget;
    auto* row = new QHBoxLayout(half);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Panel31);
    row->addWidget(cxGroupBox15, 1);
    CreatPanal2();
    return half;
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the resize still reaches Panel31.
    if (watched == Panel31 && event->type() == QEvent::Resize) CreatPanal2();  // Panel31Resize
    return QWidget::eventFilter(watched, event);
}

void SearchPage::CreatPanal2() {
    // navButtonTops gives the four buttons' tops for the panel's height; each button sits 3 pixels
    // from the left, 25 by 25.
    const std::array<int, 4> tops = navButtonTops(Panel31->height());
    for (size_t i = 0; i < 4; ++i) Btn[i]->setGeometry(kNavButtonLeft, tops[i], kNavButtonSize, kNavButtonSize);
}

void SearchPage::fillThemeChecklist() {
    ChListBox->clear();
    // The themes of the bank only, as the other pages list them.
    for (int k = 1; k <= bank::kThemeSlots && ctx_.mem.hasTheme(k); ++k) {
        const QString title = QString("%1. %2").arg(k).arg(QString::fromStdString(ctx_.mem.ThemeTitle(k)));
        auto* item = new QListWidgetItem(title);
        item->setToolTip(title);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        ChListBox->addItem(item);
    }
    // Every theme of the bank in sight, without scrolling.
    if (ChListBox->count() > 0)
        ChListBox->setMinimumHeight(ChListBox->count() * ChListBox->sizeHintForRow(0) + 2 * ChListBox->frameWidth());
}

std::array<bool, bank::kThemeSlots> SearchPage::tickedThemes() const {
    std::array<bool, bank::kThemeSlots> ticked{};
    // Theme k is item k - 1; slots beyond the list's items stay false.
    for (int k = 1; k <= bank::kThemeSlots && k <= ChListBox->count(); ++k)
        ticked[static_cast<size_t>(k - 1)] = ChListBox->item(k - 1)->checkState() == Qt::Checked;
    return ticked;
}

void SearchPage::SpeedButton3Click() {
    // Only the tick marks change; the list is rebuilt on "Обновить".
    for (int i = 0; i < ChListBox->count(); ++i) ChListBox->item(i)->setCheckState(Qt::Checked);
}

void SearchPage::SpeedButton4Click() {
    for (int i = 0; i < ChListBox->count(); ++i) ChListBox->item(i)->setCheckState(Qt::Unchecked);
}

template <class Rebuild>
void SearchPage::rebuildList(Rebuild rebuild) {
    // The grid is detached and no entry is shown while the list is rebuilt; then the
    // first entry (or NoDataPage for an empty list) is shown once.
    SearchListReady = false;
    // A rebuild clears the pending first-opening list, so listIfPending does not later replace a
    // search's result.
    listPending_ = false;
    // Detaching keeps the grid from following each append, and SearchListReady false makes
    // DSVoprosi00DataChange ignore them.
    model_->setAttached(false);
    rebuild();
    SearchListReady = true;
    // Attaching resets the grid and announces the current row; the following call then shows that
    // entry once.
    model_->setAttached(true);
    DSVoprosi00DataChange();
}

void SearchPage::cxButton6Click() {
    // The ticks are read before the rebuild starts and handed to it as a whole array.
    const auto ticked = tickedThemes();
    rebuildList([&] { listTickedThemes(ctx_.mem, ticked); });
}

void SearchPage::cxButton7Click() {
    // The search text as it stands when the button is pressed or Enter is hit in the field.
    const std::string needle = EdSeardh->text().toStdString();
    rebuildList([&] { listSearchHits(ctx_.mem, needle); });
}

void SearchPage::cxButton8Click() { EdSeardh->clear(); }

// Each moves the table's cursor only; the listeners on TbVoprosi00 then update the grid, the page
// and the buttons.
void SearchPage::Btn1Click() { ctx_.mem.TbVoprosi00.first(); }
void SearchPage::Btn2Click() { ctx_.mem.TbVoprosi00.prior(); }
void SearchPage::Btn3Click() { ctx_.mem.TbVoprosi00.next(); }
void SearchPage::Btn4Click() { ctx_.mem.TbVoprosi00.last(); }

void SearchPage::gridRowChosen(int row) {
    auto& list = ctx_.mem.TbVoprosi00;
    // No move while a rebuild runs, for no row, or for the row the cursor already holds; the last
    // case ends the echo when showGridRow selects the cursor's own row.
    if (!SearchListReady || row < 0 || row + 1 == list.recNo()) return;
    list.setRecNo(row + 1);
}

void SearchPage::showGridRow(int row) {
    QItemSelectionModel* selection = cxGridDBTableView1->selectionModel();
    // -1 comes for an empty list or a detached grid; the selection is cleared.
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    // The grid's current index is set only when it differs, so a move does not start a second
    // selection signal.
    if (selection->currentIndex().row() != row)
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    cxGridDBTableView1->scrollTo(index);
}

void SearchPage::DSVoprosi00DataChange() {
    if (!SearchListReady) return;
    auto& list = ctx_.mem.TbVoprosi00;
    const int count = list.count();
    const int at = list.recNo();
    // Backwards (Btn1, Btn2) and forwards (Btn3, Btn4). On a one-entry list the
    // entry is first and last at once; as the last it ends with Btn1 and Btn2 enabled.
    auto enableNavigation = [this](bool backwards, bool forwards) {
        Btn[0]->setEnabled(backwards);
        Btn[1]->setEnabled(backwards);
        Btn[2]->setEnabled(forwards);
        Btn[3]->setEnabled(forwards);
    };
    // Three separate tests: on count 5, entry 1 gives back off and forward on, entry 5 the
    // reverse, entry 3 both on; for one entry the second test wins.
    if (at == 1) enableNavigation(false, true);
    if (at == count) enableNavigation(true, false);
    if (at > 1 && at < count) enableNavigation(true, true);

    if (count > 0) {
        const bank::ShortQuestionRecord& entry = list.current();
        // PageWithTheme is set to 1 before each page is built with it.
        ctx_.state.PageWithTheme = 1;
        HV1->showPage(QString::fromStdString(
            render::VoptoStrUniv(entry.id_tem_vop, ctx_.mem, ctx_.state.PageWithTheme, ctx_.state.DataFolder)));
        HV1->setReaderText(
            QString::fromStdString(render::questionReaderText(render::questionPageData(entry.id_tem_vop, ctx_.mem))));
        // The numbers go through toInt, so "007" shows as "7" and text that is not a number as
        // "0".
        const QString theme = QString::number(QString::fromStdString(entry.Tema).toInt());
        const QString question = QString::number(QString::fromStdString(entry.NumVopr).toInt());
        ctx_.SB.setText(1, theme);
        ctx_.SB.setText(2, "Вопрос :");
        ctx_.SB.setText(3, question);
        cxGroupBox15->setTitle("Тема № " + theme + "     Вопрос № " + question);
    } else {
        // An empty list of a bank with questions shows NoDataPage; a bank without questions shows
        // the empty bank's page. All four buttons are then off.
        HV1->showPage(QString::fromStdString(bankHasQuestions(ctx_.mem) ? ctx_.state.NoDataPage : emptyBankPage()));
        for (QToolButton* b : Btn) b->setEnabled(false);
        cxGroupBox15->setTitle("Тема : -      Вопрос : -");
    }
    // The count is shown for every list, 0 included.
    cxGroupBox14->setTitle("Записей : " + QString::number(count));
}

}  // namespace runner
