// The page "Результаты" of the editor on this PC's results file and on a real
// PostgreSQL server the test starts itself: filters, a candidate's history, the
// answers of a result, CSV export, and from the worst question to its place in
// the tree.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "core/pg_test_server.h"
#include "dialog_answers.h"
#include "editor/formats/bank_model_store.h"
#include "editor_fixture.h"
#include "gui_common/unnamed_controls.h"
#include "results/local_results.h"
#include "results/question_places.h"
#include "results/result_sender.h"
#include "results/results_command.h"
#include "results/results_schema.h"
#include "results_page.h"
#include "results_table_model.h"

// Lets googletest print QString values in failure messages as quoted UTF-8 text; it sits at global
// scope, beside QString, so googletest's lookup finds it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ResultsPageWindow : public EditorWindow {
protected:
    // Deletes the results page if it still exists, then removes the local results file and the
    // ResultsServer settings, so the next test starts with no stored results and no server
    // configured. After that, the base fixture's own teardown runs.
    void TearDown() override {
        if (window && window->resultsPage()) delete window->resultsPage();
        std::filesystem::remove(results::localResultsPath());
        QSettings().remove("ResultsServer");
        EditorWindow::TearDown();
    }

    // The open bank's identity and the identity of its question k of theme t.
    void readIdentities() {
        // The bank file is opened directly, apart from the window. The model gives the bank
        // identity that results are matched on, and the id of each question keyed by its theme and
        // question numbers. made() looks these up with `at`, so a place that the bank lacks
        // throws.
        bank::Database db = bank::openBank(bankPath());
        const editor::BankModel model = editor::readBankModel(db);
        bankId = results::bankIdentityOf(model);
        for (const auto& [id, place] : results::questionPlaces(model)) ids[{place.theme, place.question}] = id;
    }

    // A result on the open bank; each answer: {theme, question, right?}.
    results::Result made(const std::string& name, const std::string& number, int day,
                         const std::vector<std::tuple<int, int, bool>>& answers) {
        // Each entry holds the theme's name, the question number, the question's id, the given
        // answer and the right answer. A right answer adds one to the score, and with a pass mark
        // of 2 the result passes only when at least two answers are right. For example, {{2, 3,
        // false}, {1, 1, true}} scores 1 and fails.
        results::Result r;
        r.id = results::newResultId();
        r.candidateName = name;
        r.candidateNumber = number;
        r.bankTitle = "Экзамен по охране труда";
        r.bankIdentity = bankId;
        r.takenAt = QDateTime(QDate(2026, 12, day), QTime(10, 0)).toSecsSinceEpoch();
        r.mode = "Экзамен";
        r.entryCount = static_cast<int>(answers.size());
        r.passMark = 2;
        for (const auto& [theme, question, right] : answers) {
            const std::string rightText = "1. Ответ 1";
            r.entries.push_back({"Тема " + std::to_string(theme), question, ids.at({theme, question}),
                                 right ? rightText : "2. Ответ 2", rightText});
            r.score += right;
        }
        r.passed = r.score >= r.passMark;
        return r;
    }

    // Иванов fails on 10.12 and passes on 12.12, Петрова passes on 11.12; question 3
    // of theme 2 is answered right once in three.
    std::vector<results::Result> threeResults() {
        // Question 3 of theme 2 is answered wrong, wrong, then right: one right in three answers
        // from two candidates. Question 1 of theme 1 is right all three times, and question 2 of
        // theme 1 is answered once, by Петрова.
        return {made("Иванов Иван", "Т-1", 10, {{2, 3, false}, {1, 1, true}}),
                made("Петрова Анна", "Т-2", 11, {{2, 3, false}, {1, 2, true}, {1, 1, true}}),
                made("Иванов Иван", "Т-1", 12, {{2, 3, true}, {1, 1, true}})};
    }

    editor::ResultsPage* openPage() {
        // The key click only reaches the window once it is active, so the test waits for that
        // before sending Ctrl+R to the tree. Failures here are EXPECTs so that a value can still
        // be returned; callers ASSERT on the null page.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(tree(), Qt::Key_R, Qt::ControlModifier);
        editor::ResultsPage* page = window->resultsPage();
        EXPECT_NE(page, nullptr);
        return page;
    }

    // The candidates of the table's rows, top to bottom.
    static QStringList shownCandidates(editor::ResultsPage* page) {
        QStringList names;
        const auto& model = page->table();
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, editor::ResultsTableModel::Candidate).data().toString() + " " +
                         model.index(row, editor::ResultsTableModel::Date).data().toString().left(5);
        return names;
    }

    std::string bankId;
    std::map<std::pair<int, int>, std::string> ids;
};

