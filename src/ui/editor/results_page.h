#pragma once
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "results/question_places.h"
#include "results/results_reader.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace editor {

class ResultsTableModel;

// Where the page reads: the results server when one is set, else this PC's file.
struct ResultsSource {
    std::string localPath;
    results::ServerSettings server;
};

// The page "Результаты" of the editor, a window of its own: the results table with
// its filters (period, candidate, bank, verdict), a candidate's history, the
// answers of the chosen result, and the statistics of the open bank's questions,
// worst first, each a way to its place in the tree. Every read runs off the
// window's thread: a server that does not answer leaves the window usable and says
// so in Russian when the connection times out.
class ResultsPage : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPage(ResultsSource source, QWidget* parent = nullptr);
    // Waits for a read still running (bounded by the connection timeout).
    ~ResultsPage() override;

    // The bank open in the editor, whose questions the statistics are about.
    void setBank(const QString& title, const std::string& identity,
                 std::unordered_map<std::string, results::QuestionPlace> places);
    // Reads the lists, the table and the statistics afresh.
    void reload();

    const ResultsTableModel& table() const { return *model_; }
    // What the page says of the last read ("Результатов: 12", or why there are none).
    QString statusText() const;

signals:
    // The author asked for this question in the tree (theme position, question number).
    void questionChosen(int theme, int question);
    // The table's read came back and is shown.
    void shown();
    // The question statistics came back and are shown.
    void statisticsShown();

private:
    struct Loaded;
    void buildFilters(QVBoxLayout* page);
    QWidget* buildResultsTab();
    QWidget* buildStatisticsTab();
    results::ResultFilter filter() const;
    void loadRows();
    void read(bool everything);
    void readStatistics();
    void track(QPointer<QThread> thread);
    void present(Loaded& loaded, bool everything);
    void showLists(const Loaded& loaded);
    void showStatistics(const std::vector<results::QuestionFigures>& figures);
    void showEntries();
    void showCandidateHistory();
    void offerSchema();
    void chooseServer();
    void jumpToQuestion();
    void exportCsv();
    void exportPdf();
    // Asks where, then writes the table shown with `write`, saying what came of it.
    void exportTable(const QString& caption, const QString& fileName, const QString& filter,
                     const std::function<bool(const QString&, QString&)>& write);
    void say(const QString& text, bool warning);
    QString heading() const;
    QString sourceText() const;

    ResultsSource source_;
    QString bankTitle_;
    std::string bankIdentity_;
    std::unordered_map<std::string, results::QuestionPlace> places_;
    std::vector<results::Candidate> candidates_;
    std::vector<results::BankRef> banks_;
    int generation_ = 0;  // of the table's reads: an older one coming back late is dropped
    int statisticsGeneration_ = 0;
    std::string entriesOf_;  // the result whose answers are asked for or shown
    std::vector<QPointer<QThread>> running_;

    QLabel* sourceLabel_ = nullptr;
    QCheckBox* period_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* candidate_ = nullptr;
    QComboBox* bank_ = nullptr;
    QComboBox* verdict_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    ResultsTableModel* model_ = nullptr;
    QTableView* resultsView_ = nullptr;
    QTableWidget* entriesView_ = nullptr;
    QTableWidget* statisticsView_ = nullptr;
    QLabel* statisticsTitle_ = nullptr;
    QPushButton* history_ = nullptr;
    QPushButton* jump_ = nullptr;
    QLabel* status_ = nullptr;
};

// The results server as the editor's settings keep it ("Сервер результатов").
results::ServerSettings resultsServerOfSettings();

}  // namespace editor
