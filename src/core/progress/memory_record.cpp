#include "progress/memory_record.h"

#include <algorithm>
#include <future>
#include <thread>

#include "progress/bank_progress.h"
#include "progress/memory_checkpoint.h"
#include "progress/progress_store.h"

namespace progress {

double QuestionMemory::retrievabilityOn(Day day) const {
    // Before the last answer (a day in the past) the question was as fresh as after it.
    return memory::retrievability(day > lastDay ? day - lastDay : 0, state.stability);
}

namespace {

// One answer to one question's memory; the model's chance of a right answer just
// before it (0 for a first answer, which predicts nothing).
double applyAnswer(QuestionMemory& q, bool right, Day day) {
    const memory::Grade grade = right ? memory::Grade::Right : memory::Grade::Wrong;
    const memory::Review review =
        q.seen() ? memory::nextAnswer(q.state, day > q.lastDay ? day - q.lastDay : 0, grade) : memory::firstAnswer(grade);
    if (!q.seen()) q.firstDay = day;
    q.state = review.after;
    q.lastDay = day;
    q.interval = review.intervalDays;
    ++q.answers;
    q.lastRight = right;
    return review.retrievabilityBefore;
}

// An answer of the store as the replay needs it: the question already found in
// the bank (its first position), so the replaying threads only compare numbers.
struct StoredAnswer {
    std::uint32_t position;
    Day day;
    bool right;
};

// Below this many answers a slice is not worth a thread of its own.
constexpr std::int64_t kRowsPerThread = 40000;
constexpr unsigned kMostThreads = 4;

}  // namespace

void MemoryRecord::answer(std::size_t position, bool right, Day day, bool calibrate) {
    QuestionMemory& q = questions_[position];
    const bool seen = q.seen();
    const double predicted = applyAnswer(q, right, day);
    if (calibrate) {
        ++answers_;
        if (seen) calibration_.add(predicted, right);
    }
}

void MemoryRecord::clear() {
    questions_.assign(questions_.size(), QuestionMemory{});
    calibration_ = Calibration{};
    answers_ = 0;
}

MemoryRecord MemoryRecord::replay(const BankProgress& progress, ProgressStore& store, std::int64_t lastRow) {
    lastRow = std::min(lastRow, store.lastRow());
    std::optional<MemoryCheckpoint> kept = loadCheckpoint(store, progress, lastRow);
    if (!kept) return replayEveryRow(progress, store, lastRow);
    MemoryRecord record = std::move(kept->record);
    record.checkpointRow_ = kept->upToRow;
    record.upToRow_ = std::max(lastRow, kept->upToRow);
    record.replayRows(progress, store.path(), kept->upToRow + 1, lastRow);
    return record;
}

MemoryRecord MemoryRecord::replayEveryRow(const BankProgress& progress, ProgressStore& store, std::int64_t lastRow) {
    MemoryRecord record(progress.questionCount());
    lastRow = std::min(lastRow, store.lastRow());
    record.upToRow_ = std::max<std::int64_t>(lastRow, 0);
    record.replayRows(progress, store.path(), 1, lastRow);
    return record;
}

// Two steps, each on a few threads: the store is read in slices of rows (reading
// is most of the work), then every thread replays the answers of its own share
// of the questions, all answers in order, so each question still sees its answers
// one after the other.
void MemoryRecord::replayRows(const BankProgress& progress, const std::string& path, std::int64_t fromRow,
                              std::int64_t lastRow) {
    MemoryRecord& record = *this;
    if (lastRow < fromRow || record.size() == 0) return;
    const std::int64_t rows = lastRow - fromRow + 1;
    const unsigned threads = static_cast<unsigned>(std::clamp<std::int64_t>(
        rows / kRowsPerThread, 1, std::min(kMostThreads, std::max(std::thread::hardware_concurrency(), 1u))));

    std::vector<std::vector<StoredAnswer>> slices(threads);
    {
        std::vector<std::future<void>> reading;
        for (unsigned t = 0; t < threads; ++t) {
            const std::int64_t from = fromRow + rows * t / threads, to = fromRow + rows * (t + 1) / threads - 1;
            reading.push_back(std::async(std::launch::async, [&, t, from, to] {
                LocalDays days;
                ProgressStore::forEachAnswerInRows(path, progress.bank(), from, to,
                                                   [&](std::string_view question, const LastAnswer& answer) {
                                                       // Rows of questions since edited, or not written by
                                                       // this program, match nothing.
                                                       const auto id = QuestionId::fromHex(question);
                                                       if (!id) return;
                                                       const std::size_t position = progress.firstPosition(*id);
                                                       if (position != BankProgress::noPosition)
                                                           slices[t].push_back({static_cast<std::uint32_t>(position),
                                                                                days.dayOf(answer.at), answer.right});
                                                   });
            }));
        }
        for (auto& r : reading) r.get();  // rethrows what stopped a read
    }

    std::vector<Calibration> calibrations(threads);
    std::vector<long long> counted(threads, 0);
    std::vector<std::future<void>> replaying;
    for (unsigned t = 0; t < threads; ++t)
        replaying.push_back(std::async(std::launch::async, [&, t] {
            for (const auto& slice : slices)
                for (const StoredAnswer& a : slice) {
                    // A question standing twice in the bank shares one history; the
                    // answer counts once, with its first place.
                    for (std::size_t position = a.position; position != BankProgress::noPosition;
                         position = progress.nextTwin(position)) {
                        if (position % threads != t) continue;
                        QuestionMemory& q = record.questions_[position];
                        const bool seen = q.seen();
                        const double predicted = applyAnswer(q, a.right, a.day);
                        if (position == a.position) {
                            ++counted[t];
                            if (seen) calibrations[t].add(predicted, a.right);
                        }
                    }
                }
        }));
    for (auto& r : replaying) r.get();
    for (unsigned t = 0; t < threads; ++t) {
        record.calibration_.add(calibrations[t]);
        record.answers_ += counted[t];
    }
}

}  // namespace progress
