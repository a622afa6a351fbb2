/*
 * Builds the results window: filters at the top, a results tab, and a question-statistics tab for
 * the bank the editor has open. In the results tab, the table drives an answers table below it.
 * Every read from the source (a local file or a PostgreSQL server) runs on a background thread
 * through runInBackground and reports back to the page. Generation counters and entriesOf_ drop
 * replies that a newer request has overtaken. Only a full reload refills the candidate and bank
 * lists; changing a filter rereads the rows alone. Started threads are tracked, and the destructor
 * waits for them.
 */
#include "results_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "background_task.h"
#include "common/results_server_panel.h"
#include "common/scheme_colours.h"
#include "message_boxes.h"
#include "results/results_schema.h"
#include "results_export.h"
#include "results_table_model.h"

namespace editor {

// What one read brought back.
struct ResultsPage::Loaded {
    // The rows that matched the filter, in the order the reader returned them.
    std::vector<results::Result> rows;
    // Filled only by a full read; otherwise left empty and not shown.
    std::vector<results::Candidate> candidates;
    std::vector<results::BankRef> banks;
    // Non-empty means the read failed. present then shows this text and nothing else from the
    // read.
    std::string error;
    // Set when the source has no results tables yet; present then offers to create them.
    bool missingSchema = false;
};

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A candidate with neither name nor number is shown as this computer's anonymous results. A
// number, when present, follows the name in brackets: name N and number 7 give "N (7)".
QString candidateText(const results::Candidate& c) {
    if (c.name.empty() && c.number.empty()) return "Без имени (этот компьютер)";
    return c.number.empty() ? qs(c.name) : QString("%1 (%2)").arg(qs(c.name), qs(c.number));
}

// A reader of the page's source, opened on the thread that uses it.
std::unique_ptr<results::ResultsReader> openReader(const ResultsSource& source) {
    // A server, once set, takes precedence; otherwise the local file path is read.
    return source.server.isSet() ? results::openServerReader(source.server) : results::openLocalReader(source.localPath);
}

// A right-aligned cell for numbers, shared by the statistics and answers tables.
QTableWidgetItem* numberItem(int value) {
    auto* item = new QTableWidgetItem(QString::number(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Rows one line high, and each column as wide as its title (or `samples`' widest
// text) except `stretched`, which share the rest: measured from texts, never from
// the rows, so a hundred thousand of them cost nothing here.
void fitColumns(QTableView* view, const QList<int>& stretched, const QMap<int, QString>& samples = {}) {
    // Metrics of the cell font, used for row height and sample widths; the header font is measured
    // separately for titles.
    const QFontMetrics text = view->fontMetrics();
    // Tab leaves the table for the next control; arrows walk the cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's line height plus 6 pixels, so Qt never sizes them to their
    // contents.
    view->verticalHeader()->setDefaultSectionSize(text.height() + 6);
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics title = header->fontMetrics();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (stretched.contains(c)) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
            continue;
        }
        // The title width plus 24 pixels leaves room for header padding. A sample can only widen a
        // column, with 16 pixels of cell padding: a short title over a long date gets the date's
        // width.
        int width = title.horizontalAdvance(view->model()->headerData(c, Qt::Horizontal).toString()) + 24;
        if (samples.contains(c)) width = std::max(width, text.horizontalAdvance(samples[c]) + 16);
        header->resizeSection(c, width);
    }
}

// Gives a widget its object name and the name screen readers announce.
void named(QWidget* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
}

}  // namespace

// Reads the results server from the application's default QSettings store. If no server is set
// there, the page reads the local file.
results::ServerSettings resultsServerOfSettings() {
    QSettings store;
    return loadResultsServer(store);
}

// Qt::Window makes the page its own top-level window even with a parent. The order matters:
// sourceText needs source_ from the initializer, and the two tab builders create resultsView_ and
// statisticsView_ before the focus calls below use them.
ResultsPage::ResultsPage(ResultsSource source, QWidget* parent) : QWidget(parent, Qt::Window), source_(std::move(source)) {
    setObjectName("ResultsPage");
    setWindowTitle("Результаты");
    resize(1100, 720);
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    sourceLabel_ = new QLabel(sourceText(), this);
    sourceLabel_->setObjectName("ResultsSource");
    sourceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* refresh = new QPushButton("Обновить", this);
    named(refresh, "ResultsRefresh", "Обновить результаты");
    refresh->setShortcut(QKeySequence::Refresh);
    refresh->setToolTip("Прочитать результаты заново (F5)");
    connect(refresh, &QPushButton::clicked, this, &ResultsPage::reload);
    auto* server = new QPushButton("Сервер результатов…", this);
    named(server, "ResultsServerSettings", "Сервер результатов");
    server->setToolTip("Где читать результаты: сервер PostgreSQL или, без него, файл этого компьютера");
    connect(server, &QPushButton::clicked, this, &ResultsPage::chooseServer);
    top->addWidget(sourceLabel_, 1);
    top->addWidget(server);
    top->addWidget(refresh);
    page->addLayout(top);
    buildFilters(page);

    tabs_ = new QTabWidget(this);
    named(tabs_, "ResultsTabs", "Разделы результатов");
    tabs_->tabBar()->setAccessibleName("Разделы результатов");
    tabs_->addTab(buildResultsTab(), "Результаты тестов");
    tabs_->addTab(buildStatisticsTab(), "Статистика вопросов");
    // The keys go to the table of the section shown: arrows walk it at once.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int index) { (index == 0 ? static_cast<QWidget*>(resultsView_) : statisticsView_)->setFocus(); });
    resultsView_->setFocus();
    page->addWidget(tabs_, 1);

    status_ = new QLabel(this);
    status_->setObjectName("ResultsStatus");
    status_->setWordWrap(true);
    page->addWidget(status_);
    // Esc closes the page through a shortcut, since a plain QWidget window does not close on Esc
    // the way a dialog does.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Every background thread passed to track is waited for, so none reports back into a destroyed
// page. A null QPointer means its thread is already gone and is skipped.
ResultsPage::~ResultsPage() {
    for (auto& thread : running_)
        if (thread) thread->wait();
}

void ResultsPage::buildFilters(QVBoxLayout* page) {
    auto* row = new QHBoxLayout;
    period_ = new QCheckBox("За период с", this);
    named(period_, "ResultsPeriod", "Только за период");
    // The period defaults to the last month up to today. Both date fields stay disabled until the
    // period box is checked.
    from_ = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    named(from_, "ResultsFrom", "Начало периода");
    to_ = new QDateEdit(QDate::currentDate(), this);
    named(to_, "ResultsTo", "Конец периода");
    for (QDateEdit* edit : {from_, to_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat("dd.MM.yyyy");
        edit->setEnabled(false);
        // A date change rereads the rows. With the period off, the fields are disabled and
        // filter() ignores the dates.
        connect(edit, &QDateEdit::dateChanged, this, &ResultsPage::loadRows);
    }
    connect(period_, &QCheckBox::toggled, this, [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
        loadRows();
    });
    auto* toLabel = new QLabel("по", this);
    candidate_ = new QComboBox(this);
    named(candidate_, "ResultsCandidate", "Кандидат");
    candidate_->setMinimumContentsLength(22);
    candidate_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bank_ = new QComboBox(this);
    named(bank_, "ResultsBank", "База");
    bank_->setMinimumContentsLength(18);
    bank_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    verdict_ = new QComboBox(this);
    named(verdict_, "ResultsVerdict", "Итог");
    // Index 0 of each list means "all". filter() reads a candidate or bank index i > 0 as entry i
    // - 1 of candidates_ or banks_. For the verdict, index 1 means passed and 2 means failed.
    verdict_->addItems({"Все итоги", "Сдан", "Не сдан"});
    candidate_->addItem("Все кандидаты");
    bank_->addItem("Все базы");
    for (QComboBox* box : {candidate_, bank_, verdict_})
        connect(box, &QComboBox::currentIndexChanged, this, &ResultsPage::loadRows);
    // The & in each label marks an Alt key, and the buddy passes that key to the matching combo
    // box.
    auto* candidateLabel = new QLabel("&Кандидат:", this);
    candidateLabel->setBuddy(candidate_);
    auto* bankLabel = new QLabel("&База:", this);
    bankLabel->setBuddy(bank_);
    auto* verdictLabel = new QLabel("&Итог:", this);
    verdictLabel->setBuddy(verdict_);
    row->addWidget(period_);
    row->addWidget(from_);
    row->addWidget(toLabel);
    row->addWidget(to_);
    row->addSpacing(12);
    row->addWidget(candidateLabel);
    row->addWidget(candidate_, 2);
    row->addWidget(bankLabel);
    row->addWidget(bank_, 2);
    row->addWidget(verdictLabel);
    row->addWidget(verdict_);
    page->addLayout(row);
}

QWidget* ResultsPage::buildResultsTab() {
    auto* tab = new QWidget;
    tab->setObjectName("ResultsTableTab");
    auto* layout = new QVBoxLayout(tab);
    auto* split = new QSplitter(Qt::Vertical, tab);
    // The model is a child of the page itself, so it outlives any view change in the tab.
    model_ = new ResultsTableModel(this);
    resultsView_ = new QTableView(split);
    named(resultsView_, "ResultsTable", "Результаты тестов");
    resultsView_->setModel(model_);
    resultsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    resultsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsView_->setAlternatingRowColors(true);
    // Candidate and Bank take the spare width. Date, mode and verdict are sized from sample texts
    // as long as their widest values.
    fitColumns(resultsView_, {ResultsTableModel::Candidate, ResultsTableModel::Bank},
               {{ResultsTableModel::Date, "00.00.0000 00:00"},
                {ResultsTableModel::Mode, "Тренировка"},
                {ResultsTableModel::Verdict, "Не сдан"}});
    // The answers below follow the current row. A model reset, which every new read causes,
    // refreshes or empties them too.
    connect(resultsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ResultsPage::showEntries);
    connect(model_, &QAbstractItemModel::modelReset, this, &ResultsPage::showEntries);

    auto* lower = new QWidget(split);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* entriesLabel = new QLabel("&Ответы выбранного результата:", lower);
    // Six columns: number, theme, question, given answer, right answer and verdict. Columns 1, 3
    // and 4 share the spare width.
    entriesView_ = new QTableWidget(0, 6, lower);
    named(entriesView_, "ResultEntries", "Ответы выбранного результата");
    entriesLabel->setBuddy(entriesView_);
    entriesView_->setHorizontalHeaderLabels({"№", "Тема", "Вопрос", "Ответ кандидата", "Верный ответ", "Итог"});
    entriesView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entriesView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entriesView_->verticalHeader()->hide();
    fitColumns(entriesView_, {1, 3, 4}, {{0, "000"}, {5, "Нет ответа"}});
    lowerLayout->addWidget(entriesLabel);
    lowerLayout->addWidget(entriesView_);
    // A stretch of 3 to 2 gives the results table three fifths of the height the splitter shares
    // out.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    history_ = new QPushButton("История &кандидата", tab);
    named(history_, "ResultsHistory", "История кандидата");
    history_->setToolTip("Все результаты кандидата выбранной строки");
    // showEntries enables the button only while a results row is current.
    history_->setEnabled(false);
    connect(history_, &QPushButton::clicked, this, &ResultsPage::showCandidateHistory);
    auto* csv = new QPushButton("Экспорт в &CSV…", tab);
    named(csv, "ResultsExportCsv", "Экспорт таблицы в CSV");
    connect(csv, &QPushButton::clicked, this, &ResultsPage::exportCsv);
    auto* pdf = new QPushButton("Экспорт в &PDF…", tab);
    named(pdf, "ResultsExportPdf", "Экспорт таблицы в PDF");
    connect(pdf, &QPushButton::clicked, this, &ResultsPage::exportPdf);
    buttons->addWidget(history_);
    buttons->addStretch(1);
    buttons->addWidget(csv);
    buttons->addWidget(pdf);
    layout->addLayout(buttons);
    return tab;
}

QWidget* ResultsPage::buildStatisticsTab() {
    auto* tab = new QWidget;
    tab->setObjectName("QuestionStatisticsTab");
    auto* layout = new QVBoxLayout(tab);
    statisticsTitle_ = new QLabel(tab);
    statisticsTitle_->setObjectName("QuestionStatisticsTitle");
    statisticsTitle_->setWordWrap(true);
    statisticsView_ = new QTableWidget(0, 6, tab);
    named(statisticsView_, "QuestionStatistics", "Статистика вопросов, худшие сначала");
    statisticsView_->setHorizontalHeaderLabels(
        {"Тема", "Вопрос", "Кандидатов", "Ответов", "Верных", "Доля верных, %"});
    statisticsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    statisticsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    statisticsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    statisticsView_->verticalHeader()->hide();
    // Theme takes the spare width. The question column is sized for a four-digit number marked as
    // missing from the bank, the widest it shows.
    fitColumns(statisticsView_, {0}, {{1, "0000 (нет в базе)"}});
    // Enter or a double click: the question in the editor's tree.
    connect(statisticsView_, &QTableWidget::activated, this, &ResultsPage::jumpToQuestion);
    // Enables the jump button only for rows whose theme cell holds a place in the open bank;
    // showStatistics stores that place as UserRole data. jump_ is created below, but the table has
    // no rows until a statistics read fills it, so the lambda cannot run before then.
    connect(statisticsView_, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* item = row >= 0 ? statisticsView_->item(row, 0) : nullptr;
        jump_->setEnabled(item && item->data(Qt::UserRole).isValid());
    });
    jump_ = new QPushButton("&Перейти к вопросу в дереве", tab);
    named(jump_, "QuestionStatisticsJump", "Перейти к вопросу в дереве");
    jump_->setEnabled(false);
    connect(jump_, &QPushButton::clicked, this, &ResultsPage::jumpToQuestion);
    layout->addWidget(statisticsTitle_);
    layout->addWidget(statisticsView_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(jump_);
    layout->addLayout(buttons);
    return tab;
}

// Without a server, the local path is shown with native separators. With one, host, :port and
// /database are joined, each left out when empty: host h, port 5432 and database q give
// "h:5432/q". With no host, the connection string is shown instead.
QString ResultsPage::sourceText() const {
    if (!source_.server.isSet())
        return QString("Результаты этого компьютера: %1").arg(QDir::toNativeSeparators(qs(source_.localPath)));
    const auto& s = source_.server;
    const QString where = s.host.empty() ? qs(s.connection)
                                         : QString("%1%2%3").arg(qs(s.host), s.port.empty() ? "" : ":" + qs(s.port),
                                                                 s.database.empty() ? "" : "/" + qs(s.database));
    return QString("Сервер результатов: %1").arg(where);
}

// The dialog saves into QSettings. On Accept, the page rereads the server from there, relabels
// itself and reloads everything. Cancel leaves the source unchanged.
void ResultsPage::chooseServer() {
    QSettings store;
    ResultsServerDialog dialog(store, this);
    dialog.panel()->setSettings(source_.server);
    if (dialog.exec() != QDialog::Accepted) return;
    source_.server = loadResultsServer(store);
    sourceLabel_->setText(sourceText());
    reload();
}

// Only stores the bank's title, identity and question places; nothing is read here. The statistics
// for this bank appear with the next reload.
void ResultsPage::setBank(const QString& title, const std::string& identity,
                          std::unordered_map<std::string, results::QuestionPlace> places) {
    bankTitle_ = title;
    bankIdentity_ = identity;
    places_ = std::move(places);
}

// The period runs from the start of the first day up to the start of the day after the last one,
// so the whole last day is included. For example, 01.03 to 31.03 gives the start of 01.03 up to
// the start of 01.04.
results::ResultFilter ResultsPage::filter() const {
    results::ResultFilter f;
    if (period_->isChecked()) {
        f.from = from_->date().startOfDay().toSecsSinceEpoch();
        f.until = to_->date().addDays(1).startOfDay().toSecsSinceEpoch();
    }
    // This relies on candidates_ and banks_ matching the combo boxes item for item after index 0,
    // which showLists keeps true.
    if (candidate_->currentIndex() > 0) f.candidate = candidates_[static_cast<std::size_t>(candidate_->currentIndex() - 1)];
    if (bank_->currentIndex() > 0) f.bankIdentity = banks_[static_cast<std::size_t>(bank_->currentIndex() - 1)].identity;
    // Index 1 is "Сдан" and gives passed true; index 2 gives false.
    if (verdict_->currentIndex() > 0) f.passed = verdict_->currentIndex() == 1;
    return f;
}

// A full read refreshes the rows, the candidate and bank lists, and the statistics.
void ResultsPage::reload() {
    read(true);
    readStatistics();
}

// A filter change reads only the rows; the lists and statistics stay as they are.
void ResultsPage::loadRows() { read(false); }

// Removes pointers to threads that are already gone before adding the new one, so running_ does
// not grow with every read.
void ResultsPage::track(QPointer<QThread> thread) {
    std::erase_if(running_, [](const QPointer<QThread>& t) { return t.isNull(); });
    running_.push_back(thread);
}

// Each read takes a new generation number, and a reply is shown only if its number is still
// current. This way quick filter changes cannot show an older result after a newer one.
void ResultsPage::read(bool everything) {
    const int generation = ++generation_;
    say(source_.server.isSet() ? "Соединение с сервером результатов…" : "Чтение результатов…", false);
    // The worker gets copies of the source and the filter, since it runs off the GUI thread and
    // must not read the widgets.
    const ResultsSource source = source_;
    const results::ResultFilter filter = this->filter();
    track(runInBackground<Loaded>(
        this,
        [source, filter, everything] {
            Loaded loaded;
            try {
                auto reader = openReader(source);
                loaded.rows = reader->results(filter);
                // all is true only when no filter is set at all. The rows then hold every result,
                // so the lists can be derived from them.
                const bool all = !filter.from && !filter.until && !filter.candidate && filter.bankIdentity.empty() &&
                                 !filter.passed;
                if (everything && all) {
                    // The rows are every result: the lists come from them, not from two more reads.
                    loaded.candidates = results::candidatesOf(loaded.rows);
                    loaded.banks = results::banksOf(loaded.rows);
                } else if (everything) {
                    loaded.candidates = reader->candidates();
                    loaded.banks = reader->banks();
                }
            } catch (const results::MissingSchema& e) {
                loaded.missingSchema = true;
                loaded.error = e.what();
            } catch (const std::exception& e) {
                loaded.error = e.what();
            }
            return loaded;
        },
        [this, generation, everything](Loaded& loaded) {
            // A later read is on its way: this one is out of date.
            if (generation != generation_) return;
            present(loaded, everything);
        }));
}

// The statistics come on their own: over a hundred thousand results they take
// longer than the table, which is shown meanwhile.
void ResultsPage::readStatistics() {
    // This counter is separate from generation_, so a rows read and a statistics read never cancel
    // each other.
    const int generation = ++statisticsGeneration_;
    const ResultsSource source = source_;
    const std::string bank = bankIdentity_;
    // The title says "counting…" while the read runs; with no open bank it is left blank until the
    // reply sets the explanation.
    statisticsTitle_->setText(bank.empty() ? QString() : QString("Подсчёт по вопросам базы «%1»…").arg(bankTitle_));
    using Figures = std::vector<results::QuestionFigures>;
    track(runInBackground<Figures>(
        this,
        [source, bank] {
            try {
                // With no open bank, nothing is read and the result is empty.
                return bank.empty() ? Figures{} : openReader(source)->questionStatistics(bank);
            } catch (const std::exception&) {
                return Figures{};  // the table's own read says what is wrong with the source
            }
        },
        [this, generation](Figures& figures) {
            if (generation != statisticsGeneration_) return;
            showStatistics(figures);
            emit statisticsShown();
        }));
}

// An error empties the table and shows the message as a warning. shown is emitted in both the
// error and the success case.
void ResultsPage::present(Loaded& loaded, bool everything) {
    if (!loaded.error.empty()) {
        model_->setRows({});
        say(qs(loaded.error), true);
        emit shown();
        if (loaded.missingSchema) offerSchema();
        return;
    }
    // Lists are rebuilt only on a full read; a filter change keeps the author's current choices
    // and lists.
    if (everything) showLists(loaded);
    model_->setRows(std::move(loaded.rows));
    const int count = model_->rowCount();
    // Counts rows with the passed flag: 10 rows with 7 passed show 10, 7 and 3.
    const int passed = static_cast<int>(
        std::count_if(model_->rows().begin(), model_->rows().end(), [](const results::Result& r) { return r.passed; }));
    say(count == 0 ? QString("Результатов нет") : QString("Результатов: %1, сдано: %2, не сдано: %3").arg(count).arg(passed).arg(count - passed),
        false);
    emit shown();
}

// filterNow is taken before the combo boxes are cleared, because filter() reads their current
// indexes. Signals are blocked so refilling the lists does not start a read for every change.
void ResultsPage::showLists(const Loaded& loaded) {
    // The choices stay as they were when the same candidate or bank is there still.
    const auto filterNow = filter();
    candidates_ = loaded.candidates;
    banks_ = loaded.banks;
    QSignalBlocker blockCandidate(candidate_), blockBank(bank_);
    candidate_->clear();
    candidate_->addItem("Все кандидаты");
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        candidate_->addItem(candidateText(candidates_[i]));
        // A candidate is matched by both name and number. With no match, the selection stays on
        // index 0, "all", which the first added item became.
        if (filterNow.candidate && filterNow.candidate->name == candidates_[i].name &&
            filterNow.candidate->number == candidates_[i].number)
            candidate_->setCurrentIndex(static_cast<int>(i + 1));
    }
    bank_->clear();
    bank_->addItem("Все базы");
    for (std::size_t i = 0; i < banks_.size(); ++i) {
        bank_->addItem(qs(banks_[i].title));
        if (banks_[i].identity == filterNow.bankIdentity) bank_->setCurrentIndex(static_cast<int>(i + 1));
    }
}

void ResultsPage::showStatistics(const std::vector<results::QuestionFigures>& figures) {
    // Updates are turned off while the rows fill, so a large table is painted once at the end.
    statisticsView_->setUpdatesEnabled(false);
    statisticsView_->clearContents();
    statisticsView_->setRowCount(static_cast<int>(figures.size()));
    int outside = 0;
    for (int row = 0; row < static_cast<int>(figures.size()); ++row) {
        const auto& f = figures[static_cast<std::size_t>(row)];
        auto* theme = new QTableWidgetItem(qs(f.theme));
        QString number = QString::number(f.questionNumber);
        // A question found in places_ stores its theme and question positions as QPoint(theme,
        // question) in UserRole, and its number becomes the open bank's number. If not found, the
        // recorded number is kept and marked as missing, and the row cannot be jumped to.
        if (auto at = places_.find(f.questionId); at != places_.end()) {
            theme->setData(Qt::UserRole, QPoint(at->second.theme, at->second.question));
            number = QString::number(at->second.question);
        } else {
            ++outside;
            number += " (нет в базе)";
            theme->setToolTip("Вопроса с таким текстом и ответами в открытой базе нет: его изменили или удалили");
        }
        statisticsView_->setItem(row, 0, theme);
        auto* numberCell = new QTableWidgetItem(number);
        numberCell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statisticsView_->setItem(row, 1, numberCell);
        statisticsView_->setItem(row, 2, numberItem(f.candidates));
        statisticsView_->setItem(row, 3, numberItem(f.answers));
        statisticsView_->setItem(row, 4, numberItem(f.right));
        statisticsView_->setItem(row, 5, numberItem(f.percentRight()));
    }
    statisticsView_->setUpdatesEnabled(true);
    // The title has three cases: no open bank, a bank nobody has answered yet, or the count of
    // answered questions plus the count of missing ones when there are any.
    if (bankIdentity_.empty()) {
        statisticsTitle_->setText("В редакторе не открыта база: статистика вопросов показывается для открытой базы.");
    } else if (figures.empty()) {
        statisticsTitle_->setText(QString("На вопросы базы «%1» ещё никто не отвечал.").arg(bankTitle_));
    } else {
        QString text = QString("Вопросы базы «%1», на которые отвечали: %2, худшие сначала. Enter или двойной щелчок — "
                               "перейти к вопросу в дереве.")
                           .arg(bankTitle_)
                           .arg(figures.size());
        if (outside > 0) text += QString(" Вопросов, которых в базе уже нет: %1.").arg(outside);
        statisticsTitle_->setText(text);
    }
}

// The answers table is emptied at once and refilled when the background read returns. entriesOf_
// names the result being waited for, so a reply for a row the author has since left is dropped.
void ResultsPage::showEntries() {
    const QModelIndex current = resultsView_->currentIndex();
    history_->setEnabled(current.isValid());
    entriesView_->setRowCount(0);
    if (!current.isValid()) {
        entriesOf_.clear();
        return;
    }
    // current.row() indexes model_->rows() directly, since the view shows the model without a
    // proxy in between.
    const std::string id = model_->rows()[static_cast<std::size_t>(current.row())].id;
    entriesOf_ = id;
    const ResultsSource source = source_;
    using Entries = std::vector<results::ResultEntry>;
    track(runInBackground<Entries>(
        this,
        [source, id] {
            try {
                return openReader(source)->entries(id);
            } catch (const std::exception&) {
                return Entries{};  // the table's own read says what is wrong with the source
            }
        },
        [this, id](Entries& entries) {
            if (id != entriesOf_) return;
            entriesView_->setRowCount(static_cast<int>(entries.size()));
            for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
                const auto& e = entries[static_cast<std::size_t>(row)];
                // An empty given answer means no answer. Any other answer is right only when its
                // text equals the right answer exactly.
                const bool none = e.answerGiven.empty();
                const bool right = !none && e.answerGiven == e.rightAnswer;
                entriesView_->setItem(row, 0, numberItem(row + 1));
                entriesView_->setItem(row, 1, new QTableWidgetItem(qs(e.theme)));
                entriesView_->setItem(row, 2, numberItem(e.questionNumber));
                entriesView_->setItem(row, 3, new QTableWidgetItem(none ? QString("Нет ответа") : qs(e.answerGiven)));
                entriesView_->setItem(row, 4, new QTableWidgetItem(qs(e.rightAnswer)));
                entriesView_->setItem(row, 5, new QTableWidgetItem(right ? "Верно" : none ? "Нет ответа" : "Не верно"));
            }
        }));
}

// Finds the row's candidate in candidates_ by name and number; if the candidate is not in the
// list, index 0 ("all") stays. Signals are blocked while the other filters are reset, so a single
// loadRows follows instead of one read per change.
void ResultsPage::showCandidateHistory() {
    const QModelIndex current = resultsView_->currentIndex();
    if (!current.isValid()) return;
    const results::Result& r = model_->rows()[static_cast<std::size_t>(current.row())];
    int index = 0;
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].name == r.candidateName && candidates_[i].number == r.candidateNumber)
            index = static_cast<int>(i + 1);
    {
        QSignalBlocker a(period_), b(candidate_), c(bank_), d(verdict_);
        period_->setChecked(false);
        // The period box's toggled handler does not run while it is blocked, so the date fields
        // are disabled here by hand.
        from_->setEnabled(false);
        to_->setEnabled(false);
        candidate_->setCurrentIndex(index);
        bank_->setCurrentIndex(0);
        verdict_->setCurrentIndex(0);
    }
    loadRows();
    resultsView_->setFocus();
}