TEST_F(ResultsPageWindow, FiltersHistoryAnswersCsvAndTheWorstQuestionInTheTree) {
    open(testing_support::simpleThemes(2, 3));
    readIdentities();
    // The results file's folder is made first so that LocalResults can create the file there; the
    // scope ends the store's lifetime before the page opens the file.
    std::filesystem::create_directories(std::filesystem::path(results::localResultsPath()).parent_path());
    {
        results::LocalResults local(results::localResultsPath());
        for (const auto& r : threeResults()) local.save(r);
        results::Result other = made("Сидоров Олег", "Т-3", 11, {{1, 1, false}});
        other.bankIdentity = "another bank";
        other.bankTitle = "Электробезопасность";
        // Shifting by one hour keeps the other bank's result on Петрова's day but puts it after
        // hers in the table.
        other.takenAt += 3600;  // after Петрова's
        local.save(other);
    }
    editor::ResultsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    QTRY_COMPARE(page->table().rowCount(), 4);
    EXPECT_EQ(shownCandidates(page),
              (QStringList{"Иванов Иван 10.12", "Петрова Анна 11.12", "Сидоров Олег 11.12", "Иванов Иван 12.12"}));
    // Of the four results, Иванов's later result and Петрова's pass; Иванов's first result and
    // Сидоров's fail.
    EXPECT_EQ(page->statusText(), "Результатов: 4, сдано: 2, не сдано: 2");

    // Filters: "Не сдан", then one bank, then a period.
    auto* verdict = page->findChild<QComboBox*>("ResultsVerdict");
    auto* bank = page->findChild<QComboBox*>("ResultsBank");
    // The filters combine. "Не сдан" leaves the two failures, the bank narrows these to Иванов,
    // and resetting the verdict while setting a one-day period leaves only Петрова.
    verdict->setCurrentIndex(verdict->findText("Не сдан"));
    QTRY_COMPARE(shownCandidates(page), (QStringList{"Иванов Иван 10.12", "Сидоров Олег 11.12"}));
    bank->setCurrentIndex(bank->findText("Экзамен по охране труда"));
    QTRY_COMPARE(shownCandidates(page), QStringList{"Иванов Иван 10.12"});
    verdict->setCurrentIndex(0);
    page->findChild<QDateEdit*>("ResultsFrom")->setDate(QDate(2026, 12, 11));
    page->findChild<QDateEdit*>("ResultsTo")->setDate(QDate(2026, 12, 11));
    page->findChild<QCheckBox*>("ResultsPeriod")->setChecked(true);
    QTRY_COMPARE(shownCandidates(page), QStringList{"Петрова Анна 11.12"});

    // The first result's answers, then Петрова's history from her row.
    auto* table = page->findChild<QTableView*>("ResultsTable");
    // Row 0 is Петрова's result, so her three entries show in the order given. Entry 0 is question
    // 3 of theme 2, answered wrong; entry 2 is question 1 of theme 1, answered right.
    table->setCurrentIndex(page->table().index(0, 0));
    auto* entries = page->findChild<QTableWidget*>("ResultEntries");
    QTRY_COMPARE(entries->rowCount(), 3);
    EXPECT_EQ(entries->item(0, 3)->text(), "2. Ответ 2");
    EXPECT_EQ(entries->item(0, 5)->text(), "Не верно");
    EXPECT_EQ(entries->item(2, 5)->text(), "Верно");
    // The bank and the one-day period are still set, so Иванов has no rows until both are cleared.
    // After that, "Сдан" keeps his later result, and going back to all candidates with "Сдан"
    // still set shows both passes.
    page->findChild<QComboBox*>("ResultsCandidate")->setCurrentIndex(1);  // Иванов, first in the list
    QTRY_COMPARE(shownCandidates(page), QStringList{});
    page->findChild<QCheckBox*>("ResultsPeriod")->setChecked(false);
    bank->setCurrentIndex(0);
    QTRY_COMPARE(shownCandidates(page), (QStringList{"Иванов Иван 10.12", "Иванов Иван 12.12"}));
    verdict->setCurrentIndex(verdict->findText("Сдан"));
    QTRY_COMPARE(shownCandidates(page), QStringList{"Иванов Иван 12.12"});
    page->findChild<QComboBox*>("ResultsCandidate")->setCurrentIndex(0);
    QTRY_COMPARE(shownCandidates(page), (QStringList{"Петрова Анна 11.12", "Иванов Иван 12.12"}));
    // "История кандидата" on Иванов's row: every result of his, whatever the other filters said.
    table->setCurrentIndex(page->table().index(1, 0));
    page->findChild<QPushButton*>("ResultsHistory")->click();
    QTRY_COMPARE(shownCandidates(page), (QStringList{"Иванов Иван 10.12", "Иванов Иван 12.12"}));
    EXPECT_EQ(page->findChild<QComboBox*>("ResultsCandidate")->currentText(), QString("Иванов Иван (Т-1)"));
    EXPECT_EQ(verdict->currentIndex(), 0);

    // The table as a spreadsheet opens it.
    const std::string csv = dir.file("иванов.csv");
    chooseFile(window.get(), csv);
    page->findChild<QPushButton*>("ResultsExportCsv")->click();
    QFile file(QString::fromStdString(csv));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 byte order mark";
    // The three marker bytes are skipped, and rows end in CRLF: one header line and Иванов's two
    // results. In ";2;1;2;", his first result has 2 entries, a score of 1 and a pass mark of 2, so
    // it is "Не сдан".
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << bytes.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Результат;Дата;Фамилия, имя, отчество;Табельный номер;База"));
    EXPECT_TRUE(lines[1].contains(";Иванов Иван;Т-1;Экзамен по охране труда;Экзамен;2;1;2;") && lines[1].endsWith(";Не сдан"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(";Сдан")) << lines[2].toStdString();

    // And as a PDF document of its own.
    const std::string pdf = dir.file("иванов.pdf");
    chooseFile(window.get(), pdf);
    page->findChild<QPushButton*>("ResultsExportPdf")->click();
    QFile document(QString::fromStdString(pdf));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray pdfBytes = document.readAll();
    // Only the PDF header and the presence of a page object are checked, not the text inside.
    EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
    EXPECT_TRUE(pdfBytes.contains("/Type /Page")) << "at least one page";
    EXPECT_TRUE(page->statusText().contains("иванов.pdf")) << page->statusText().toStdString();

    // The statistics of the open bank, worst first; Enter on the worst leads to it.
    page->findChild<QTabWidget*>("ResultsTabs")->setCurrentIndex(1);
    auto* statistics = page->findChild<QTableWidget*>("QuestionStatistics");
    QTRY_COMPARE(statistics->rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        // Columns 1 to 5 are compared; Сидоров's answer is on the other bank and is left out. The
        // worst row is question 3 of theme 2: two candidates, three answers, one right, 33 %.
        for (int c = 1; c < 6; ++c) cells << statistics->item(row, c)->text();
        rows << cells.join(" ");
    }
    // question, candidates, answers, right, % right
    EXPECT_EQ(rows, (QStringList{"3 2 3 1 33", "1 2 3 3 100", "2 1 1 1 100"}));
    statistics->setFocus();
    statistics->setCurrentCell(0, 0);
    // Return on the worst row selects its question in the tree: top-level item 1 and child 2 are
    // zero-based, so theme 2, question 3.
    QTest::keyClick(statistics, Qt::Key_Return);
    QTreeWidgetItem* current = tree()->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, tree()->topLevelItem(1)->child(2)) << current->text(0).toStdString();
    EXPECT_TRUE(page->findChild<QPushButton*>("QuestionStatisticsJump")->isEnabled());

    // An empty string means no focusable control on the page lacks an object name.
    EXPECT_EQ(testing_support::unnamedFocusableControls(page), "");
}

