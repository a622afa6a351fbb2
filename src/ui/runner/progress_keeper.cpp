/*
 * Keeps the candidate's answers for one loaded bank. open() builds a ProgressStore on disk, a
 * BankProgress that holds the last answer to each question, and an AnswerRecorder that writes each
 * answer to the store. If the store cannot be opened, store_ stays null, the progress and the
 * recorder work from memory only, and openProblem_ holds the message. record() updates the
 * in-memory progress first and then passes the answer to the recorder. problem() is compared
 * before and after each write, so problemChanged fires only when the message really changes. Until
 * open() runs, the query methods return empty values and record() and reset() do nothing.
 */
#include "progress_keeper.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "bank/bank_error.h"
#include "progress/mistakes_test.h"
#include "runner_clock.h"

namespace runner {

namespace {
// A function-local static, so setStoreFolder() can name a folder before any keeper exists; while
// it is empty, storePath() uses the user's data folder.
QString& storeFolder() {
    static QString folder;
    return folder;
}

std::int64_t now() { return runnerNow(); }
}  // namespace

ProgressKeeper::ProgressKeeper(QObject* parent) : QObject(parent) {}
// The run's waiting answers get a last chance to be written.
ProgressKeeper::~ProgressKeeper() {
    if (recorder_) recorder_->flush();
}

QString ProgressKeeper::storePath() {
    const QString folder = storeFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : storeFolder();
    return folder + "/progress.sqlite";
}

void ProgressKeeper::setStoreFolder(const QString& folder) { storeFolder() = folder; }

void ProgressKeeper::open(const bank::InMemoryBank& mem) {
    // Answers still waiting for the previous bank are flushed, and problem() is read while the old
    // recorder still exists, so sayProblem() can compare the old message with the new one.
    if (recorder_) recorder_->flush();
    const QString before = problem();
    // The recorder was given store_.get(), so it is destroyed before the store it points to.
    recorder_.reset();
    store_.reset();
    openProblem_.clear();
    mem_ = &mem;
    progress_.reset();
    const QString path = storePath();
    try {
        // The data folder may not exist yet on a first run, so it is made before the file is
        // opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        store_ = std::make_unique<progress::ProgressStore>(path.toStdString());
        progress_ = std::make_unique<progress::BankProgress>(mem, store_.get());
    } catch (const bank::BankError& e) {
        // The program goes on without the store, knowing only this run's answers.
        store_.reset();
        progress_ = std::make_unique<progress::BankProgress>(mem);
        openProblem_ = "Прогресс не сохраняется: " + QString::fromStdString(e.what());
    }
    // Without a store, store_.get() is null here; the recorder is still built, so record() and
    // reset() can always call it once progress_ is set.
    recorder_ = std::make_unique<progress::AnswerRecorder>(store_.get(), progress_->bank());
    sayProblem(before);
}

QString ProgressKeeper::problem() const {
    // An open failure outranks the recorder's message and lasts until the next open().
    if (!openProblem_.isEmpty()) return openProblem_;
    return recorder_ ? QString::fromStdString(recorder_->problem()) : QString();
}

void ProgressKeeper::sayProblem(const QString& before) {
    if (problem() != before) emit problemChanged(problem());
}

void ProgressKeeper::record(int k, int i, bool right, progress::Source source) {
    // The guard accepts k only in 1..kThemeSlots and i only in 1..the number of questions in theme
    // k. For a theme of 20 questions, i = 21 is dropped with no signal. k is checked before
    // statuses(k) is called. Before open(), progress_ is null, so nothing is recorded.
    if (!progress_ || k < 1 || k > bank::kThemeSlots || i < 1 ||
        i > static_cast<int>(progress_->statuses(k).size()))
        return;
    // The in-memory status changes before the write, so listeners of answered() and changed() see
    // the new status even while the write waits.
    progress_->note(k, i, right);
    const QString before = problem();
    recorder_->record(progress_->question(k, i), right, now(), source);
    sayProblem(before);
    emit answered(k, i, right);
    emit changed();
}

void ProgressKeeper::recordKey(const std::string& key, bool right, progress::Source source) {
    // A key whose numbers fall outside the bank is dropped by the range check in record().
    const progress::QuestionRef q = progress::questionOfKey(key);
    record(q.theme, q.question, right, source);
}

std::vector<progress::Status> ProgressKeeper::statuses(int k) const {
    return progress_ ? progress_->statuses(k) : std::vector<progress::Status>{};
}

progress::ThemeSummary ProgressKeeper::summary(int k) const {
    return progress_ ? progress_->summary(k) : progress::ThemeSummary{};
}

std::vector<progress::DayCount> ProgressKeeper::dailyCounts(int days) {
    const std::int64_t today = progress::localDay(now());
    if (recorder_) return recorder_->dailyCounts(today, days);
    // Without a recorder there are still `days` entries, each with count 0. For days = 3 and today
    // = D, the entries are D-2, D-1, D, so today comes last.
    std::vector<progress::DayCount> none;
    for (int d = days - 1; d >= 0; --d) none.push_back({today - d, 0});
    return none;
}

// mem_ is set in the same open() that sets progress_, so this null check covers both.
int ProgressKeeper::mistakes() const { return progress_ ? progress::mistakesCount(*progress_, *mem_) : 0; }

runner::TestPlan ProgressKeeper::planMistakesTest(std::mt19937& gen, const std::string& countText) const {
    if (!progress_) return runner::TestPlan{"Прогресс ещё не загружен.", 0, {}};
    return progress::planMistakesTest(*progress_, *mem_, gen, countText);
}

void ProgressKeeper::reset() {
    if (!progress_) return;
    // The in-memory record is cleared first; the recorder then forgets the stored answers, and
    // problemChanged fires if that changes problem().
    progress_->clear();
    const QString before = problem();
    recorder_->reset();
    sayProblem(before);
    emit cleared();
    emit changed();
}

}  // namespace runner
