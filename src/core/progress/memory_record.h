#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/calibration.h"
#include "progress/local_days.h"
#include "progress/memory_model.h"

namespace progress {

class BankProgress;
class ProgressStore;

// What the memory model knows of one question from its answers.
struct QuestionMemory {
    memory::State state;
    Day firstDay = 0;  // of the first answer
    Day lastDay = 0;   // of the last answer
    int interval = 0;  // days after lastDay until the question is due again
    int answers = 0;
    bool lastRight = false;

    bool seen() const { return answers > 0; }
    Day dueDay() const { return lastDay + interval; }
    // The chance of a right answer on that day: by the model once answered.
    double retrievabilityOn(Day day) const;
};

// The memory of every question of a bank, at the positions BankProgress gives
// them (theme after theme), replayed from the candidate's answers in order, and
// the model's calibration on those answers.
class MemoryRecord {
public:
    explicit MemoryRecord(std::size_t questions = 0) : questions_(questions) {}

    // Every answer to the bank in the store, in the order given. Days are local
    // calendar days. A store that cannot be read throws bank::BankError.
    // lastRow: only the answers written up to that row (ProgressStore::lastRow()).
    // The store's checkpoint for this bank (memory_checkpoint.h), when it still
    // fits, stands for the rows it covers; only the rows after it are read.
    static MemoryRecord replay(const BankProgress& progress, ProgressStore& store, std::int64_t lastRow = INT64_MAX);
    // The same, reading every row, whatever the store keeps.
    static MemoryRecord replayEveryRow(const BankProgress& progress, ProgressStore& store,
                                       std::int64_t lastRow = INT64_MAX);

    // An answer to the question at this position on this local day. The answer
    // to a question standing twice in a bank is given at each of its positions,
    // but counts once for calibration: pass calibrate = false for the twins.
    void answer(std::size_t position, bool right, Day day, bool calibrate = true);
    // Forgets every answer.
    void clear();

    std::size_t size() const { return questions_.size(); }
    const QuestionMemory& operator[](std::size_t position) const { return questions_[position]; }
    const std::vector<QuestionMemory>& questions() const { return questions_; }
    const Calibration& calibration() const { return calibration_; }
    long long answersRecorded() const { return answers_; }
    // The replay went up to this row of the store, starting after checkpointRow()
    // (0: from the first row).
    std::int64_t upToRow() const { return upToRow_; }
    std::int64_t checkpointRow() const { return checkpointRow_; }

    // The record as bytes for a checkpoint, and back; nothing when the bytes are
    // not a record of that many questions (memory_checkpoint.cpp).
    std::string toBytes() const;
    static std::optional<MemoryRecord> fromBytes(std::string_view bytes, std::size_t questions);

private:
    void replayRows(const BankProgress& progress, const std::string& path, std::int64_t fromRow,
                    std::int64_t lastRow);

    std::vector<QuestionMemory> questions_;
    Calibration calibration_;
    long long answers_ = 0;
    std::int64_t upToRow_ = 0;
    std::int64_t checkpointRow_ = 0;
};

}  // namespace progress
