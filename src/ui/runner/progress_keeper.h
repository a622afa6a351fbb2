#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "progress/answer_recorder.h"
#include "progress/bank_progress.h"
#include "progress/progress_store.h"
#include "progress/mistakes_test.h"

namespace bank {
class InMemoryBank;
}

namespace runner {

// The runner's keeper of the candidate's progress: opens the store once the bank
// is loaded, knows the last answer of every question and writes each new answer.
// A store that cannot be opened never stops the program: the keeper says so
// (problem()) and goes on without it, keeping this run's answers in memory only.
// Answers that cannot be written for a while (a lock, a read-only file) wait and
// are written with the next answer or when the program ends.
class ProgressKeeper : public QObject {
    Q_OBJECT
public:
    explicit ProgressKeeper(QObject* parent = nullptr);
    ~ProgressKeeper() override;

    // The store's file: progress.sqlite in the user's data folder, unless a test
    // names another folder.
    static QString storePath();
    static void setStoreFolder(const QString& folder);

    // After the bank has been loaded: identities of the bank and its questions,
    // then the last answers from the store.
    void open(const bank::InMemoryBank& mem);

    bool isOpen() const { return progress_ != nullptr; }
    bool hasStore() const { return store_ != nullptr; }
    const progress::BankProgress* progress() const { return progress_.get(); }
    // Why the store is not used or answers wait, in Russian; empty while all is written.
    QString problem() const;

    // An answer just given to question i of theme k, or to the row with key "k_i".
    void record(int k, int i, bool right, progress::Source source);
    void recordKey(const std::string& key, bool right, progress::Source source);

    std::vector<progress::Status> statuses(int k) const;
    progress::ThemeSummary summary(int k) const;
    // Answers per day over the last `days` days, today last.
    std::vector<progress::DayCount> dailyCounts(int days);
    // The test source "Из ошибок": how many there are, and a test of them.
    int mistakes() const;
    runner::TestPlan planMistakesTest(std::mt19937& gen, const std::string& countText) const;
    // "Сбросить прогресс": forgets every answer to this bank.
    void reset();

signals:
    // The record changed: an answer, a reset.
    void changed();
    // An answer just recorded (before changed()); every answer forgotten.
    void answered(int k, int i, bool right);
    void cleared();
    // problem() changed: the store failed (the message says so in Russian), or is
    // written again (the message is empty).
    void problemChanged(const QString& message);

private:
    void sayProblem(const QString& before);

    std::unique_ptr<progress::ProgressStore> store_;
    std::unique_ptr<progress::BankProgress> progress_;
    std::unique_ptr<progress::AnswerRecorder> recorder_;
    const bank::InMemoryBank* mem_ = nullptr;
    QString openProblem_;
};

}  // namespace runner
