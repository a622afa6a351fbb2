#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace results {

// One answered (or left) question of a finished test.
struct ResultEntry {
    std::string theme;
    int questionNumber = 0;   // the question's number within its theme
    std::string questionId;   // progress::questionIdentity of the question
    std::string answerGiven;  // empty when the question was left unanswered
    std::string rightAnswer;

    bool operator==(const ResultEntry&) const = default;
};

// A finished test as the training department keeps it. The id is made once, when
// the test ends, and travels with the result: a result sent twice is stored once.
struct Result {
    std::string id;  // 32 hex digits, random
    std::string candidateName;
    std::string candidateNumber;  // the employee's personnel number
    std::string bankTitle;
    std::string bankIdentity;  // progress::bankIdentity of the bank
    std::int64_t takenAt = 0;  // seconds since the epoch, when the test ended
    std::string mode;
    int entryCount = 0;
    int timeLimitSeconds = 0;  // 0: no limit
    int timeTakenSeconds = 0;
    int score = 0;
    int passMark = 0;
    bool passed = false;
    std::vector<ResultEntry> entries;

    bool operator==(const Result&) const = default;
};

// "YYYY-MM-DD HH:MM:SS" of `seconds` since the epoch, in UTC or in local time.
std::string timestampText(std::int64_t seconds, bool utc);

// A new random id of 128 bits, as 32 lowercase hex digits.
std::string newResultId();

}  // namespace results