// Creating the tables runs on a background thread over its own connection to the server. An error
// goes to the status line; success reloads everything.
void ResultsPage::offerSchema() {
    if (!askAuthor(this, "Результаты",
                   "На сервере результатов ещё нет таблиц результатов. Создать их сейчас?\n"
                   "Нужны права на создание схемы и роли quiz_candidates и quiz_instructors "
                   "(scripts/results-server-setup.sql)."))
        return;
    say("Создание таблиц результатов на сервере…", false);
    // Copied so the worker never reads source_, which chooseServer can change meanwhile.
    const results::ServerSettings server = source_.server;
    track(runInBackground<std::string>(
        this,
        [server] {
            try {
                results::PgConnection conn(server);
                results::initSchema(conn);
                return std::string();
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
        },
        [this](std::string& error) {
            if (!error.empty()) {
                say(qs(error), true);
                return;
            }
            reload();
        }));
}

// Serves Enter, a double click and the button alike. A row without a place shows a warning instead
// of emitting questionChosen.
void ResultsPage::jumpToQuestion() {
    const int row = statisticsView_->currentRow();
    if (row < 0 || !statisticsView_->item(row, 0)) return;
    const QVariant place = statisticsView_->item(row, 0)->data(Qt::UserRole);
    if (!place.isValid()) {
        say("Этого вопроса в открытой базе нет: его изменили или удалили после теста.", true);
        return;
    }
    // x is the theme position and y the question position, as showStatistics stored them.
    emit questionChosen(place.toPoint().x(), place.toPoint().y());
}

// Builds the PDF heading from the filters in force: a bank B and the failed verdict give
// "Результаты тестов, база «B», не сдан".
QString ResultsPage::heading() const {
    QStringList parts{"Результаты тестов"};
    const auto f = filter();
    if (f.from) parts << QString("с %1 по %2").arg(from_->date().toString("dd.MM.yyyy"), to_->date().toString("dd.MM.yyyy"));
    if (candidate_->currentIndex() > 0) parts << candidate_->currentText();
    if (bank_->currentIndex() > 0) parts << "база «" + bank_->currentText() + "»";
    if (verdict_->currentIndex() > 0) parts << verdict_->currentText().toLower();
    return parts.join(", ");
}

void ResultsPage::exportCsv() {
    exportTable("Экспорт результатов в CSV", "результаты.csv", "Таблица CSV (*.csv)",
                [this](const QString& path, QString& error) { return exportResultsCsv(path, model_->rows(), error); });
}

void ResultsPage::exportPdf() {
    exportTable("Экспорт результатов в PDF", "результаты.pdf", "Документ PDF (*.pdf)", [this](const QString& path, QString& error) {
        return exportResultsPdf(path, heading(), model_->rows(), error);
    });
}

void ResultsPage::exportTable(const QString& caption, const QString& fileName, const QString& filter,
                              const std::function<bool(const QString&, QString&)>& write) {
    // The dialog starts in the current directory with the suggested file name; an empty path means
    // the author cancelled.
    QString path = QFileDialog::getSaveFileName(this, caption, QDir::current().filePath(fileName), filter);
    if (path.isEmpty()) return;
    // A path without an extension gets the suggested name's, so "report" becomes "report.csv".
    if (QFileInfo(path).suffix().isEmpty()) path += "." + QFileInfo(fileName).suffix();
    say("Запись таблицы…", false);
    // The write runs on the GUI thread, so the wait cursor covers the pause. It is restored before
    // any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = write(path, error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        say(error, true);
        // On failure, the reason goes both to the status line and to an error box.
        return reportFailure(this, error);
    }
    say(QString("Таблица записана в «%1»").arg(QDir::toNativeSeparators(path)), false);
}

// Every status message goes to the one label. setSchemeWarning marks it as a warning or clears
// that mark.
void ResultsPage::say(const QString& text, bool warning) {
    status_->setText(text);
    setSchemeWarning(status_, warning);
}

QString ResultsPage::statusText() const { return status_->text(); }

}  // namespace editor
