#pragma once
#include <cstdint>
#include <string>

#include "results/result_record.h"

namespace bank {
class InMemoryBank;
}
namespace progress {
class BankProgress;
}
namespace runner {
class TestRun;
class ExamRun;
}  // namespace runner

namespace results {

// Who took the test: "Фамилия, имя, отчество" and "Табельный номер" (empty on a
// single PC, where nothing is asked).
struct Candidate {
    std::string name;
    std::string number;
};

// The result of the test in mem's TbVoprTest / TbVoprTest0 as `exam` ended it,
// with a new id: the same figures and answers as the printed report, and each
// question's identity as the progress store names it.
Result resultOfExam(const bank::InMemoryBank& mem, const progress::BankProgress& progress,
                    const runner::TestRun& run, const runner::ExamRun& exam, const std::string& bankTitle,
                    const std::string& mode, const Candidate& candidate, std::int64_t takenAt);

}  // namespace results
