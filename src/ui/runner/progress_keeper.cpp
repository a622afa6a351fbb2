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
QString& storeFolder() {
    static QString folder;
    return folder;
}

std::int64_t now() { return runnerNow(); }
}  // namespace

ProgressKeeper::ProgressKeeper(QObject* parent) : QObject(parent) {}
ProgressKeeper::~ProgressKeeper() = default;

QString ProgressKeeper::storePath() {
    const QString folder = storeFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : storeFolder();
    return folder + "/progress.sqlite";
}

void ProgressKeeper::setStoreFolder(const QString& folder) { storeFolder() = folder; }

void ProgressKeeper::open(const bank::InMemoryBank& mem) {
    store_.reset();
    problem_.clear();
    mem_ = &mem;
    progress_.reset();
    const QString path = storePath();
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        store_ = std::make_unique<progress::ProgressStore>(path.toStdString());
        progress_ = std::make_unique<progress::BankProgress>(mem, store_.get());
    } catch (const bank::BankError& e) {
        // The program goes on without the store, knowing only this run's answers.
        progress_ = std::make_unique<progress::BankProgress>(mem);
        dropStore(QString::fromStdString(e.what()));
    }
}

void ProgressKeeper::dropStore(const QString& message) {
    store_.reset();
    problem_ = "Прогресс не сохраняется: " + message;
    emit failed(problem_);
}

void ProgressKeeper::record(int k, int i, bool right, progress::Source source) {
    if (!progress_ || k < 1 || k > bank::kThemeSlots || i < 1 ||
        i > static_cast<int>(progress_->statuses(k).size()))
        return;
    progress_->note(k, i, right);
    if (store_) {
        try {
            store_->record(progress_->bank(), progress_->question(k, i), right, now(), source);
        } catch (const bank::BankError& e) {
            dropStore(QString::fromStdString(e.what()));
        }
    }
    emit answered(k, i, right);
    emit changed();
}

void ProgressKeeper::recordKey(const std::string& key, bool right, progress::Source source) {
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
    const std::int64_t today = now() / 86400;
    if (store_ && progress_) {
        try {
            return store_->dailyCounts(progress_->bank(), today, days);
        } catch (const bank::BankError& e) {
            dropStore(QString::fromStdString(e.what()));
        }
    }
    std::vector<progress::DayCount> none;
    for (int d = days - 1; d >= 0; --d) none.push_back({today - d, 0});
    return none;
}

int ProgressKeeper::mistakes() const { return progress_ ? progress::mistakesCount(*progress_, *mem_) : 0; }

runner::TestPlan ProgressKeeper::planMistakesTest(std::mt19937& gen, const std::string& countText) const {
    if (!progress_) return runner::TestPlan{"Прогресс ещё не загружен.", 0, {}};
    return progress::planMistakesTest(*progress_, *mem_, gen, countText);
}

void ProgressKeeper::reset() {
    if (!progress_) return;
    progress_->clear();
    if (store_) {
        try {
            store_->reset(progress_->bank());
        } catch (const bank::BankError& e) {
            dropStore(QString::fromStdString(e.what()));
        }
    }
    emit cleared();
    emit changed();
}

}  // namespace runner
