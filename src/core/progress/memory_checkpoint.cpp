/*
 * Turns a MemoryRecord into flat native-order bytes and back, and decides when such bytes may
 * stand in for replaying rows of the store. The key joins a layout tag, the machine's byte order,
 * the bank's questions fingerprint and the time zone fingerprint. loadCheckpoint accepts a stored
 * checkpoint only when its key matches, it covers no row past lastRow and its bytes parse for the
 * current question count. keepCheckpoint writes a new one only after enough rows past the last
 * one.
 */
#include "progress/memory_checkpoint.h"

#include <bit>
#include <cstring>

#include "progress/bank_progress.h"
#include "progress/local_days.h"
#include "progress/progress_store.h"

namespace progress {
namespace {

// Bumped whenever the memory model or the layout below changes.
constexpr const char* kLayout = "memory-v1";

// 2 doubles, 4 int32 and 1 flag byte make 33 bytes per question, with no padding, because put
// writes the fields one at a time.
constexpr std::size_t kQuestionBytes = 2 * sizeof(double) + 4 * sizeof(std::int32_t) + 1;

template <class T>
void put(std::string& out, T value) {
    // The raw bytes of the value are copied in the machine's own byte order; this is why
    // checkpointKey carries "-le" or "-be".
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
T take(const char*& in) {
    // Reads without a bounds check and moves the pointer forward. The caller must already know
    // that enough bytes remain, as fromBytes does with its exact size check.
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

}  // namespace

std::string MemoryRecord::toBytes() const {
    std::string out;
    // 16 bytes hold the int64 answer count and the uint64 question count; each band takes 8 bytes
    // for its two int32 counts.
    out.reserve(16 + calibration_.bands().size() * 8 + questions_.size() * kQuestionBytes);
    put<std::int64_t>(out, answers_);
    put<std::uint64_t>(out, questions_.size());
    for (const CalibrationBand& b : calibration_.bands()) {
        put<std::int32_t>(out, b.answers);
        put<std::int32_t>(out, b.right);
    }
    for (const QuestionMemory& q : questions_) {
        put<double>(out, q.state.difficulty);
        put<double>(out, q.state.stability);
        put<std::int32_t>(out, q.firstDay);
        put<std::int32_t>(out, q.lastDay);
        put<std::int32_t>(out, q.interval);
        put<std::int32_t>(out, q.answers);
        put<std::uint8_t>(out, q.lastRight ? 1 : 0);
    }
    return out;
}

std::optional<MemoryRecord> MemoryRecord::fromBytes(std::string_view bytes, std::size_t questions) {
    Calibration calibration;
    const std::size_t bands = calibration.bands().size();
    // Example: with 100 questions the size must be exactly 16 + 8 per band + 3300. Any other size
    // is refused before a byte is read, so take never runs past the end.
    if (bytes.size() != 16 + bands * 8 + questions * kQuestionBytes) return std::nullopt;
    const char* in = bytes.data();
    MemoryRecord record(questions);
    record.answers_ = take<std::int64_t>(in);
    // A record written for another number of questions is refused even when the size happens to
    // fit.
    if (take<std::uint64_t>(in) != questions) return std::nullopt;
    for (std::size_t b = 0; b < bands; ++b) {
        const int answers = take<std::int32_t>(in), right = take<std::int32_t>(in);
        calibration.addBand(b, answers, right);
    }
    record.calibration_ = calibration;
    // The fields are read in the same order toBytes writes them. A change to one side needs the
    // same change to the other and a new kLayout.
    for (QuestionMemory& q : record.questions_) {
        q.state.difficulty = take<double>(in);
        q.state.stability = take<double>(in);
        q.firstDay = take<std::int32_t>(in);
        q.lastDay = take<std::int32_t>(in);
        q.interval = take<std::int32_t>(in);
        q.answers = take<std::int32_t>(in);
        q.lastRight = take<std::uint8_t>(in) != 0;
    }
    return record;
}

std::string checkpointKey(const BankProgress& progress) {
    return std::string(kLayout) + (std::endian::native == std::endian::little ? "-le" : "-be") + "|" +
           progress.questionsFingerprint() + "|" + timeZoneFingerprint();
}

std::optional<MemoryCheckpoint> loadCheckpoint(ProgressStore& store, const BankProgress& progress,
                                               std::int64_t lastRow) {
    const std::optional<StoredCheckpoint> kept = store.checkpoint(progress.bank());
    // A checkpoint past lastRow would include answers the caller excludes. A different key means
    // the questions, the time zone rules, the layout or the byte order changed.
    if (!kept || kept->upToRow > lastRow || kept->key != checkpointKey(progress)) return std::nullopt;
    std::optional<MemoryRecord> record = MemoryRecord::fromBytes(kept->bytes, progress.questionCount());
    if (!record) return std::nullopt;
    // The record carries no row numbers of its own; replay sets them from upToRow.
    return MemoryCheckpoint{kept->upToRow, std::move(*record)};
}

bool keepCheckpoint(ProgressStore& store, const BankProgress& progress, const MemoryRecord& record) {
    // Example: checkpointRow 5000 and upToRow 5800 leave 800 rows, fewer than 1000, so nothing is
    // written. A full replay has checkpointRow 0.
    if (record.upToRow() - record.checkpointRow() < kRowsWorthACheckpoint) return false;
    store.saveCheckpoint(progress.bank(), StoredCheckpoint{record.upToRow(), checkpointKey(progress), record.toBytes()});
    return true;
}

}  // namespace progress