TEST_F(ResultsPageWindow, AServerThatDoesNotAnswerIsNamedInRussianAndTheWindowGoesOn) {
    open(testing_support::simpleThemes(1, 2));
    QSettings settings;
    settings.setValue("ResultsServer/host", "127.0.0.1");
    // freeLocalPort gives a port where nothing listens, so the connection is refused rather than
    // left waiting.
    settings.setValue("ResultsServer/port", testing_support::freeLocalPort());
    settings.sync();
    editor::ResultsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The window's thread is not held by the connection.
    EXPECT_EQ(page->statusText(), "Соединение с сервером результатов…");
    QTRY_VERIFY_WITH_TIMEOUT(page->statusText().contains("не принимает соединения"), 10000);
    EXPECT_TRUE(page->findChild<QLabel*>("ResultsSource")->text().startsWith("Сервер результатов: 127.0.0.1:"));
    EXPECT_EQ(page->table().rowCount(), 0);
}

TEST_F(ResultsPageWindow, AServerWithoutTablesIsOfferedThemAndThenShowsItsResults) {
    // The test fails here when no PostgreSQL binaries are found. The started server has the
    // results roles but no results tables.
    ASSERT_FALSE(testing_support::PgTestServer::binDir().empty()) << "PostgreSQL is not installed";
    testing_support::PgTestServer server;
    server.makeResultsRoles();
    open(testing_support::simpleThemes(2, 3));
    readIdentities();
    QSettings settings;
    settings.setValue("ResultsServer/connection", QString::fromStdString(server.connection("postgres")));
    settings.sync();

    // Answering yes to the one question about creating the missing tables lets the page go on to
    // an empty result list.
    answerYes = true;
    editor::ResultsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(page->statusText() == "Результатов нет", 15000);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].text.contains("Создать их сейчас?")) << asked[0].text.toStdString();

    // Results sent now show on "Обновить" (F5), statistics and all.
    {
        results::ServerSettings s;
        s.connection = server.connection("postgres");
        results::PgConnection conn(s);
        // The results are sent over a connection of the test's own, outside the page, so only F5
        // can bring them into the table. The first statistics row then shows 3 answers and 33 %
        // right, as in the local test.
        for (const auto& r : threeResults()) results::sendResult(conn, r);
    }
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    QTest::keyClick(page, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(page->table().rowCount(), 3, 10000);
    auto* statistics = page->findChild<QTableWidget*>("QuestionStatistics");
    QTRY_COMPARE(statistics->rowCount(), 3);
    EXPECT_EQ(statistics->item(0, 1)->text(), "3");
    EXPECT_EQ(statistics->item(0, 5)->text(), "33");
}

}  // namespace
