/*
 * Starts the quizedit batch executable as a process of its own with posix_spawn, waits for it, and
 * captures its standard output and error through two temporary files that are read back and then
 * removed. The child's environment is the test's own minus any FILE_FAULTS_* and SQLITE_TMPDIR
 * entries, so the caller's fault map alone decides whether the fault library is preloaded and how
 * it is set up. countFaultPoints builds on runBatchProcess: it makes one fault-free run with DIR
 * and LOG set, then parses the steps and bytes that the library wrote to its log.
 */
#include "core/batch_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testing_support {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string rather
// than an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

BatchProcess runBatchProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& faults) {
    std::vector<std::string> env;
    // Inherited FILE_FAULTS_ and SQLITE_TMPDIR entries are dropped, so an empty faults map never
    // picks up fault settings from the test's own environment.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("FILE_FAULTS_", 0) != 0 && std::string(*e).rfind("SQLITE_TMPDIR=", 0) != 0)
            env.push_back(*e);
    // The library is preloaded only when some fault variable is given; with an empty map the
    // program runs plainly.
    if (!faults.empty()) env.push_back(std::string("LD_PRELOAD=") + FILE_FAULTS_LIBRARY);
    // SQLITE_TMPDIR keeps its own name and every other key gets the prefix, so {"KILL_AT", "3"}
    // becomes FILE_FAULTS_KILL_AT=3.
    for (const auto& [name, value] : faults)
        env.push_back((name == "SQLITE_TMPDIR" ? name : "FILE_FAULTS_" + name) + "=" + value);

    std::vector<std::string> argv{QUIZEDIT_BATCH};
    argv.insert(argv.end(), args.begin(), args.end());
    // argp and envp point into the strings of argv and env, so those vectors must stay unchanged
    // until posix_spawn returns; both arrays end with nullptr, as exec requires.
    std::vector<char*> argp, envp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The capture files are named after the test process id, so runs from different test processes
    // do not share them.
    const auto base = std::filesystem::temp_directory_path() / ("quizedit-batch-" + std::to_string(::getpid()));
    const std::string outPath = base.string() + ".out", errPath = base.string() + ".err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's descriptors 1 and 2 are opened on these files before the program starts, and
    // O_TRUNC empties any that a previous run left behind.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, QUIZEDIT_BATCH, &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error("cannot start " QUIZEDIT_BATCH);
    int status = 0;
    ::waitpid(pid, &status, 0);
    BatchProcess result;
    // A child ended by a signal has no exit status, so exitCode stays -1; killed is set only for
    // SIGKILL.
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

FaultCount countFaultPoints(const std::vector<std::string>& args, const std::string& dir,
                            const std::map<std::string, std::string>& extraEnv) {
    // The log is placed one level above dir, outside the folder that DIR names, and is removed
    // first so a stale log cannot supply the counts.
    const std::string log = dir + "/../fault-count.log";
    std::filesystem::remove(log);
    auto faults = extraEnv;
    faults["DIR"] = dir;
    faults["LOG"] = log;
    const BatchProcess run = runBatchProcess(args, faults);
    // Counts are taken only from a run that exited with 0; otherwise the child's standard error
    // goes into the exception message.
    if (run.exitCode != 0) throw std::runtime_error("the fault-free run failed: " + run.err);
    FaultCount count;
    std::istringstream lines(readAll(log));
    // The first line that fills both fields ends the search; with no such line, both counts stay
    // 0.
    for (std::string line; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "steps %ld bytes %lld", &count.steps, &count.bytes) == 2) break;
    std::filesystem::remove(log);
    return count;
}

}  // namespace testing_support
