/*
 * Keeps the candidate's memory record and from it the day plan and the readiness forecast. start()
 * replays the answers already in the progress store on a worker thread, then hands record and
 * store back to the object's thread through a queued call to replayed(); answers that arrive
 * before then wait in pending_ and are applied after the replayed rows. Each change of record,
 * settings or exam calls assess(), which runs one readiness worker at a time on copies and runs
 * once more if asked again meanwhile. A store call that throws drops store_, and the keeper goes
 * on in memory.
 */
#include "study_keeper.h"

#include <QPointer>

#include "bank/bank_error.h"
#include "progress/memory_checkpoint.h"
#include "progress_keeper.h"
#include "runner_clock.h"

namespace runner {
namespace {

// The next start replays only what comes after this replay. A store that cannot
// take the checkpoint now (locked by a test being written, read-only) costs that
// start a full replay, nothing more.
void keepCheckpoint(progress::ProgressStore* store, const progress::BankProgress& bankProgress,
                    const progress::MemoryRecord& record) {
    // Without a store there is nowhere to keep the checkpoint.
    if (!store) return;
    try {
        progress::keepCheckpoint(*store, bankProgress, record);
    } catch (const bank::BankError&) {
    }
}

}  // namespace

StudyKeeper::StudyKeeper(ProgressKeeper& progress, const bank::InMemoryBank& mem, QObject* parent)
    : QObject(parent), progress_(progress), shape_(progress::BankShape::of(mem)) {
    // An empty record sized for the bank's questions, used until a replay or answers fill it.
    record_ = progress::MemoryRecord(shape_.questions());
    connect(&progress_, &ProgressKeeper::answered, this, &StudyKeeper::answered);
    connect(&progress_, &ProgressKeeper::cleared, this, &StudyKeeper::cleared);
}

StudyKeeper::~StudyKeeper() { joinWorkers(); }

void StudyKeeper::joinWorkers() {
    // Both workers capture this, so they must end before the members they use go away.
    if (replay_.joinable()) replay_.join();
    if (assessing_.joinable()) assessing_.join();
}

void StudyKeeper::start() {
    // Runs once, and only after the progress keeper is open.
    if (started_ || !progress_.isOpen()) return;
    started_ = true;
    const progress::BankProgress* bankProgress = progress_.progress();
    // Without a store there is nothing to replay: the plan and forecast start from the empty
    // record.
    if (!progress_.hasStore()) {
        ready_ = true;
        emit planChanged();
        assess();
        return;
    }
    const std::string path = progress_.storePath().toStdString();
    // Answers given from here on come through answered(); the replay reads the
    // rows written before.
    std::int64_t lastRow = 0;
    std::unique_ptr<progress::ProgressStore> store;
    try {
        store = std::make_unique<progress::ProgressStore>(path);
        // lastRow bounds the replay, so rows written after this point are not counted twice with
        // answered().
        lastRow = store->lastRow();
    } catch (const bank::BankError&) {
        ready_ = true;  // the keeper has said why the store is not used
        emit planChanged();
        assess();
        return;
    }
    // The store moves into the worker, and from it back into the queued call, so only one thread
    // holds it at a time.
    replay_ = std::thread([this, bankProgress, lastRow, store = std::move(store)]() mutable {
        progress::MemoryRecord record(shape_.questions());
        progress::PlanSettings settings;
        try {
            record = progress::MemoryRecord::replay(*bankProgress, *store, lastRow);
            settings = store->planSettings(bankProgress->bank());
        } catch (const bank::BankError&) {
            // A failed replay keeps the empty record and drops the store, so no checkpoint is kept
            // and nothing more is written to it.
            store.reset();
        }
        keepCheckpoint(store.get(), *bankProgress, record);
        QMetaObject::invokeMethod(
            this,
            [this, record = std::move(record), store = std::move(store), settings]() mutable {
                replayed(std::move(record), std::move(store), settings);
            },
            Qt::QueuedConnection);
    });
}

void StudyKeeper::replayed(progress::MemoryRecord record, std::unique_ptr<progress::ProgressStore> store,
                           progress::PlanSettings settings) {
    // The worker has posted this call as its last step; joining waits for it to end before replay_
    // can be reused or destroyed.
    if (replay_.joinable()) replay_.join();
    record_ = std::move(record);
    store_ = std::move(store);
    settings_ = settings;
    ready_ = true;
    // Answers given while the replay ran come after the rows it read.
    for (const PendingAnswer& a : pending_) record_.answer(a.position, a.right, a.day, a.calibrate);
    pending_.clear();
    emit planChanged();
    assess();
}

void StudyKeeper::answered(int k, int i, bool right) {
    // Positions outside the bank's shape are ignored: k counts themes from 1, i questions within
    // theme k from 1.
    if (k < 1 || k > shape_.themes() || i < 1 || static_cast<std::size_t>(i) > shape_.themeSize(k)) return;
    const progress::BankProgress* bankProgress = progress_.progress();
    const progress::Day day = runnerToday();
    bool first = true;
    // One question can stand at several positions; each gets the answer, and only the first gets
    // first set true.
    bankProgress->forEachPosition(*progress::QuestionId::fromHex(bankProgress->question(k, i)), [&](std::size_t n) {
        if (ready_) record_.answer(n, right, day, first);
        else pending_.push_back({n, right, day, first});
        first = false;
    });
    // Before the replay is in, the answer only waits; replayed() emits and assesses for it.
    if (!ready_) return;
    emit planChanged();
    assess();
}

void StudyKeeper::cleared() {
    record_.clear();
    // Answers waiting for the replay are dropped too, so none comes back after the clearing.
    pending_.clear();
    emit planChanged();
    assess();
}

void StudyKeeper::setSettings(const progress::PlanSettings& settings) {
    // Equal settings change nothing and are not saved again.
    if (settings == settings_) return;
    settings_ = settings;
    if (store_) {
        try {
            store_->savePlanSettings(progress_.progress()->bank(), settings_);
        } catch (const bank::BankError&) {
            store_.reset();
        }
    }
    emit planChanged();
    assess();
}

progress::DayPlan StudyKeeper::today() const { return progress::planDay(record_, shape_, settings_, runnerToday()); }

progress::DayPlan StudyKeeper::tomorrow() const {
    return progress::planDay(record_, shape_, settings_, runnerToday() + 1);
}

void StudyKeeper::setExam(const progress::ExamShape& exam) {
    // The exam is always kept, but a new assessment runs only when one of its four fields differs.
    const bool same = exam.allThemes == exam_.allThemes && exam.theme == exam_.theme && exam.count == exam_.count &&
                      exam.passMark == exam_.passMark;
    exam_ = exam;
    if (!same) assess();
}

// The chance is worked out on a thread of its own from a copy of the record: a
// simulated exam of a big theme takes longer than an answer may keep the window.
void StudyKeeper::assess() {
    if (!ready_) return;
    // A request during a running assessment is remembered and served once when its result arrives.
    if (assessRunning_) {
        assessAgain_ = true;
        return;
    }
    // The previous worker has posted its result already; the join only collects the ended thread
    // before a new one is started.
    if (assessing_.joinable()) assessing_.join();
    assessRunning_ = true;
    assessing_ = std::thread([this, record = record_, shape = shape_, settings = settings_, exam = exam_,
                              day = runnerToday()] {
        const progress::Readiness r = progress::assessReadiness(record, shape, settings, exam, day);
        QMetaObject::invokeMethod(this, [this, r] { assessed(r); }, Qt::QueuedConnection);
    });
}

void StudyKeeper::assessed(const progress::Readiness& readiness) {
    assessRunning_ = false;
    readiness_ = readiness;
    // A forecast is written only when the assessment has entries; a failed write drops the store.
    if (store_ && readiness.chance.entries > 0) {
        try {
            store_->recordForecast(progress_.progress()->bank(),
                                   {readiness.today, readiness.chance.pass, readiness.chance.expectedPercent()});
        } catch (const bank::BankError&) {
            store_.reset();
        }
    }
    emit readinessChanged();
    if (assessAgain_) {
        assessAgain_ = false;
        assess();
    }
}

std::vector<progress::Forecast> StudyKeeper::forecasts(int days) {
    if (!store_ || !progress_.progress()) return {};
    const progress::Day today = runnerToday();
    try {
        // The last days days ending today: days 7 on day 100 asks for days 94 to 100.
        return store_->forecasts(progress_.progress()->bank(), today - days + 1, today);
    } catch (const bank::BankError&) {
        return {};
    }
}

}  // namespace runner
