#pragma once
// quizedit's batch commands run as a process of their own, optionally with the
// file-fault library preloaded (see tests/faults/file_faults.c).
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct BatchProcess {
    int exitCode = -1;   // -1 when killed
    bool killed = false;  // ended by SIGKILL
    std::string out, err;
};

// Runs the batch commands with args. faults are FILE_FAULTS_* variables (without
// the prefix: {"DIR", …}, {"KILL_AT", "3"}); none runs the program plainly.
BatchProcess runBatchProcess(const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& faults = {});

// The durable steps and bytes written a fault-free run under dir took (from the
// library's log).
struct FaultCount {
    long steps = 0;
    long long bytes = 0;
};
FaultCount countFaultPoints(const std::vector<std::string>& args, const std::string& dir,
                            const std::map<std::string, std::string>& extraEnv = {});

}  // namespace testing_support
